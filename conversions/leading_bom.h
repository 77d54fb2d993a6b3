#pragma once
// A byte order mark at the very start of UTF-8 input says only how the file was saved (Windows
// editors write one): it is no character of the text, so it is neither converted nor counted
// as left out. One anywhere else is text like any other.

#include <string>
#include <string_view>

namespace kvd::conversions {

class LeadingBom {
public:
    // Passes the bytes on to sink, less a byte order mark that starts the input. A mark split
    // across pieces is recognised too: up to two bytes are held back until it is decided.
    template <class Sink>
    void Append(std::string_view bytes, Sink&& sink) {
        while (!decided_ && !bytes.empty()) {
            held_ += bytes.front();
            bytes.remove_prefix(1);
            if (!kMark.starts_with(held_)) {
                Decide(sink);
            } else if (held_.size() == kMark.size()) {
                held_.clear();
                decided_ = true;
            }
        }
        if (!bytes.empty()) {
            sink(bytes);
        }
    }

    // The start of a mark that the input ended inside is text after all.
    template <class Sink>
    void Finish(Sink&& sink) {
        if (!decided_) {
            Decide(sink);
        }
    }

private:
    static constexpr std::string_view kMark = "\xEF\xBB\xBF";

    template <class Sink>
    void Decide(Sink& sink) {
        decided_ = true;
        if (!held_.empty()) {
            sink(std::string_view(held_));
        }
        held_.clear();
    }

    std::string held_;
    bool decided_ = false;
};

} // namespace kvd::conversions

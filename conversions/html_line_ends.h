#pragma once
// The first step of an HTML parser, which the editor page's parser takes on an imported file
// before it resolves any character reference: every CR LF and every lone CR of the raw text
// becomes one LF. A CR or LF that a reference ("&#13;", "&#10;") gives comes later and is
// not merged with a raw line end before it, so the order of the two steps matters.

#include <string>
#include <string_view>

namespace kvd::conversions {

// For text given in pieces of any size, a CR LF split between pieces included.
class HtmlLineEnds {
public:
    // Appends the text with its line ends as LF to out.
    void Append(std::string_view text, std::string& out) {
        std::size_t start = 0;
        if (afterCr_ && !text.empty()) {
            afterCr_ = false;
            if (text.front() == '\n') {
                start = 1; // the LF of a CR LF whose CR ended the previous piece
            }
        }
        for (std::size_t cr = text.find('\r', start); cr != std::string_view::npos;
             cr = text.find('\r', start)) {
            out.append(text, start, cr - start);
            out += '\n';
            start = cr + 1;
            if (start == text.size()) {
                afterCr_ = true;
            } else if (text[start] == '\n') {
                ++start;
            }
        }
        if (start < text.size()) {
            out.append(text, start);
        }
    }

    void Finish() { afterCr_ = false; }

private:
    bool afterCr_ = false;
};

} // namespace kvd::conversions

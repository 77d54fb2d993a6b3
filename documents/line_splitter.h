#pragma once
// The line rule of every text file the program reads: a line ends at CR LF or at a lone CR, a
// lone LF stays inside its line, the end of the input ends the last line. Bytes may come in
// pieces of any size, a CR LF split between two pieces included; the state is two flags.

#include <cstddef>
#include <string_view>

namespace kvd::documents {

class LineSplitter {
public:
    // Calls onText with each run of line content (never holding a CR) and onLineEnd at each
    // line end, in input order.
    template <class OnText, class OnLineEnd>
    void Append(std::string_view piece, OnText&& onText, OnLineEnd&& onLineEnd) {
        std::size_t i = 0;
        if (afterCr_ && !piece.empty()) {
            afterCr_ = false;
            if (piece[0] == '\n') {
                i = 1; // the LF of a CR LF that the previous piece began
            }
        }
        while (i < piece.size()) {
            const std::size_t cr = piece.find('\r', i);
            const std::size_t end = cr == std::string_view::npos ? piece.size() : cr;
            if (end > i) {
                onText(piece.substr(i, end - i));
                lineOpen_ = true;
            }
            if (cr == std::string_view::npos) {
                return;
            }
            onLineEnd();
            lineOpen_ = false;
            i = cr + 1;
            if (i == piece.size()) {
                afterCr_ = true;
            } else if (piece[i] == '\n') {
                ++i;
            }
        }
    }

    // True when content came after the last line end: the input's end closes one more line.
    bool LineOpen() const { return lineOpen_; }

private:
    bool afterCr_ = false;
    bool lineOpen_ = false;
};

} // namespace kvd::documents

#pragma once
// Shaped Unicode: a line of Persian text for programs that neither shape nor lay out
// right-to-left text. The line is laid out as a right-to-left paragraph in visual order, left
// to right; letters are in their presentation forms by their joining, lam-alef as its
// ligature, hamza as its isolated form; mirrored characters in right-to-left runs are
// mirrored; the zero-width non-joiner, its work done, is left out.

#include "bidi/display_order.h"

#include <string>
#include <string_view>
#include <vector>

namespace kvd::shaping {

class ShapedLineWriter {
public:
    // Appends the shaped line (no line end) to visual.
    void Append(std::u32string_view logical, std::u32string& visual);

private:
    kvd::bidi::DisplayOrderer orderer_;
    std::u32string shaped_; // by logical index; 0 where a character is left out
    std::vector<std::size_t> order_;
    std::vector<std::uint8_t> levels_;
};

} // namespace kvd::shaping

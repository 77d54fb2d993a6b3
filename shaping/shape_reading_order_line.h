#pragma once
// The second pass of glyph shaping, line by line: contextual forms and visual order.

#include <span>

namespace kvd::shaping {

// For one line whose base glyphs are given in reading order, writes the line's visual text,
// glyphs.size() bytes, to visual: each base glyph replaced by the form its visual neighbours
// select (a space beyond either end), and every maximal run of "0123456789." back in
// left-to-right order. The two ranges must not overlap.
void ShapeReadingOrderLine(std::span<const char> glyphs, char* visual);

} // namespace kvd::shaping

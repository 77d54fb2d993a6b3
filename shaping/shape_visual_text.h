#pragma once
// The second pass of glyph shaping, in place over the output of the first pass.

#include <span>

namespace modGlyphs {

// Replaces each base glyph by the form its visual neighbours select (a space beyond either
// end) and puts every maximal run of "0123456789." back into left-to-right order. CR and LF
// join to nothing and are no digits, so the pass may run on a whole text or on any range of
// it that is bounded by line breaks, with the same result.
void ShapeVisualText(std::span<char> glyphs);

// The same for one line whose base glyphs are given in reading order: writes the line's
// visual text, glyphs.size() bytes, to visual. Equals reversing the line and shaping it in
// place, in one pass. The two ranges must not overlap.
void ShapeReadingOrderLine(std::span<const char> glyphs, char* visual);

} // namespace modGlyphs

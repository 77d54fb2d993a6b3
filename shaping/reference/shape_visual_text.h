#pragma once
// The second pass of glyph shaping as two plain steps, in place over the output of the first
// pass: what ShapeReadingOrderLine does in one pass is checked against it.

#include <span>

namespace kvd::shaping::reference {

// Replaces each base glyph by the form its visual neighbours select (a space beyond either
// end) and puts every maximal run of "0123456789." back into left-to-right order. CR and LF
// join to nothing and are no digits, so the pass may run on a whole text or on any range of
// it that is bounded by line breaks, with the same result.
void ShapeVisualText(std::span<char> glyphs);

} // namespace kvd::shaping::reference

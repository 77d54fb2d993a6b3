#pragma once
// The second pass of glyph shaping, line by line: contextual forms and visual order.

#include "shaping/line_blocks.h"

#include <functional>
#include <span>
#include <string_view>

namespace kvd::shaping {

// For one line whose base glyphs are given in reading order, writes the line's visual text,
// glyphs.size() bytes, to visual: each base glyph replaced by the form its visual neighbours
// select (a space beyond either end), and every maximal run of "0123456789." back in
// left-to-right order. The two ranges must not overlap.
void ShapeReadingOrderLine(std::span<const char> glyphs, char* visual);

// The same for a line held in blocks, read from its end: the visual text goes to put from left
// to right, in pieces of at most a block, so that no second copy of the line is ever held.
void ShapeHeldLine(const LineBlocks& glyphs, const std::function<void(std::string_view)>& put);

// Both, as the line writer of GlyphLines: a line is shaped whole while it fits in a block, and in
// pieces from its end beyond that.
struct ShapeLine {
    void operator()(std::span<const char> line, char* visual) const {
        ShapeReadingOrderLine(line, visual);
    }
    void operator()(const LineBlocks& line,
                    const std::function<void(std::string_view)>& put) const {
        ShapeHeldLine(line, put);
    }
};

} // namespace kvd::shaping

#include "shaping/shape_glyphs.h"

#include "core/group_reader.h"
#include "shaping/base_glyph_lines.h"
#include "shaping/shape_reading_order_line.h"

namespace kvd::shaping {

// Both passes line by line, the second while the line is still in cache: shaping never
// crosses a line break, so this equals the second pass over the whole text.
std::string ShapeGlyphs(std::string_view stream) {
    const ShapeLine shapeLine;
    std::string glyphs;
    GlyphLines lines;
    // One glyph a group at most, so a page's stream needs no more than a quarter of its size.
    lines.Read(
        glyphs, stream.size() / 4 + 2,
        [stream](auto&&... onGroup) { kvd::core::ForEachGroup(stream, onGroup...); }, shapeLine);
    lines.Finish(glyphs, shapeLine);
    return glyphs;
}

std::string ShapeCodeGlyphs(std::string_view codes) {
    const ShapeLine shapeLine;
    std::string glyphs;
    GlyphLines lines;
    lines.ReadCodeText(glyphs, codes, shapeLine);
    lines.Finish(glyphs, shapeLine);
    return glyphs;
}

} // namespace kvd::shaping

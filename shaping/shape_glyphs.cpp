#include "shaping/shape_glyphs.h"

#include "shaping/base_glyph_lines.h"
#include "shaping/shape_visual_text.h"

#include <algorithm>

namespace modGlyphs {

// The first pass, with the second run on each line while it is still in cache: shaping
// never crosses a line break, so this equals the second pass over the whole text.
std::string ShapeGlyphs(std::string_view stream) {
    std::string glyphs;
    AppendBaseGlyphLines(stream, glyphs, [](std::span<char> line) {
        std::reverse(line.begin(), line.end());
        ShapeVisualText(line);
    });
    return glyphs;
}

} // namespace modGlyphs

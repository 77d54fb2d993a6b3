#include "shaping/shape_glyphs.h"

#include "core/code_stream.h"
#include "shaping/base_glyph_lines.h"
#include "shaping/shape_visual_text.h"

#include <algorithm>
#include <span>

namespace modGlyphs {

// The first pass, with the second run on each line while it is still in cache: shaping
// never crosses a line break, so this equals the second pass over the whole text.
std::string ShapeGlyphs(std::string_view stream) {
    const std::string prepared = modConvert::PrepareStream(stream);
    std::string glyphs;
    glyphs.reserve(prepared.size() / 4 + 2);
    AppendBaseGlyphLines(prepared, glyphs, [&glyphs](std::size_t lineStart) {
        const std::span<char> line(glyphs.data() + lineStart, glyphs.size() - lineStart);
        std::reverse(line.begin(), line.end());
        ShapeVisualText(line);
    });
    return glyphs;
}

} // namespace modGlyphs

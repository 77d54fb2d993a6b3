/*
 * Turns a code stream into base glyphs, with the callback reversing each line in place, so the
 * lines keep their order.
 */
#include "shaping/map_codes_to_glyphs.h"

#include "shaping/base_glyph_lines.h"

#include <algorithm>

namespace modGlyphs {

std::string MapCodesToGlyphs(std::string_view stream) {
    std::string glyphs;
    AppendBaseGlyphLines(stream, glyphs,
                         [](std::span<char> line) { std::reverse(line.begin(), line.end()); });
    return glyphs;
}

} // namespace modGlyphs

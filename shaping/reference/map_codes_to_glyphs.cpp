#include "shaping/reference/map_codes_to_glyphs.h"

#include "core/group_reader.h"
#include "shaping/base_glyph_lines.h"

#include <algorithm>

namespace modGlyphs::reference {

std::string MapCodesToGlyphs(std::string_view stream) {
    auto reversed = [](std::span<const char> line, char* to) {
        std::reverse_copy(line.begin(), line.end(), to);
    };
    std::string glyphs;
    GlyphLines lines;
    lines.Read(
        glyphs, stream.size() / 4 + 2,
        [stream](auto&&... onGroup) { modConvert::ForEachGroup(stream, onGroup...); }, reversed);
    lines.Finish(glyphs, reversed);
    return glyphs;
}

} // namespace modGlyphs::reference

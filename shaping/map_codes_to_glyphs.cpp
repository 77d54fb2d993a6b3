#include "shaping/map_codes_to_glyphs.h"

#include "core/code_stream.h"
#include "shaping/base_glyph_lines.h"

#include <algorithm>

namespace modGlyphs {

std::string MapCodesToGlyphs(std::string_view stream) {
    const std::string prepared = modConvert::PrepareStream(stream);
    std::string glyphs;
    glyphs.reserve(prepared.size() / 4 + 2); // one glyph a group; line breaks may grow it once
    AppendBaseGlyphLines(prepared, glyphs, [&glyphs](std::size_t lineStart) {
        std::reverse(glyphs.begin() + static_cast<std::ptrdiff_t>(lineStart), glyphs.end());
    });
    return glyphs;
}

} // namespace modGlyphs

#include "shaping/map_codes_to_glyphs.h"

#include "core/code_set.h"
#include "core/code_stream.h"
#include "shaping/glyph_tables.h"

#include <algorithm>

namespace modGlyphs {

std::uint8_t BaseGlyphOfGroup(std::string_view group) {
    const int code =
        group == modConvert::kZwnjGroup ? modEditor::kZwnjCode : modConvert::GroupNumber(group);
    return code < static_cast<int>(kBaseGlyphTable.size()) ? kBaseGlyphTable[code] : kNoGlyph;
}

std::string MapCodesToGlyphs(std::string_view stream) {
    const std::string prepared = modConvert::PrepareStream(stream);
    std::string glyphs;
    // One glyph per four-character group; line breaks may cost one growth.
    glyphs.reserve(prepared.size() / 4 + 2);
    std::size_t lineStart = 0;
    std::string_view rest = prepared;
    while (!rest.empty()) {
        const std::string_view group = modConvert::NextGroup(rest);
        if (group == modConvert::kLineBreakToken) {
            std::reverse(glyphs.begin() + static_cast<std::ptrdiff_t>(lineStart), glyphs.end());
            glyphs += "\r\n";
            lineStart = glyphs.size();
            continue;
        }
        const std::uint8_t glyph = BaseGlyphOfGroup(group);
        if (glyph != kNoGlyph) {
            glyphs.push_back(static_cast<char>(glyph));
        }
    }
    if (lineStart < glyphs.size()) {
        std::reverse(glyphs.begin() + static_cast<std::ptrdiff_t>(lineStart), glyphs.end());
    } else if (!glyphs.empty()) {
        glyphs.resize(glyphs.size() - 2); // the final line break
    }
    return glyphs;
}

} // namespace modGlyphs

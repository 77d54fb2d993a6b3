#pragma once
// Reading a prepared code stream into lines of base glyphs: the loop that the first pass and
// the whole-text shaper share.

#include "core/code_set.h"
#include "core/code_stream.h"
#include "shaping/glyph_tables.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace modGlyphs {

// The base glyph of one group that is not the line-break token: the ZWNJ group counts as
// editor code 200, any other group by its number; kNoGlyph when the code yields none.
inline std::uint8_t BaseGlyphOfGroup(std::string_view group) {
    const int code =
        group == modConvert::kZwnjGroup ? modEditor::kZwnjCode : modConvert::GroupNumber(group);
    return code < static_cast<int>(kBaseGlyphTable.size()) ? kBaseGlyphTable[code] : kNoGlyph;
}

// Appends the base glyphs of every line in reading order, CR LF between lines, and calls
// lineDone(start) once a line's glyphs (from glyphs[start] to the end) are complete, before
// its CR LF is appended. The text's final line break is dropped, so a last line that holds
// no glyph leaves no trace.
template <typename LineDone>
void AppendBaseGlyphLines(std::string_view prepared, std::string& glyphs, LineDone lineDone) {
    const std::size_t textStart = glyphs.size();
    std::size_t lineStart = textStart;
    std::string_view rest = prepared;
    while (!rest.empty()) {
        const std::string_view group = modConvert::NextGroup(rest);
        if (group == modConvert::kLineBreakToken) {
            lineDone(lineStart);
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
        lineDone(lineStart);
    } else if (lineStart > textStart) {
        glyphs.resize(lineStart - 2); // the final line break
    }
}

} // namespace modGlyphs

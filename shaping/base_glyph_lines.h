#pragma once
// Reading a code stream into lines of base glyphs: what the first pass, the whole-text
// shaper and the piecewise shaper share.

#include "core/code_set.h"
#include "core/group_reader.h"
#include "core/output_buffer.h"
#include "shaping/glyph_tables.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace modGlyphs {

// The base glyph of a group by its number, or kNoGlyph when the code yields none.
inline std::uint8_t BaseGlyphOfCode(int code) {
    return static_cast<std::size_t>(code) < kBaseGlyphTable.size()
               ? kBaseGlyphTable[static_cast<std::size_t>(code)]
               : kNoGlyph;
}

// The ZWNJ group counts as editor code 200.
inline std::uint8_t ZwnjBaseGlyph() {
    return kBaseGlyphTable[modEditor::kZwnjCode];
}

// Appends the base glyphs of every line of the stream in reading order, CR LF between lines,
// and calls lineDone(line) once a line's glyphs are complete, before its CR LF is appended;
// lineDone may rewrite the line in place. The text's final line break is dropped, so a last
// line that holds no glyph leaves no trace.
template <typename LineDone>
void AppendBaseGlyphLines(std::string_view stream, std::string& glyphs, LineDone lineDone) {
    const std::size_t textStart = glyphs.size();
    std::size_t lineStart = textStart;
    {
        // One glyph a group at most, so a page's stream needs no more than a quarter of its
        // size; the buffer grows for anything else.
        modConvert::OutputBuffer out(glyphs, stream.size() / 4 + 2);
        auto put = [&out](std::uint8_t glyph) {
            out.Reserve(1);
            *out.Cursor() = static_cast<char>(glyph);
            out.Advance(glyph != kNoGlyph);
        };
        modConvert::ForEachGroup(
            stream, [&put](int code) { put(BaseGlyphOfCode(code)); },
            [&put] { put(ZwnjBaseGlyph()); },
            [&] {
                lineDone(std::span<char>(out.Data() + lineStart, out.Size() - lineStart));
                out.Reserve(2);
                out.Put("\r\n", 2);
                lineStart = out.Size();
            });
    }
    if (lineStart < glyphs.size()) {
        lineDone(std::span<char>(glyphs.data() + lineStart, glyphs.size() - lineStart));
    } else if (lineStart > textStart) {
        glyphs.resize(lineStart - 2); // the final line break
    }
}

} // namespace modGlyphs

#pragma once
// UTF-8 text straight to VGF glyph text, the conversion batch work needs most, in one pass
// without a code stream between the text mapping and the shaper: the text's characters are
// turned into editor codes by the text mapping's own function (looked up once per code point),
// the codes into base glyphs by the shaper's table, and each line goes through the shaper's
// own second pass. The result is byte for byte ShapeGlyphs(TextToStream(text).stream), and
// what was left out is counted exactly as StreamBuilder counts it; a fuzz target holds the
// two paths to that.

#include "core/text_mapping.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace modBatch {

class Utf8ToGlyphs {
public:
    Utf8ToGlyphs();
    // Appends to glyphs the glyph text of every line these bytes complete.
    void Append(std::string_view utf8, std::string& glyphs);
    // Appends the rest; call once, after the last piece.
    void Finish(std::string& glyphs);
    const modEditor::UnmappedChars& Unmapped() const { return unmapped_; }

    // For joining texts converted apart (each cut right after a line break): the line breaks
    // read, whether any line was written, and whether the CR LF after the last one is owed.
    std::size_t LineBreaks() const { return line_ - 1; }
    bool WroteLine() const { return wroteLine_; }
    bool LineBreakOwed() const { return lineBreakOwed_; }

private:
    const unsigned char* CommonRun(const unsigned char* p, const unsigned char* end,
                                   std::size_t& count);
    void Character(char32_t codePoint, std::string& glyphs);
    void RareCharacter(char32_t codePoint, std::string& glyphs);
    void LeaveOut(char32_t codePoint);
    void LeaveOutSequence();
    void EndLine(std::string& glyphs);
    void WriteLine(std::string& glyphs);

    // For each code point below U+0800 that has a code and is no line break: its base glyph
    // plus one (0 for a code without a glyph); kRare for every other code point.
    static constexpr std::int16_t kRare = -1;
    using CommonTable = std::array<std::int16_t, 0x800>;
    static const CommonTable& Common();
    const CommonTable& common_;

    modEditor::UnmappedChars unmapped_;
    std::size_t line_ = 1;
    std::size_t column_ = 0;
    bool pendingCr_ = false;
    char32_t partial_ = 0;
    int partialHave_ = 0;
    int partialNeed_ = 0;
    unsigned char lower_ = 0x80;
    unsigned char upper_ = 0xBF;

    void MakeRoom(std::size_t n);

    // Base glyphs of the current line, in reading order: the first lineLength_ bytes.
    std::vector<char> lineGlyphs_;
    std::size_t lineLength_ = 0;
    bool lineBreakOwed_ = false; // CR LF after the last written line, not yet written
    bool wroteLine_ = false;
};

} // namespace modBatch

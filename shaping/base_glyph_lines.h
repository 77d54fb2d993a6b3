#pragma once
// Reading a code stream into lines of base glyphs: what the first pass, the whole-text
// shaper and the piecewise shaper share.

#include "core/code_set.h"
#include "core/output_buffer.h"
#include "core/text_mapping.h"
#include "shaping/glyph_tables.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace kvd::shaping {

// The base glyph of a group by its number, or kNoGlyph when the code yields none.
inline std::uint8_t BaseGlyphOfCode(int code) {
    return static_cast<std::size_t>(code) < kBaseGlyphTable.size()
               ? kBaseGlyphTable[static_cast<std::size_t>(code)]
               : kNoGlyph;
}

// The ZWNJ group counts as editor code 200.
inline std::uint8_t ZwnjBaseGlyph() {
    return kBaseGlyphTable[kvd::core::kZwnjCode];
}

// The base glyph of each byte of code text (kvd::core::CodeBuilder) that is not a line break:
// a code's, or the ZWNJ group's for kCodeTextZwnj.
inline const std::array<std::uint8_t, 256>& CodeTextBaseGlyphs() {
    static const std::array<std::uint8_t, 256> glyphs = [] {
        std::array<std::uint8_t, 256> table{};
        for (int code = 0; code < 256; ++code) {
            table[static_cast<std::size_t>(code)] = BaseGlyphOfCode(code);
        }
        table[static_cast<unsigned char>(kvd::core::kCodeTextZwnj)] = ZwnjBaseGlyph();
        return table;
    }();
    return glyphs;
}

// Gathers the base glyphs of the groups that a reader gives, line by line, and writes each
// line once its line break has been read: writeLine(line, to) writes line.size() bytes of
// text for a line whose base glyphs it is given in reading order. Lines are joined by CR LF;
// the CR LF after a line is held back until another line follows, because the text's final
// line break is dropped, so a last line that holds no glyph leaves no trace. The reading may
// come in several calls (a stream in pieces); the current line is kept between them.
class GlyphLines {
public:
    // read(onCode, onZwnj, onLineBreak) gives the groups; finished lines go to text.
    template <class ReadGroups, class WriteText>
    void Read(std::string& text, std::size_t expectedSize, ReadGroups read, WriteText writeLine) {
        kvd::core::OutputBuffer out(text, expectedSize);
        // The line is written through plain pointers, checked only for running out of room.
        LineRoom room = MakeRoom(line_.size());
        auto put = [&room, this](std::uint8_t glyph) {
            if (room.next == room.limit) {
                room = MakeRoom(static_cast<std::size_t>(room.next - room.start));
            }
            // Written in any case and counted only when it is a glyph, so there is no branch.
            *room.next = static_cast<char>(glyph);
            room.next += glyph != kNoGlyph;
        };
        read([&put](int code) { put(BaseGlyphOfCode(code)); }, [&put] { put(ZwnjBaseGlyph()); },
             [&] {
                 Write(std::span<const char>(room.start, room.next), out, writeLine);
                 room.next = room.start;
                 lineBreakOwed_ = true;
             });
        line_.resize(static_cast<std::size_t>(room.next - room.start));
    }

    // The same for a piece of code text, which gives the same groups as the stream that
    // StreamBuilder writes for that text. A line's codes are looked up in one loop without a
    // call or a branch a code, the line breaks found by memchr.
    template <class WriteText>
    void ReadCodeText(std::string& text, std::string_view codes, WriteText writeLine) {
        kvd::core::OutputBuffer out(text, codes.size() + 2);
        const std::array<std::uint8_t, 256>& glyphs = CodeTextBaseGlyphs();
        std::size_t used = line_.size();
        const char* p = codes.data();
        const char* const end = p + codes.size();
        while (p != end) {
            const auto* found = static_cast<const char*>(
                std::memchr(p, kvd::core::kCodeTextLineBreak, static_cast<std::size_t>(end - p)));
            const char* const lineEnd = found != nullptr ? found : end;
            const auto count = static_cast<std::size_t>(lineEnd - p);
            if (line_.size() < used + count) {
                line_.resize(std::max(used * 2, used + count + kExpectedLine));
            }
            char* next = line_.data() + used;
            for (; p != lineEnd; ++p) {
                const std::uint8_t glyph = glyphs[static_cast<unsigned char>(*p)];
                *next = static_cast<char>(glyph);
                next += glyph != kNoGlyph;
            }
            used = static_cast<std::size_t>(next - line_.data());
            if (found != nullptr) {
                Write(std::span<const char>(line_.data(), used), out, writeLine);
                used = 0;
                lineBreakOwed_ = true;
                ++p;
            }
        }
        line_.resize(used);
    }

    // The end of the text: writes the last line if it holds a glyph, and starts afresh.
    template <class WriteText>
    void Finish(std::string& text, WriteText writeLine) {
        if (!line_.empty()) {
            kvd::core::OutputBuffer out(text, line_.size() + 2);
            Write(line_, out, writeLine);
        }
        line_.clear();
        lineBreakOwed_ = false;
    }

private:
    static constexpr std::size_t kExpectedLine = 256;

    struct LineRoom {
        char* start;
        char* next;
        char* limit;
    };

    // Room in line_ past its first `used` bytes, at least doubled when it grows.
    LineRoom MakeRoom(std::size_t used) {
        const std::size_t wanted = std::max(used * 2, used + kExpectedLine);
        if (line_.size() < wanted) {
            line_.resize(wanted);
        }
        return {line_.data(), line_.data() + used, line_.data() + line_.size()};
    }

    template <class WriteText>
    void Write(std::span<const char> line, kvd::core::OutputBuffer& out, WriteText& writeLine) {
        out.Reserve(line.size() + 2);
        if (lineBreakOwed_) {
            out.Put("\r\n", 2);
        }
        writeLine(line, out.Cursor());
        out.Advance(line.size());
    }

    std::string line_;           // base glyphs of the current line, in reading order
    bool lineBreakOwed_ = false; // CR LF after the last written line, not yet written
};

} // namespace kvd::shaping

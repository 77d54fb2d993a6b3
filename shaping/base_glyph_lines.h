#pragma once
// Reading a code stream into lines of base glyphs: what the first pass, the whole-text
// shaper and the piecewise shaper share.

#include "core/code_set.h"
#include "core/output_buffer.h"
#include "core/text_mapping.h"
#include "shaping/glyph_tables.h"
#include "shaping/line_blocks.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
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
// line once its line break has been read. writeLine(line, to) writes line.size() bytes of text
// for a line whose base glyphs it is given in reading order, and writeLine(held, put) the same
// for a line longer than a block, in pieces through put. Lines are joined by CR LF; the CR LF
// after a line is held back until another line follows, because the text's final line break
// is dropped, so a last line that holds no glyph leaves no trace. The reading may come in
// several calls (a stream in pieces); the current line is kept between them, in blocks, so
// that a long line costs its own size and no more.
class GlyphLines {
public:
    // Takes the text written so far and empties it, so that a long line goes out in pieces.
    using Drain = std::function<void(std::string& text)>;

    explicit GlyphLines(std::size_t blockSize = LineBlocks::kDefaultBlockSize) : line_(blockSize) {}

    // Without a drain, a long line is written whole into the text.
    void SetDrain(Drain drain) { drain_ = std::move(drain); }

    // A line break was read and its line written elsewhere: the next line written starts with
    // CR LF, unless the text ends first.
    void OweLineBreak() { lineBreakOwed_ = true; }

    // read(onCode, onZwnj, onLineBreak) gives the groups; finished lines go to text.
    template <class ReadGroups, class WriteText>
    void Read(std::string& text, std::size_t expectedSize, ReadGroups read, WriteText writeLine) {
        kvd::core::OutputBuffer out(text, expectedSize);
        // The line is written through plain pointers, checked only for running out of room.
        LineRoom room = MakeRoom();
        auto put = [&room, this](std::uint8_t glyph) {
            if (room.next == room.limit) {
                line_.Advance(static_cast<std::size_t>(room.next - room.start));
                room = MakeRoom();
            }
            // Written in any case and counted only when it is a glyph, so there is no branch.
            *room.next = static_cast<char>(glyph);
            room.next += glyph != kNoGlyph;
        };
        read([&put](int code) { put(BaseGlyphOfCode(code)); }, [&put] { put(ZwnjBaseGlyph()); },
             [&] {
                 line_.Advance(static_cast<std::size_t>(room.next - room.start));
                 Write(out, writeLine);
                 room = MakeRoom();
             });
        line_.Advance(static_cast<std::size_t>(room.next - room.start));
    }

    // The same for a piece of code text, which gives the same groups as the stream that
    // StreamBuilder writes for that text. A line's codes are looked up in one loop without a
    // call or a branch a code, the line breaks found by memchr.
    template <class WriteText>
    void ReadCodeText(std::string& text, std::string_view codes, WriteText writeLine) {
        kvd::core::OutputBuffer out(text, std::min(codes.size(), line_.BlockSize()) + 2);
        const std::array<std::uint8_t, 256>& glyphs = CodeTextBaseGlyphs();
        const char* p = codes.data();
        const char* const end = p + codes.size();
        while (p != end) {
            const auto* found = static_cast<const char*>(
                std::memchr(p, kvd::core::kCodeTextLineBreak, static_cast<std::size_t>(end - p)));
            const char* const lineEnd = found != nullptr ? found : end;
            while (p != lineEnd) {
                // A code writes one byte at most, so as many codes as the block has room for.
                std::size_t room = 0;
                char* const start = line_.Room(room);
                const char* const stop = p + std::min(room, static_cast<std::size_t>(lineEnd - p));
                char* next = start;
                for (; p != stop; ++p) {
                    const std::uint8_t glyph = glyphs[static_cast<unsigned char>(*p)];
                    *next = static_cast<char>(glyph);
                    next += glyph != kNoGlyph;
                }
                line_.Advance(static_cast<std::size_t>(next - start));
            }
            if (found != nullptr) {
                Write(out, writeLine);
                ++p;
            }
        }
    }

    // The end of the text: writes the last line if it holds a glyph, and starts afresh.
    template <class WriteText>
    void Finish(std::string& text, WriteText writeLine) {
        if (!line_.empty()) {
            kvd::core::OutputBuffer out(text, std::min(line_.size(), line_.BlockSize()) + 2);
            Write(out, writeLine);
        }
        line_.clear();
        lineBreakOwed_ = false;
    }

private:
    struct LineRoom {
        char* start;
        char* next;
        char* limit;
    };

    // Room in the line's last block, after what it holds.
    LineRoom MakeRoom() {
        std::size_t room = 0;
        char* const start = line_.Room(room);
        return {start, start, start + room};
    }

    // Writes the current line, after the CR LF owed before it, and empties it.
    template <class WriteText>
    void Write(kvd::core::OutputBuffer& out, WriteText& writeLine) {
        out.Reserve(2);
        if (lineBreakOwed_) {
            out.Put("\r\n", 2);
        }
        if (line_.IsOneBlock()) {
            const std::span<const char> line = line_.FirstBlock();
            out.Reserve(line.size());
            writeLine(line, out.Cursor());
            out.Advance(line.size());
        } else {
            writeLine(line_, [&](std::string_view piece) {
                out.Reserve(piece.size());
                out.Put(piece.data(), piece.size());
                if (drain_ && out.Size() >= line_.BlockSize()) {
                    out.HandOver(drain_);
                }
            });
        }
        line_.clear();
        lineBreakOwed_ = true;
    }

    LineBlocks line_;            // base glyphs of the current line, in reading order
    bool lineBreakOwed_ = false; // CR LF after the last written line, not yet written
    Drain drain_;
};

} // namespace kvd::shaping

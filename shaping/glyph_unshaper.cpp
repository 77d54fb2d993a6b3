#include "shaping/glyph_unshaper.h"

#include "core/output_buffer.h"
#include "core/windows1252.h"
#include "shaping/folded_glyph_tables.h"
#include "shaping/join_forms.h"
#include "shaping/reversed_order.h"

#include <algorithm>

namespace kvd::shaping {
namespace {

constexpr FormSet kEndsUnjoined = FormBit(GlyphForm::kBase) | FormBit(GlyphForm::kFinal);
constexpr FormSet kStartsUnjoined = FormBit(GlyphForm::kBase) | FormBit(GlyphForm::kInitial);

// Two letters next to each other in reading order that would join, drawn apart: a letter of
// class 2 that does not reach forward, then a letter that does not reach back. A position
// with two readings (tah's 8A, waw's BB) shows them apart only when no reading joins them.
bool DrawnApart(GlyphReading before, GlyphReading after) {
    if (GetJoinClass(before.baseGlyph) != 2 || GetJoinClass(after.baseGlyph) == 0) {
        return false;
    }
    const bool mayBeJoined =
        (before.forms & kJoinsNext) != 0 && (after.forms & kJoinsPrevious) != 0;
    return !mayBeJoined && (before.forms & kEndsUnjoined) != 0 &&
           (after.forms & kStartsUnjoined) != 0;
}

void PutGroup(int code, char* to) {
    to[0] = '0';
    to[1] = static_cast<char>('0' + code / 100);
    to[2] = static_cast<char>('0' + code / 10 % 10);
    to[3] = static_cast<char>('0' + code % 10);
}

} // namespace

GlyphUnshaper::GlyphUnshaper(CodeChoice choice, std::size_t blockSize)
    : codes_(CodesOfBaseGlyphs(choice)), line_(blockSize) {}

void GlyphUnshaper::Feed(std::string_view glyphs, std::string& stream) {
    while (!glyphs.empty()) {
        if (afterCr_ && glyphs.front() == '\n') {
            glyphs.remove_prefix(1);
            afterCr_ = false;
            continue;
        }
        afterCr_ = false;
        const std::size_t end = glyphs.find_first_of("\r\n");
        line_.Append(glyphs.substr(0, end));
        if (end == std::string_view::npos) {
            lineEnded_ = false;
            return;
        }
        afterCr_ = glyphs[end] == '\r';
        EndLine(stream);
        glyphs.remove_prefix(end + 1);
    }
}

void GlyphUnshaper::Finish(std::string& stream) {
    WriteLine(stream);
    // The final line break of a text leaves no trace in glyph text, so a text that ends with a
    // line end had one more.
    if (lineEnded_) {
        stream += "\r\n";
    }
    line_.clear();
    lineEnded_ = false;
}

void GlyphUnshaper::EndLine(std::string& stream) {
    WriteLine(stream);
    stream += "\r\n";
    line_.clear();
    ++lineNumber_;
    lineEnded_ = true;
}

void GlyphUnshaper::CountUnreadable() {
    const std::array<GlyphReading, 256>& readings = GlyphReadings();
    for (std::size_t i = 0; i < line_.size(); ++i) {
        const auto position = static_cast<unsigned char>(line_[i]);
        if (readings[position].baseGlyph != kNoGlyph) {
            continue;
        }
        if (unreadable_.count == 0) {
            unreadable_.line = lineNumber_;
            unreadable_.column = i + 1;
            unreadable_.codePoint = kvd::core::kWindows1252[position];
        }
        ++unreadable_.count;
    }
}

void GlyphUnshaper::WriteLine(std::string& stream) {
    if (line_.empty()) {
        return;
    }
    CountUnreadable();
    if (line_.IsOneBlock()) {
        const char* const line = line_.FirstBlock().data();
        WriteGroups([line](std::size_t i) { return line[i]; }, stream);
    } else {
        WriteGroups([this](std::size_t i) { return line_[i]; }, stream);
    }
}

// Shaping kept digit runs left to right inside the reversed line, so the line read from its end
// with those runs read forward is in reading order.
template <class At>
void GlyphUnshaper::WriteGroups(At at, std::string& stream) {
    const std::size_t n = line_.size();
    const std::size_t handOverAt = line_.BlockSize();
    const std::array<GlyphReading, 256>& readings = GlyphReadings();
    kvd::core::OutputBuffer out(stream, std::min(n, handOverAt) * 4 + 16);
    GlyphReading before{kNoGlyph, 0};
    ForEachPositionReversed(
        n, [&at](std::size_t i) { return IsDigitGlyph(static_cast<std::uint8_t>(at(i))); },
        [&](std::size_t i) {
            const GlyphReading reading = readings[static_cast<unsigned char>(at(i))];
            if (reading.baseGlyph != kNoGlyph) {
                out.Reserve(9);
                if (DrawnApart(before, reading)) {
                    out.Put("08204", 5);
                }
                PutGroup(codes_[reading.baseGlyph], out.Cursor());
                out.Advance(4);
                if (drain_ && out.Size() >= handOverAt) {
                    out.HandOver(drain_);
                }
            }
            before = reading;
        });
}

} // namespace kvd::shaping

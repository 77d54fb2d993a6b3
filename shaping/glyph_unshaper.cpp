#include "shaping/glyph_unshaper.h"

#include "core/output_buffer.h"
#include "core/windows1252.h"
#include "shaping/join_forms.h"

#include <algorithm>

namespace kvd::shaping {
namespace {

constexpr bool IsDigitGlyph(char glyph) {
    return (glyph >= '0' && glyph <= '9') || glyph == '.';
}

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

GlyphUnshaper::GlyphUnshaper(CodeChoice choice) : codes_(CodesOfBaseGlyphs(choice)) {}

void GlyphUnshaper::Feed(std::string_view glyphs, std::string& stream) {
    while (!glyphs.empty()) {
        if (afterCr_ && glyphs.front() == '\n') {
            glyphs.remove_prefix(1);
            afterCr_ = false;
            continue;
        }
        afterCr_ = false;
        const std::size_t end = glyphs.find_first_of("\r\n");
        line_.append(glyphs.substr(0, end));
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
    // Shaping kept digit runs left to right inside the reversed line; reversing them first
    // and then the whole line gives reading order.
    reading_.assign(line_);
    for (auto run = reading_.begin(); run != reading_.end();) {
        run = std::find_if(run, reading_.end(), IsDigitGlyph);
        const auto runEnd = std::find_if_not(run, reading_.end(), IsDigitGlyph);
        std::reverse(run, runEnd);
        run = runEnd;
    }
    std::reverse(reading_.begin(), reading_.end());

    const std::array<GlyphReading, 256>& readings = GlyphReadings();
    kvd::core::OutputBuffer out(stream, reading_.size() * 4 + 16);
    GlyphReading before{kNoGlyph, 0};
    for (const char c : reading_) {
        const GlyphReading reading = readings[static_cast<unsigned char>(c)];
        if (reading.baseGlyph != kNoGlyph) {
            out.Reserve(9);
            if (DrawnApart(before, reading)) {
                out.Put("08204", 5);
            }
            PutGroup(codes_[reading.baseGlyph], out.Cursor());
            out.Advance(4);
        }
        before = reading;
    }
}

} // namespace kvd::shaping

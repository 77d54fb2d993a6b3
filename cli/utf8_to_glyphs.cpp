#include "cli/utf8_to_glyphs.h"

#include "core/code_set.h"
#include "core/code_stream.h"
#include "shaping/glyph_tables.h"
#include "shaping/shape_visual_text.h"

#include <algorithm>
#include <bit>
#include <span>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define KVD_HAVE_SSE2 1
#endif

namespace modBatch {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Bytes read by the common loop before it makes room again: at most one glyph each.
constexpr std::ptrdiff_t kRun = 4096;

constexpr bool IsLineBreak(char32_t codePoint) {
    return codePoint == '\r' || codePoint == '\n' || codePoint == 0x2028 || codePoint == 0x2029;
}

constexpr bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Appends the base glyphs of the groups the text mapping gives for one code point; false when
// the code point has no code.
bool AppendGlyphsOfCodePoint(char32_t codePoint, std::string& glyphs) {
    thread_local std::string groups;
    groups.clear();
    if (!modEditor::AppendGroupsForCodePoint(codePoint, groups)) {
        return false;
    }
    std::string_view rest = groups;
    while (!rest.empty()) {
        const std::string_view group = modConvert::NextGroup(rest);
        const int code =
            group == modConvert::kZwnjGroup ? modEditor::kZwnjCode : modConvert::GroupNumber(group);
        const std::uint8_t glyph = code < static_cast<int>(modGlyphs::kBaseGlyphTable.size())
                                       ? modGlyphs::kBaseGlyphTable[static_cast<std::size_t>(code)]
                                       : modGlyphs::kNoGlyph;
        if (glyph != modGlyphs::kNoGlyph) {
            glyphs.push_back(static_cast<char>(glyph));
        }
    }
    return true;
}

} // namespace

const Utf8ToGlyphs::CommonTable& Utf8ToGlyphs::Common() {
    static const CommonTable table = [] {
        CommonTable entries;
        std::string glyphs;
        for (char32_t codePoint = 0; codePoint < entries.size(); ++codePoint) {
            glyphs.clear();
            if (IsLineBreak(codePoint) || !AppendGlyphsOfCodePoint(codePoint, glyphs) ||
                glyphs.size() > 1) {
                entries[codePoint] = kRare;
            } else {
                entries[codePoint] =
                    glyphs.empty()
                        ? 0
                        : static_cast<std::int16_t>(static_cast<unsigned char>(glyphs[0]) + 1);
            }
        }
        return entries;
    }();
    return table;
}

Utf8ToGlyphs::Utf8ToGlyphs() : common_(Common()) {}

void Utf8ToGlyphs::MakeRoom(std::size_t n) {
    if (lineGlyphs_.size() - lineLength_ < n) {
        lineGlyphs_.resize(std::max(lineGlyphs_.size() * 2, lineLength_ + n));
    }
}

// The common characters, one- and two-byte sequences with a code, are nearly all of a
// Persian text. They get a loop of their own: a decode, a look-up and a store. Letters take
// two bytes and spaces one, so the loop never branches on a character's length: with SSE2 it
// finds where characters start sixteen bytes at a time, elsewhere it decodes both ways and
// picks one by a mask.
const unsigned char* Utf8ToGlyphs::CommonRun(const unsigned char* p, const unsigned char* end,
                                             std::size_t& count) {
    MakeRoom(kRun);
    // Locals, not members: a store through a char pointer could alias any member.
    char* const first = lineGlyphs_.data() + lineLength_;
    char* out = first;
    std::size_t taken = 0;
    const std::int16_t* const table = common_.data();
    const unsigned char* const stop = p + std::min<std::ptrdiff_t>(end - p, kRun);
    auto finish = [&] {
        lineLength_ += static_cast<std::size_t>(out - first);
        count = taken;
        return p;
    };
    auto put = [&](unsigned lead, unsigned next) {
        const unsigned mask = 0u - static_cast<unsigned>(lead < 0x80);
        const unsigned codePoint = (lead & mask) | ((((lead & 0x1F) << 6) | (next & 0x3F)) & ~mask);
        const std::int16_t entry = table[codePoint];
        if (entry == kRare) {
            return false;
        }
        *out = static_cast<char>(entry - 1);
        out += entry != 0;
        ++taken;
        return true;
    };
#ifdef KVD_HAVE_SSE2
    // Sixteen bytes (and the one after them, so that a two-byte character at the end is
    // whole): taken, stopped at a character that is not common, or not plain, when they hold
    // anything but ASCII and whole two-byte sequences.
    enum class Block { Taken, Stopped, NotPlain };
    auto block = [&] {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const unsigned high = static_cast<unsigned>(_mm_movemask_epi8(bytes));
        const unsigned continuation = static_cast<unsigned>(_mm_movemask_epi8(
            _mm_cmpeq_epi8(_mm_and_si128(bytes, _mm_set1_epi8(static_cast<char>(0xC0))),
                           _mm_set1_epi8(static_cast<char>(0x80)))));
        const __m128i fromC2 = _mm_sub_epi8(bytes, _mm_set1_epi8(static_cast<char>(0xC2)));
        const unsigned lead = static_cast<unsigned>(_mm_movemask_epi8(
            _mm_cmpeq_epi8(_mm_min_epu8(fromC2, _mm_set1_epi8(0xDF - 0xC2)), fromC2)));
        // Plain: every byte from 0x80 up is a lead C2-DF or the continuation right after one,
        // and the last byte taken is no lead (with a lead in the sixteenth place, the
        // fifteenth must end a character).
        const unsigned width = (lead & 0x8000u) != 0 ? 15 : 16;
        const unsigned inBlock = (1u << width) - 1;
        if ((high & inBlock) != ((continuation | lead) & inBlock) ||
            (continuation & inBlock) != ((lead << 1) & inBlock) ||
            (lead & (1u << (width - 1))) != 0) {
            return Block::NotPlain;
        }
        for (unsigned starts = ~continuation & inBlock; starts != 0; starts &= starts - 1) {
            const int i = std::countr_zero(starts);
            if (!put(p[i], p[i + 1])) {
                p += i;
                return Block::Stopped;
            }
        }
        p += width;
        return Block::Taken;
    };
#endif
    for (;;) {
#ifdef KVD_HAVE_SSE2
        if (stop - p > 16) {
            const Block taken = block();
            if (taken == Block::Taken) {
                continue;
            }
            if (taken == Block::Stopped) {
                break;
            }
        }
#endif
        // One character, then back to blocks.
        if (p + 1 >= stop) {
            break;
        }
        const unsigned lead = p[0];
        const unsigned next = p[1];
        const unsigned single = lead < 0x80;
        const unsigned pair = (lead - 0xC2 <= 0xDF - 0xC2) & ((next & 0xC0) == 0x80);
        if ((single | pair) == 0 || !put(lead, next)) {
            break;
        }
        p += 2 - single;
    }
    return finish();
}

void Utf8ToGlyphs::Append(std::string_view utf8, std::string& glyphs) {
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* const end = p + utf8.size();
    while (p != end) {
        if (partialNeed_ == 0) {
            std::size_t count = 0;
            p = CommonRun(p, end, count);
            if (count > 0) {
                column_ += count;
                pendingCr_ = false;
                continue;
            }
            const unsigned char byte = *p;
            if (byte < 0x80) {
                Character(byte, glyphs);
                ++p;
                continue;
            }
            if (byte >= 0xC2 && byte <= 0xDF && end - p >= 2 && IsContinuation(p[1])) {
                Character(static_cast<char32_t>((byte & 0x1F) << 6 | (p[1] & 0x3F)), glyphs);
                p += 2;
                continue;
            }
            // Any other start of a sequence, one cut at the end of the piece, or a byte that
            // cannot start one: byte by byte, as the text mapping reads them.
            lower_ = 0x80;
            upper_ = 0xBF;
            if (byte >= 0xC2 && byte <= 0xDF) {
                partialNeed_ = 1;
                partial_ = byte & 0x1F;
            } else if (byte >= 0xE0 && byte <= 0xEF) {
                partialNeed_ = 2;
                partial_ = byte & 0x0F;
                lower_ = byte == 0xE0 ? 0xA0 : 0x80;
                upper_ = byte == 0xED ? 0x9F : 0xBF;
            } else if (byte >= 0xF0 && byte <= 0xF4) {
                partialNeed_ = 3;
                partial_ = byte & 0x07;
                lower_ = byte == 0xF0 ? 0x90 : 0x80;
                upper_ = byte == 0xF4 ? 0x8F : 0xBF;
            } else {
                LeaveOut(kReplacement);
            }
            partialHave_ = partialNeed_ > 0 ? 1 : 0;
            ++p;
        } else if (*p < lower_ || *p > upper_) {
            // The sequence breaks off: its bytes are left out and this byte starts afresh.
            LeaveOutSequence();
        } else {
            partial_ = partial_ << 6 | (*p & 0x3F);
            lower_ = 0x80;
            upper_ = 0xBF;
            ++partialHave_;
            ++p;
            if (--partialNeed_ == 0) {
                partialHave_ = 0;
                Character(partial_, glyphs);
            }
        }
    }
}

void Utf8ToGlyphs::Character(char32_t codePoint, std::string& glyphs) {
    if (codePoint < common_.size() && common_[codePoint] != kRare) {
        if (const std::int16_t entry = common_[codePoint]; entry != 0) {
            MakeRoom(1);
            lineGlyphs_[lineLength_++] = static_cast<char>(entry - 1);
        }
        ++column_;
        pendingCr_ = false;
        return;
    }
    RareCharacter(codePoint, glyphs);
}

void Utf8ToGlyphs::RareCharacter(char32_t codePoint, std::string& glyphs) {
    if (pendingCr_) {
        pendingCr_ = false;
        if (codePoint == '\n') {
            return; // the LF of a CR LF
        }
    }
    if (IsLineBreak(codePoint)) {
        pendingCr_ = codePoint == '\r';
        ++line_;
        column_ = 0;
        EndLine(glyphs);
        return;
    }
    thread_local std::string glyphsOfCodePoint;
    glyphsOfCodePoint.clear();
    if (!AppendGlyphsOfCodePoint(codePoint, glyphsOfCodePoint)) {
        LeaveOut(codePoint);
        return;
    }
    ++column_;
    MakeRoom(glyphsOfCodePoint.size());
    std::copy(glyphsOfCodePoint.begin(), glyphsOfCodePoint.end(),
              lineGlyphs_.begin() + static_cast<std::ptrdiff_t>(lineLength_));
    lineLength_ += glyphsOfCodePoint.size();
}

void Utf8ToGlyphs::LeaveOut(char32_t codePoint) {
    ++column_;
    pendingCr_ = false;
    if (unmapped_.count == 0) {
        unmapped_.line = line_;
        unmapped_.column = column_;
        unmapped_.codePoint = codePoint;
    }
    ++unmapped_.count;
}

void Utf8ToGlyphs::LeaveOutSequence() {
    for (int i = 0; i < partialHave_; ++i) {
        LeaveOut(kReplacement);
    }
    partialHave_ = 0;
    partialNeed_ = 0;
}

void Utf8ToGlyphs::EndLine(std::string& glyphs) {
    WriteLine(glyphs);
    lineBreakOwed_ = true;
}

void Utf8ToGlyphs::WriteLine(std::string& glyphs) {
    wroteLine_ = true;
    if (lineBreakOwed_) {
        glyphs += "\r\n";
        lineBreakOwed_ = false;
    }
    const std::size_t start = glyphs.size();
    glyphs.resize(start + lineLength_);
    const std::span<char> line(glyphs.data() + start, lineLength_);
    std::reverse_copy(lineGlyphs_.data(), lineGlyphs_.data() + lineLength_, line.begin());
    modGlyphs::ShapeVisualText(line);
    lineLength_ = 0;
}

void Utf8ToGlyphs::Finish(std::string& glyphs) {
    // A sequence cut off by the end of the text: each of its bytes is left out.
    for (; partialHave_ > 0; --partialHave_) {
        LeaveOut(kReplacement);
    }
    partialNeed_ = 0;
    pendingCr_ = false;
    // The text's final line break is dropped: a last line without glyphs leaves no trace.
    if (lineLength_ > 0) {
        WriteLine(glyphs);
    }
    lineBreakOwed_ = false;
}

} // namespace modBatch

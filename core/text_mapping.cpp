#include "core/text_mapping.h"

#include "core/code_set.h"
#include "core/code_stream.h"
#include "core/presentation_forms.h"

#include <array>
#include <cstdint>

namespace modEditor {
namespace {

constexpr int kNoCode = -1;
constexpr int kZwnjMark = 256; // stands for the group "08204" among the codes

// Code points below this are looked up in a table: ASCII and the Arabic block.
constexpr char32_t kTableEnd = 0x0700;

using CodeTable = std::array<std::int16_t, kTableEnd>;

CodeTable MakeCodeTable() {
    CodeTable codes;
    codes.fill(kNoCode);
    for (char32_t cp = 1; cp < 0x80; ++cp) {
        codes[cp] = static_cast<std::int16_t>(cp);
    }
    for (std::size_t i = 0; i < CodePointTable.size(); ++i) {
        if (CodePointTable[i] < kTableEnd) {
            codes[CodePointTable[i]] = static_cast<std::int16_t>(kFirstTableCode + i);
        }
    }
    // Both sets of digits take the codes 178-187, so that code 200 stays the zero-width
    // non-joiner of documents.
    for (int digit = 0; digit < 10; ++digit) {
        codes[0x0660 + digit] = static_cast<std::int16_t>(178 + digit);
        codes[0x06F0 + digit] = static_cast<std::int16_t>(178 + digit);
    }
    // Line breaks are written by the builder, never as a code.
    codes['\r'] = kNoCode;
    codes['\n'] = kNoCode;
    return codes;
}

// CodePointTable is constant-initialised, so it is ready when this is built.
const CodeTable kCodes = MakeCodeTable();

constexpr std::array<std::array<char, 4>, 256> kGroupTexts = [] {
    std::array<std::array<char, 4>, 256> texts{};
    for (int code = 0; code < 256; ++code) {
        texts[code] = {'0', static_cast<char>('0' + code / 100),
                       static_cast<char>('0' + code / 10 % 10), static_cast<char>('0' + code % 10)};
    }
    return texts;
}();

constexpr bool IsLineBreak(char32_t codePoint) {
    return codePoint == '\r' || codePoint == '\n' || codePoint == 0x2028 || codePoint == 0x2029;
}

// The code of one code point that is not a presentation form.
int CodeOf(char32_t codePoint) {
    if (codePoint < kTableEnd) {
        return kCodes[codePoint];
    }
    return codePoint == kZwnj ? kZwnjMark : kNoCode;
}

void AppendCode(int code, std::string& stream) {
    if (code == kZwnjMark) {
        stream += modConvert::kZwnjGroup;
    } else {
        stream.append(kGroupTexts[static_cast<std::size_t>(code)].data(), 4);
    }
}

bool AppendPresentationForm(char32_t codePoint, std::string& stream) {
    const std::u16string_view parts = PresentationFormParts(codePoint);
    if (parts.empty()) {
        return false;
    }
    for (const char16_t part : parts) {
        if (CodeOf(part) == kNoCode) {
            return false; // left out whole rather than in part
        }
    }
    for (const char16_t part : parts) {
        AppendCode(CodeOf(part), stream);
    }
    return true;
}

// Bytes of stream per byte of text, a little above what Persian prose needs, so that a whole
// text is written without growing the stream.
std::size_t StreamEstimate(std::string_view utf8) {
    std::size_t characters = 0;
    for (const char c : utf8) {
        characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }
    return characters * 4 + characters / 4 + 16;
}

} // namespace

bool AppendGroupsForCodePoint(char32_t codePoint, std::string& stream) {
    const int code = CodeOf(codePoint);
    if (code != kNoCode) {
        AppendCode(code, stream);
        return true;
    }
    return IsPresentationForm(codePoint) && AppendPresentationForm(codePoint, stream);
}

void StreamBuilder::Append(std::string_view utf8, std::string& stream) {
    const std::size_t wanted = stream.size() + StreamEstimate(utf8);
    if (wanted > stream.capacity()) {
        stream.reserve(wanted);
    }
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* const end = p + utf8.size();
    while (p != end) {
        const unsigned char byte = *p;
        if (partialNeed_ == 0) {
            if (byte < 0x80) {
                Character(byte, stream);
                ++p;
            } else if (byte >= 0xC2 && byte <= 0xDF && end - p >= 2 && (p[1] & 0xC0) == 0x80) {
                Character(static_cast<char32_t>((byte & 0x1F) << 6 | (p[1] & 0x3F)), stream);
                p += 2;
            } else {
                // The start of a longer sequence, one cut at the end of the piece, or a byte
                // that cannot start one.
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
                    ++column_;
                    LeaveOut(0xFFFD);
                }
                partialHave_ = partialNeed_ > 0 ? 1 : 0;
                ++p;
            }
        } else if (byte < lower_ || byte > upper_) {
            // The sequence breaks off: its bytes are left out and this byte starts afresh.
            LeaveOutSequence();
        } else {
            partial_ = partial_ << 6 | (byte & 0x3F);
            lower_ = 0x80;
            upper_ = 0xBF;
            ++partialHave_;
            ++p;
            if (--partialNeed_ == 0) {
                partialHave_ = 0;
                Character(partial_, stream);
            }
        }
    }
}

void StreamBuilder::Finish(std::string& /*stream*/) {
    if (partialNeed_ > 0) {
        LeaveOutSequence();
    }
    pendingCr_ = false;
}

void StreamBuilder::Character(char32_t codePoint, std::string& stream) {
    if (pendingCr_) {
        pendingCr_ = false;
        if (codePoint == '\n') {
            return; // the LF of a CR LF
        }
    }
    if (IsLineBreak(codePoint)) {
        pendingCr_ = codePoint == '\r';
        stream += "\r\n";
        ++line_;
        column_ = 0;
        return;
    }
    ++column_;
    if (!AppendGroupsForCodePoint(codePoint, stream)) {
        LeaveOut(codePoint);
    }
}

void StreamBuilder::LeaveOut(char32_t codePoint) {
    pendingCr_ = false;
    if (unmapped_.count == 0) {
        unmapped_.line = line_;
        unmapped_.column = column_;
        unmapped_.codePoint = codePoint;
    }
    ++unmapped_.count;
}

void StreamBuilder::LeaveOutSequence() {
    for (int i = 0; i < partialHave_; ++i) {
        ++column_;
        LeaveOut(0xFFFD);
    }
    partialHave_ = 0;
    partialNeed_ = 0;
}

TextMapping TextToStream(std::string_view utf8) {
    TextMapping mapping;
    StreamBuilder builder;
    builder.Append(utf8, mapping.stream);
    builder.Finish(mapping.stream);
    mapping.unmapped = builder.Unmapped();
    return mapping;
}

} // namespace modEditor

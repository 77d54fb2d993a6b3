#include "core/text_mapping.h"

#include "core/code_set.h"
#include "core/code_set_data.h"
#include "core/code_stream.h"
#include "core/output_buffer.h"
#include "core/presentation_forms.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace kvd::core {
namespace {

constexpr std::int16_t kNoCode = -1;
constexpr char32_t kReplacement = 0xFFFD; // reported for each byte of invalid UTF-8

// Code points below this are looked up in a table: every one- and two-byte sequence, which
// takes in ASCII and the Arabic block.
constexpr char32_t kTableEnd = 0x0800;

using CodeTable = std::array<std::int16_t, kTableEnd>;

static_assert(std::all_of(codeSetData::kTypedCodes.begin(), codeSetData::kTypedCodes.end(),
                          [](const auto& typed) { return typed.codePoint < kTableEnd; }),
              "every typed character of the code set is looked up in the table");

CodeTable MakeCodeTable() {
    CodeTable codes;
    codes.fill(kNoCode);
    for (char32_t cp = 1; cp < 0x80; ++cp) {
        codes[cp] = static_cast<std::int16_t>(cp);
    }
    // Both sets of digits among them, so that code 200 stays the zero-width non-joiner.
    for (const codeSetData::TypedCode& typed : codeSetData::kTypedCodes) {
        codes[typed.codePoint] = static_cast<std::int16_t>(typed.code);
    }
    // Line breaks are the builder's to write, never a code.
    codes['\r'] = kNoCode;
    codes['\n'] = kNoCode;
    return codes;
}

const CodeTable kCodes = MakeCodeTable();

constexpr std::size_t kGroupSize = 4;

constexpr std::array<std::array<char, kGroupSize>, 256> kGroupTexts = [] {
    std::array<std::array<char, kGroupSize>, 256> texts{};
    for (int code = 0; code < 256; ++code) {
        texts[code] = {'0', static_cast<char>('0' + code / 100),
                       static_cast<char>('0' + code / 10 % 10), static_cast<char>('0' + code % 10)};
    }
    return texts;
}();

// How groups are written: as the stream's text, or one byte a group as code text. The rules
// below are written once, over either.
struct StreamEncoding {
    static constexpr std::size_t kCodeSize = kGroupSize;
    static constexpr std::string_view kZwnj = kvd::core::kZwnjGroup;
    static constexpr std::string_view kLineBreak = "\r\n";
    static void PutCode(char* out, int code) {
        std::memcpy(out, kGroupTexts[static_cast<std::size_t>(code)].data(), kGroupSize);
    }
    static std::size_t ExpectedSize(std::string_view utf8);
};

struct CodeEncoding {
    static constexpr std::size_t kCodeSize = 1;
    static constexpr std::string_view kZwnj{&kCodeTextZwnj, 1};
    static constexpr std::string_view kLineBreak{&kCodeTextLineBreak, 1};
    static void PutCode(char* out, int code) { *out = static_cast<char>(code); }
    // A character takes at least one byte of UTF-8; only presentation forms give more codes.
    static std::size_t ExpectedSize(std::string_view utf8) { return utf8.size() + 16; }
};

constexpr bool IsLineBreak(char32_t codePoint) {
    return codePoint == '\r' || codePoint == '\n' || codePoint == 0x2028 || codePoint == 0x2029;
}

constexpr bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The code of a code point that is not a presentation form, or kNoCode.
int CodeOf(char32_t codePoint) {
    return codePoint < kTableEnd ? kCodes[codePoint] : kNoCode;
}

// Enough for the longest decomposition (18 parts) with room to spare.
constexpr std::size_t kMaxGroupBytes = 128;

// Writes the groups of one code point that is not a line break into `groups`; returns how
// many bytes, or -1 when it has no code. A presentation form gives all of its parts' groups
// or, when any part has no code, nothing.
template <class Encoding>
int GroupsOf(char32_t codePoint, char (&groups)[kMaxGroupBytes]) {
    if (codePoint == kZwnj) {
        Encoding::kZwnj.copy(groups, Encoding::kZwnj.size());
        return static_cast<int>(Encoding::kZwnj.size());
    }
    if (const int code = CodeOf(codePoint); code != kNoCode) {
        Encoding::PutCode(groups, code);
        return static_cast<int>(Encoding::kCodeSize);
    }
    if (!IsPresentationForm(codePoint)) {
        return -1;
    }
    const std::u16string_view parts = PresentationFormParts(codePoint);
    if (parts.empty() || parts.size() * Encoding::kCodeSize > kMaxGroupBytes) {
        return -1;
    }
    std::size_t size = 0;
    for (const char16_t part : parts) {
        const int code = CodeOf(part);
        if (code == kNoCode) {
            return -1;
        }
        Encoding::PutCode(groups + size, code);
        size += Encoding::kCodeSize;
    }
    return static_cast<int>(size);
}

// The stream's size when every character gives one group: four bytes for each, five for the
// zero-width non-joiner (counted by its first byte, which few other characters share). A text
// of presentation forms may need more; the buffer grows then.
std::size_t StreamEncoding::ExpectedSize(std::string_view utf8) {
    std::size_t characters = 0;
    std::size_t zwnjLeads = 0;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        characters += !IsContinuation(byte);
        zwnjLeads += byte == 0xE2;
    }
    return characters * kGroupSize + zwnjLeads + 16;
}

struct Run {
    const unsigned char* next; // the first byte not taken
    char* out;                 // the end of what was written
};

// Maps the run of common characters at p, as long as there is room: one- and two-byte
// sequences that have a code (no line break). These are nearly all of a Persian text, so they
// get a loop of their own with nothing in it but decoding, a table look-up and a store.
template <class Encoding>
Run MapCommonRun(const unsigned char* p, const unsigned char* end, char* out, const char* limit) {
    while (p != end && limit - out >= static_cast<std::ptrdiff_t>(Encoding::kCodeSize)) {
        const unsigned char byte = *p;
        char32_t codePoint = byte;
        int length = 1;
        if (byte >= 0x80) {
            if (byte < 0xC2 || byte > 0xDF || end - p < 2 || !IsContinuation(p[1])) {
                break;
            }
            codePoint = static_cast<char32_t>((byte & 0x1F) << 6 | (p[1] & 0x3F));
            length = 2;
        }
        const int code = kCodes[codePoint];
        if (code == kNoCode) {
            break;
        }
        Encoding::PutCode(out, code);
        out += Encoding::kCodeSize;
        p += length;
    }
    return {p, out};
}

} // namespace

bool AppendGroupsForCodePoint(char32_t codePoint, std::string& stream) {
    char groups[kMaxGroupBytes];
    const int size = IsLineBreak(codePoint) ? -1 : GroupsOf<StreamEncoding>(codePoint, groups);
    if (size < 0) {
        return false;
    }
    stream.append(groups, static_cast<std::size_t>(size));
    return true;
}

namespace {

// Counts a character left out (a code point without a code, or a byte of a broken sequence);
// the first one is kept for the report.
void CountLeftOut(textMapping::State& s, char32_t codePoint) {
    ++s.column;
    if (s.unmapped.count == 0) {
        s.unmapped.line = s.line;
        s.unmapped.column = s.column;
        s.unmapped.codePoint = codePoint;
    }
    ++s.unmapped.count;
}

// One piece of text mapped onto the output. The state is a local copy and the output position
// lives in the buffer, and rare characters take the out-of-line steps, so that the common ones
// (ASCII and the Arabic block) cost a table look-up and a store of one group.
template <class Encoding>
class TextMapper {
public:
    TextMapper(textMapping::State& state, kvd::core::OutputBuffer& out) : s_(state), out_(out) {}

    void Map(std::string_view utf8) {
        const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
        const auto* const end = p + utf8.size();
        while (p != end) {
            if (s_.partialNeed != 0) {
                p = ContinueSequence(p);
                continue;
            }
            if (const auto* next = MapRun(p, end); next != p) {
                p = next;
                continue;
            }
            if (const auto* next = MapWholeSequence(p, end); next != p) {
                p = next;
                continue;
            }
            StartSequence(*p);
            ++p;
        }
    }

private:
    const unsigned char* MapRun(const unsigned char* p, const unsigned char* end) {
        const Run run = MapCommonRun<Encoding>(p, end, out_.Cursor(), out_.Cursor() + out_.Room());
        if (run.next != p) {
            const auto written = static_cast<std::size_t>(run.out - out_.Cursor());
            out_.Advance(written);
            s_.column += written / Encoding::kCodeSize;
            s_.pendingCr = false;
        }
        return run.next;
    }

    // A sequence whole within the piece, the common case, decoded at once; returns p when the
    // byte machine has to see to it.
    const unsigned char* MapWholeSequence(const unsigned char* p, const unsigned char* end) {
        const unsigned char byte = *p;
        if (byte < 0x80) {
            Character(byte);
            return p + 1;
        }
        if (byte >= 0xC2 && byte <= 0xDF && end - p >= 2 && IsContinuation(p[1])) {
            Character(static_cast<char32_t>((byte & 0x1F) << 6 | (p[1] & 0x3F)));
            return p + 2;
        }
        // (E0 and ED restrict their second byte; the byte machine sees to them.)
        if (((byte >= 0xE1 && byte <= 0xEC) || byte == 0xEE || byte == 0xEF) && end - p >= 3 &&
            IsContinuation(p[1]) && IsContinuation(p[2])) {
            Character(
                static_cast<char32_t>((byte & 0x0F) << 12 | (p[1] & 0x3F) << 6 | (p[2] & 0x3F)));
            return p + 3;
        }
        return p;
    }

    // Any other start of a sequence, one cut at the end of the piece, or a byte that cannot
    // start one: byte by byte.
    void StartSequence(unsigned char byte) {
        s_.lower = 0x80;
        s_.upper = 0xBF;
        if (byte >= 0xC2 && byte <= 0xDF) {
            s_.partialNeed = 1;
            s_.partial = byte & 0x1F;
        } else if (byte >= 0xE0 && byte <= 0xEF) {
            s_.partialNeed = 2;
            s_.partial = byte & 0x0F;
            s_.lower = byte == 0xE0 ? 0xA0 : 0x80;
            s_.upper = byte == 0xED ? 0x9F : 0xBF;
        } else if (byte >= 0xF0 && byte <= 0xF4) {
            s_.partialNeed = 3;
            s_.partial = byte & 0x07;
            s_.lower = byte == 0xF0 ? 0x90 : 0x80;
            s_.upper = byte == 0xF4 ? 0x8F : 0xBF;
        } else {
            LeaveOut(kReplacement);
        }
        s_.partialHave = s_.partialNeed > 0 ? 1 : 0;
    }

    const unsigned char* ContinueSequence(const unsigned char* p) {
        const unsigned char byte = *p;
        if (byte < s_.lower || byte > s_.upper) {
            // The sequence breaks off: its bytes are left out and this byte starts afresh.
            LeaveOutSequence();
            return p;
        }
        s_.partial = s_.partial << 6 | (byte & 0x3F);
        s_.lower = 0x80;
        s_.upper = 0xBF;
        ++s_.partialHave;
        if (--s_.partialNeed == 0) {
            s_.partialHave = 0;
            Character(s_.partial);
        }
        return p + 1;
    }

    void Character(char32_t codePoint) {
        if (codePoint < kTableEnd) {
            if (const int code = kCodes[codePoint]; code != kNoCode) {
                out_.Reserve(Encoding::kCodeSize);
                Encoding::PutCode(out_.Cursor(), code);
                out_.Advance(Encoding::kCodeSize);
                ++s_.column;
                s_.pendingCr = false;
                return;
            }
        }
        if (s_.pendingCr) {
            s_.pendingCr = false;
            if (codePoint == '\n') {
                return; // the LF of a CR LF
            }
        }
        if (IsLineBreak(codePoint)) {
            LineBreak(codePoint);
            return;
        }
        char groups[kMaxGroupBytes];
        const int size = GroupsOf<Encoding>(codePoint, groups);
        if (size < 0) {
            LeaveOut(codePoint);
            return;
        }
        ++s_.column;
        out_.Reserve(static_cast<std::size_t>(size));
        out_.Put(groups, static_cast<std::size_t>(size));
    }

    void LineBreak(char32_t codePoint) {
        s_.pendingCr = codePoint == '\r';
        out_.Reserve(Encoding::kLineBreak.size());
        out_.Put(Encoding::kLineBreak.data(), Encoding::kLineBreak.size());
        ++s_.line;
        s_.column = 0;
    }

    void LeaveOut(char32_t codePoint) {
        s_.pendingCr = false;
        CountLeftOut(s_, codePoint);
    }

    void LeaveOutSequence() {
        for (int i = 0; i < s_.partialHave; ++i) {
            LeaveOut(kReplacement);
        }
        s_.partialHave = 0;
        s_.partialNeed = 0;
    }

    textMapping::State& s_;
    kvd::core::OutputBuffer& out_;
};

template <class Encoding>
void MapText(textMapping::State& state, std::string_view utf8, std::string& target) {
    textMapping::State s = state;
    {
        kvd::core::OutputBuffer out(target, Encoding::ExpectedSize(utf8));
        TextMapper<Encoding>(s, out).Map(utf8);
    }
    state = s;
}

// A sequence cut off by the end of the text: each of its bytes is left out.
void FinishText(textMapping::State& state) {
    for (; state.partialHave > 0; --state.partialHave) {
        CountLeftOut(state, kReplacement);
    }
    state.partialNeed = 0;
    state.pendingCr = false;
}

} // namespace

void StreamBuilder::Append(std::string_view utf8, std::string& stream) {
    MapText<StreamEncoding>(state_, utf8, stream);
}

void StreamBuilder::Finish(std::string& /*stream*/) {
    FinishText(state_);
}

void CodeBuilder::Append(std::string_view utf8, std::string& codes) {
    MapText<CodeEncoding>(state_, utf8, codes);
}

void CodeBuilder::Finish(std::string& /*codes*/) {
    FinishText(state_);
}

TextMapping TextToStream(std::string_view utf8) {
    TextMapping mapping;
    StreamBuilder builder;
    builder.Append(utf8, mapping.stream);
    builder.Finish(mapping.stream);
    mapping.unmapped = builder.Unmapped();
    return mapping;
}

TextMapping TextToCodes(std::string_view utf8) {
    TextMapping mapping;
    CodeBuilder builder;
    builder.Append(utf8, mapping.stream);
    builder.Finish(mapping.stream);
    mapping.unmapped = builder.Unmapped();
    return mapping;
}

} // namespace kvd::core

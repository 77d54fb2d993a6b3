#pragma once
// Unicode text to code stream, by the same rules as the editor page's script:
//  - CR LF, lone CR, lone LF, U+2028 and U+2029 are one line break (CR LF in the stream);
//  - U+0001-U+007F give the code of that number; U+200C gives the group "08204";
//  - the digits U+0660-U+0669 and U+06F0-U+06F9 give codes 178-187;
//  - every other code point of CodePointTable gives 128 + its index;
//  - an Arabic presentation form (U+FB50-U+FDFF, U+FE70-U+FEFF) is replaced by its
//    compatibility decomposition and mapped as above; it is left out whole when any part of
//    that decomposition has no code;
//  - anything else (and every byte of invalid UTF-8) has no code and is left out, counted.

#include <cstddef>
#include <string>
#include <string_view>

namespace kvd::core {

// What a mapping left out: how many characters, and where the first one stood.
struct UnmappedChars {
    std::size_t count = 0;
    std::size_t line = 0;   // 1-based; 0 while count is 0
    std::size_t column = 0; // 1-based, in characters
    char32_t codePoint = 0; // U+FFFD for a byte of invalid UTF-8
};

// Appends the groups of one code point that is not a line break; false when it has no code
// (a line break too gives false: it is the caller's to write).
bool AppendGroupsForCodePoint(char32_t codePoint, std::string& stream);

namespace textMapping {

// What an incremental mapping carries from one piece to the next.
struct State {
    UnmappedChars unmapped;
    std::size_t line = 1;
    std::size_t column = 0; // characters of the current line so far
    bool pendingCr = false; // the last character was a CR: an LF now ends no further line
    // A UTF-8 sequence begun but not complete, perhaps at the end of the last piece.
    char32_t partial = 0;
    int partialHave = 0;        // bytes of it seen
    int partialNeed = 0;        // continuation bytes still to come
    unsigned char lower = 0x80; // the range the next continuation byte must lie in, which
    unsigned char upper = 0xBF; // rules out overlong forms, surrogates and beyond U+10FFFF
};

} // namespace textMapping

// Incremental mapper: feed UTF-8 in pieces of any size (a sequence or a CR LF may be split
// across pieces), then finish; the result is the same as for the whole text at once. Each
// byte that is not part of a valid sequence is one left-out character, U+FFFD. Memory beyond
// the output is constant.
class StreamBuilder {
public:
    void Append(std::string_view utf8, std::string& stream);
    void Finish(std::string& stream);
    const UnmappedChars& Unmapped() const { return state_.unmapped; }
    // Where the mapping stands: the line, and the characters of it mapped so far.
    std::size_t Line() const { return state_.line; }
    std::size_t Column() const { return state_.column; }

private:
    textMapping::State state_;
};

// The same mapping, written as code text rather than as a stream: one byte a group, the
// editor code itself for a code group (never 0, LF or CR), kCodeTextZwnj for the ZWNJ group and
// kCodeTextLineBreak for a line break. Groups, left-out characters and their report are
// exactly those of StreamBuilder; a code text may be cut anywhere.
inline constexpr char kCodeTextZwnj = '\0';
inline constexpr char kCodeTextLineBreak = '\n';

class CodeBuilder {
public:
    void Append(std::string_view utf8, std::string& codes);
    void Finish(std::string& codes);
    const UnmappedChars& Unmapped() const { return state_.unmapped; }
    // Line breaks mapped so far.
    std::size_t LineBreaks() const { return state_.line - 1; }
    std::size_t Line() const { return state_.line; }
    std::size_t Column() const { return state_.column; }

private:
    textMapping::State state_;
};

struct TextMapping {
    std::string stream;
    UnmappedChars unmapped;
};

// The whole text at once.
TextMapping TextToStream(std::string_view utf8);

// The whole text at once, as code text (see CodeBuilder); the field stream holds the codes.
TextMapping TextToCodes(std::string_view utf8);

} // namespace kvd::core

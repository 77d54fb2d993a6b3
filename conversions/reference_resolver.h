#pragma once
// Resolves the character references that the editor page resolves in an imported file, the
// way its HTML parser does: decimal "&#1575;" and hexadecimal "&#x627;" numeric references
// (the ";" may be missing; 0, surrogates and values above U+10FFFF give U+FFFD) and the
// named references "&amp;", "&lt;", "&gt;", "&quot;" (these four also without ";") and
// "&apos;". Anything else, invalid UTF-8 included, passes through unchanged, and a resolved
// character is never read again, so "&amp;lt;" gives "&lt;".

#include <cstdint>
#include <string>
#include <string_view>

namespace kvd::conversions {

// For text given in pieces of any size, a reference split between pieces included. Memory
// beyond the output is constant.
class ReferenceResolver {
public:
    // Appends the UTF-8 of what the text resolves to so far to out.
    void Append(std::string_view text, std::string& out);
    // Appends the rest (an unfinished reference resolves or stays as written) and starts over.
    void Finish(std::string& out);

private:
    enum class State : std::uint8_t { Text, Ampersand, Hash, HexMark, Decimal, Hex, Name };

    void Step(char c, std::string& out);
    // Each takes c into the open reference, or gives false when c ends it.
    bool TakeAfterAmpersand(char c);
    bool TakeAfterHash(char c);
    bool TakeFirstHexDigit(char c);
    bool TakeDigit(char c, std::string& out);
    bool TakeNameLetter(char c, std::string& out);
    void ReadAgainAsText(char c, std::string& out);
    void EmitNumber(std::string& out);
    void EmitLiteral(std::string& out);

    State state_ = State::Text;
    std::uint32_t value_ = 0;
    bool overflow_ = false;
    std::string name_; // letters after "&", at most five
};

// The whole text at once.
std::string ResolveReferences(std::string_view text);

} // namespace kvd::conversions

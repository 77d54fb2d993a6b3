#pragma once
// What glyph shaping leaves out of a code stream: the characters that have no VGF glyph and
// vanish from the glyph text, counted by kind so that the user can be told.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kvd::shaping {

enum class GlyphlessKind : std::uint8_t {
    kLatinLetter,
    kControl, // control characters such as the tab
    kSymbol,  // ASCII signs without a glyph: "#", "$", "&", "@", ...
    kOther,   // characters of the Persian half without a glyph, such as veh or tatweel
};

// True for a group number that shaping writes nothing for. The ZWNJ group is no such group:
// it becomes a space.
bool HasNoGlyph(int code);

struct CodesWithoutGlyph {
    std::size_t count = 0;
    std::uint8_t kinds = 0; // bit 1 << GlyphlessKind for each kind met
    int first = -1;         // the first code counted

    bool Has(GlyphlessKind kind) const {
        return (kinds & (1u << static_cast<unsigned>(kind))) != 0;
    }
    // Counts a code that HasNoGlyph.
    void Add(int code);
};

CodesWithoutGlyph CountCodesWithoutGlyph(std::string_view stream);

// The same for code text (kvd::core::CodeBuilder): one byte a group.
CodesWithoutGlyph CountCodeTextWithoutGlyph(std::string_view codes);

// The line that tells the user what shaping leaves out of the stream, "2 characters have no
// VGF glyph (Latin letters, symbols)"; empty when nothing is.
std::string GlyphlessText(std::string_view stream);

} // namespace kvd::shaping

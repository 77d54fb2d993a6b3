#pragma once
// Joining of glyphs: a glyph's join class, the context code of a glyph between its visual
// neighbours, and the contextual forms that context selects.

#include "shaping/glyph_tables.h"

#include <cstdint>
#include <string>

namespace kvd::shaping {

// The join classes of the left neighbour, the glyph and the right neighbour in the visual
// line; spelled as three digits, e.g. "012".
struct JoinContext {
    std::uint8_t left;
    std::uint8_t self;
    std::uint8_t right;

    constexpr int Index() const { return left * 9 + self * 3 + right; }
    std::string ToString() const;
    friend constexpr bool operator==(const JoinContext&, const JoinContext&) = default;
};

inline std::uint8_t GetJoinClass(std::uint8_t glyph) {
    return kGlyphRowTable[glyph].joinClass;
}

inline JoinContext GetJoinContext(std::uint8_t left, std::uint8_t glyph, std::uint8_t right) {
    return {GetJoinClass(left), GetJoinClass(glyph), GetJoinClass(right)};
}

inline GlyphForm FormForContext(JoinContext context) {
    return kContextFormTable[context.Index()];
}

inline std::uint8_t GetFinalForm(std::uint8_t glyph) {
    return kGlyphRowTable[glyph].form[static_cast<int>(GlyphForm::kFinal)];
}
inline std::uint8_t GetInitialForm(std::uint8_t glyph) {
    return kGlyphRowTable[glyph].form[static_cast<int>(GlyphForm::kInitial)];
}
inline std::uint8_t GetMedialForm(std::uint8_t glyph) {
    return kGlyphRowTable[glyph].form[static_cast<int>(GlyphForm::kMedial)];
}

// The form of glyph between its visual neighbours (base glyphs, not forms already chosen).
inline std::uint8_t ShapeGlyph(std::uint8_t left, std::uint8_t glyph, std::uint8_t right) {
    return kGlyphRowTable[glyph]
        .form[static_cast<int>(FormForContext(GetJoinContext(left, glyph, right)))];
}

} // namespace kvd::shaping

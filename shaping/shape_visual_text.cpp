#include "shaping/shape_visual_text.h"

#include "shaping/glyph_tables.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace modGlyphs {
namespace {

constexpr bool IsDigitGlyph(std::uint8_t glyph) {
    return (glyph >= '0' && glyph <= '9') || glyph == '.';
}

std::uint8_t JoinClassAt(std::span<char> glyphs, std::size_t i) {
    return kGlyphRowTable[static_cast<std::uint8_t>(glyphs[i])].joinClass;
}

} // namespace

void ShapeVisualText(std::span<char> glyphs) {
    const std::size_t n = glyphs.size();
    if (n == 0) {
        return;
    }
    // Classes come from the base glyphs: the left one is saved before it is overwritten, the
    // right one is still unwritten.
    std::uint8_t leftClass = 0;
    std::uint8_t selfClass = JoinClassAt(glyphs, 0);
    std::size_t digitRunStart = n; // n: not inside a run
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t rightClass = i + 1 < n ? JoinClassAt(glyphs, i + 1) : 0;
        const auto glyph = static_cast<std::uint8_t>(glyphs[i]);
        const GlyphForm form = kContextFormTable[leftClass * 9 + selfClass * 3 + rightClass];
        glyphs[i] = static_cast<char>(kGlyphRowTable[glyph].form[static_cast<int>(form)]);
        if (IsDigitGlyph(glyph)) {
            if (digitRunStart == n) {
                digitRunStart = i;
            }
        } else if (digitRunStart != n) {
            std::reverse(glyphs.begin() + static_cast<std::ptrdiff_t>(digitRunStart),
                         glyphs.begin() + static_cast<std::ptrdiff_t>(i));
            digitRunStart = n;
        }
        leftClass = selfClass;
        selfClass = rightClass;
    }
    if (digitRunStart != n) {
        std::reverse(glyphs.begin() + static_cast<std::ptrdiff_t>(digitRunStart), glyphs.end());
    }
}

} // namespace modGlyphs

#include "shaping/shape_visual_text.h"

#include "shaping/glyph_tables.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace modGlyphs {
namespace {

constexpr bool IsDigitGlyph(std::uint8_t glyph) {
    return (glyph >= '0' && glyph <= '9') || glyph == '.';
}

// The glyph tables folded for the loop below: the shaped form of every glyph for each pair of
// neighbour classes, so that a glyph costs two look-ups (its right neighbour's class and its
// form) rather than four.
struct FoldedTables {
    std::array<std::uint8_t, 256> joinClass;
    std::array<std::array<std::uint8_t, 256>, 9> shaped; // by 3 * left class + right class

    FoldedTables() {
        for (std::size_t glyph = 0; glyph < 256; ++glyph) {
            joinClass[glyph] = kGlyphRowTable[glyph].joinClass;
        }
        for (std::size_t left = 0; left < 3; ++left) {
            for (std::size_t right = 0; right < 3; ++right) {
                for (std::size_t glyph = 0; glyph < 256; ++glyph) {
                    const GlyphRow& row = kGlyphRowTable[glyph];
                    const GlyphForm form =
                        kContextFormTable[left * 9 + std::size_t{row.joinClass} * 3 + right];
                    shaped[left * 3 + right][glyph] = row.form[static_cast<std::size_t>(form)];
                }
            }
        }
    }
};

const FoldedTables& Folded() {
    static const FoldedTables tables;
    return tables;
}

} // namespace

void ShapeVisualText(std::span<char> glyphs) {
    const std::size_t n = glyphs.size();
    if (n == 0) {
        return;
    }
    const FoldedTables& tables = Folded();
    auto* const g = reinterpret_cast<std::uint8_t*>(glyphs.data());
    // Classes come from the base glyphs: the left one is saved before it is overwritten, the
    // right one is still unwritten.
    std::uint8_t leftClass = 0;
    std::uint8_t selfClass = tables.joinClass[g[0]];
    std::size_t digitRunStart = n; // n: not inside a run
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t rightClass = i + 1 < n ? tables.joinClass[g[i + 1]] : 0;
        const std::uint8_t glyph = g[i];
        g[i] = tables.shaped[leftClass * 3 + rightClass][glyph];
        if (IsDigitGlyph(glyph)) {
            if (digitRunStart == n) {
                digitRunStart = i;
            }
        } else if (digitRunStart != n) {
            std::reverse(g + digitRunStart, g + i);
            digitRunStart = n;
        }
        leftClass = selfClass;
        selfClass = rightClass;
    }
    if (digitRunStart != n) {
        std::reverse(g + digitRunStart, g + n);
    }
}

} // namespace modGlyphs

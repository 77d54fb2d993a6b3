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

void ShapeReadingOrderLine(std::span<const char> glyphs, char* visual) {
    const std::size_t n = glyphs.size();
    if (n == 0) {
        return;
    }
    const FoldedTables& tables = Folded();
    const auto* const g = reinterpret_cast<const std::uint8_t*>(glyphs.data());
    auto* const out = reinterpret_cast<std::uint8_t*>(visual);
    // Reading position j lands at visual position n - 1 - j: its visual left neighbour is
    // j + 1 and its right neighbour j - 1. Runs of digits are found in reading order and put
    // back left to right once they end.
    std::uint8_t rightClass = 0;
    std::uint8_t selfClass = tables.joinClass[g[0]];
    std::size_t digitRunEnd = 0; // visual end of the run being read; 0: not inside a run
    for (std::size_t j = 0; j < n; ++j) {
        const std::uint8_t leftClass = j + 1 < n ? tables.joinClass[g[j + 1]] : 0;
        const std::uint8_t glyph = g[j];
        const std::size_t at = n - 1 - j;
        out[at] = tables.shaped[leftClass * 3 + rightClass][glyph];
        if (IsDigitGlyph(glyph)) {
            if (digitRunEnd == 0) {
                digitRunEnd = at + 1;
            }
        } else if (digitRunEnd != 0) {
            std::reverse(out + at + 1, out + digitRunEnd);
            digitRunEnd = 0;
        }
        rightClass = selfClass;
        selfClass = leftClass;
    }
    if (digitRunEnd != 0) {
        std::reverse(out, out + digitRunEnd);
    }
}

} // namespace modGlyphs

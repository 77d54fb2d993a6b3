#pragma once
// The glyph tables folded for the shaping loops, which look a glyph's form up by the classes of
// both its neighbours at once.

#include "shaping/glyph_tables.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace kvd::shaping {

inline constexpr bool IsDigitGlyph(std::uint8_t glyph) {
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

inline const FoldedTables& Folded() {
    static const FoldedTables tables;
    return tables;
}

} // namespace kvd::shaping

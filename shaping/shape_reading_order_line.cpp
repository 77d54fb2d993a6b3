#include "shaping/shape_reading_order_line.h"

#include "shaping/folded_glyph_tables.h"

#include <algorithm>

namespace kvd::shaping {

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

} // namespace kvd::shaping

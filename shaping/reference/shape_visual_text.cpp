#include "shaping/reference/shape_visual_text.h"

#include "shaping/folded_glyph_tables.h"

#include <algorithm>

namespace kvd::shaping::reference {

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

} // namespace kvd::shaping::reference

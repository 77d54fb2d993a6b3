#include "shaping/shape_reading_order_line.h"

#include "shaping/folded_glyph_tables.h"
#include "shaping/reversed_order.h"

#include <algorithm>
#include <cstdint>
#include <memory>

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

void ShapeHeldLine(const LineBlocks& glyphs, const std::function<void(std::string_view)>& put) {
    const FoldedTables& tables = Folded();
    const std::size_t n = glyphs.size();
    auto glyphAt = [&glyphs](std::size_t j) { return static_cast<std::uint8_t>(glyphs[j]); };
    // A neighbour beyond either end is a space, class 0; j - 1 at the start wraps beyond n.
    auto classAt = [&](std::size_t j) { return j < n ? tables.joinClass[glyphAt(j)] : 0; };
    const std::size_t pieceSize = std::min(n, glyphs.BlockSize());
    const auto piece = std::make_unique<char[]>(pieceSize);
    std::size_t used = 0;
    ForEachPositionReversed(
        n, [&](std::size_t j) { return IsDigitGlyph(glyphAt(j)); },
        [&](std::size_t j) {
            piece[used++] =
                static_cast<char>(tables.shaped[classAt(j + 1) * 3 + classAt(j - 1)][glyphAt(j)]);
            if (used == pieceSize) {
                put(std::string_view(piece.get(), used));
                used = 0;
            }
        });
    if (used > 0) {
        put(std::string_view(piece.get(), used));
    }
}

} // namespace kvd::shaping

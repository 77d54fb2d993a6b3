#pragma once
// The order between reading order and visual order, which is the same both ways: the line
// reversed, but every maximal run of "0123456789." kept in its own order.

#include <cstddef>

namespace kvd::shaping {

// Visits the positions 0 to n - 1 of a line in that order; isDigit(i) says whether position i
// holds one of "0123456789.". Each position is visited once and looked at at most twice, so a
// line held in pieces can be read from its end without a reversed copy.
template <class IsDigit, class Visit>
void ForEachPositionReversed(std::size_t n, IsDigit isDigit, Visit visit) {
    for (std::size_t end = n; end > 0;) {
        const std::size_t last = end - 1;
        if (!isDigit(last)) {
            visit(last);
            end = last;
            continue;
        }
        std::size_t start = last;
        while (start > 0 && isDigit(start - 1)) {
            --start;
        }
        for (std::size_t i = start; i < end; ++i) {
            visit(i);
        }
        end = start;
    }
}

} // namespace kvd::shaping

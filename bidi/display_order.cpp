/*
 * Turns a line into the order in which its characters are shown. Levels are resolved first, then
 * the gaps are filled, because VisualOrder leaves out characters still marked kRemoved. Marks are
 * moved last, within the finished order.
 */
#include "bidi/display_order.h"

#include "bidi/character_properties.h"

#include <algorithm>

namespace kvd::bidi {

void FillRemovedLevels(std::uint8_t paragraph, std::vector<std::uint8_t>& levels) {
    std::uint8_t before = paragraph;
    for (std::uint8_t& level : levels) {
        // In paragraph 1 the levels removed, 2, removed become 1, 2, 2.
        if (level == kRemoved) {
            level = before;
        }
        before = level;
    }
}

void PutMarksAfterTheirLetters(std::u32string_view text, const std::vector<std::uint8_t>& levels,
                               std::vector<std::size_t>& order) {
    for (std::size_t k = 0; k < order.size(); ++k) {
        const std::size_t first = k;
        const std::uint8_t level = levels[order[k]];
        // Removed characters among the marks (a non-joiner typed before one) go with them.
        while (k < order.size() && (level & 1) != 0 && levels[order[k]] == level &&
               (ClassOf(text[order[k]]) == BidiClass::kNSM ||
                (k > first && ClassOf(text[order[k]]) == BidiClass::kBN))) {
            ++k;
        }
        // k now stands on the letter, if there is one. A letter 0 with marks 1 and 2 comes from L2
        // as 2, 1, 0 and is reversed to 0, 1, 2.
        if (k > first && k < order.size() && levels[order[k]] == level) {
            std::reverse(order.begin() + static_cast<std::ptrdiff_t>(first),
                         order.begin() + static_cast<std::ptrdiff_t>(k + 1));
        } else if (k > first) {
            // The loop's own step then lands on the character that ended the marks, which may
            // start marks of another level.
            --k; // marks without a letter: left as they are
        }
    }
}

void DisplayOrderer::Order(std::u32string_view text, ParagraphDirection direction,
                           std::vector<std::size_t>& order, std::vector<std::uint8_t>& levels) {
    FillRemovedLevels(resolver_.Resolve(text, direction, levels), levels);
    VisualOrder(levels, order);
    PutMarksAfterTheirLetters(text, levels, order);
}

} // namespace kvd::bidi

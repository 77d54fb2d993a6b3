#pragma once
// The order in which a line is shown, left to right, for a display that neither reorders nor
// mirrors: the levels of the bidirectional algorithm, reordered (L2), with marks after their
// base in right-to-left runs (L3).

#include "bidi/paragraph_levels.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace kvd::bidi {

class DisplayOrderer {
public:
    // order gets every index of text once, left to right. A character that rule X9 removes
    // keeps its place beside the character before it. levels gets the level of each character.
    void Order(std::u32string_view text, ParagraphDirection direction,
               std::vector<std::size_t>& order, std::vector<std::uint8_t>& levels);

private:
    LevelResolver resolver_;
};

// L3 on an order that L2 gave: in a right-to-left run a letter's marks stand before it; a
// display that draws a mark on the character before it wants them after it, in their own
// order.
void PutMarksAfterTheirLetters(std::u32string_view text, const std::vector<std::uint8_t>& levels,
                               std::vector<std::size_t>& order);

// Levels in which X9's removed characters take the level of the character before them, the
// first ones the paragraph's.
void FillRemovedLevels(std::uint8_t paragraph, std::vector<std::uint8_t>& levels);

} // namespace kvd::bidi

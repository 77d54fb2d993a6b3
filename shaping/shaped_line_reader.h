#pragma once
// Shaped Unicode read back: a line in visual order with letters in their presentation forms
// (as ShapedLineWriter writes it, or as other shapers do) becomes editable text in logical
// order. Forms become their letters and ligatures their letters; the line is put back from
// visual order and mirrored characters back; a non-joiner goes back where the forms show that
// two letters that join were kept apart. U+FEFF, the filler some shapers put after a ligature,
// is dropped.

#include "bidi/display_order.h"
#include "shaping/neutral_level_search.h"
#include "shaping/shaped_line_writer.h"

#include <string>
#include <string_view>
#include <vector>

namespace kvd::shaping {

class ShapedLineReader {
public:
    // Appends the logical text of one line (no line end) to logical. False when the line is
    // one shaping could have written but no reading found shapes back to it: the first reading
    // is appended then, and its Latin words, numbers or neutrals may stand in another order
    // than they were written. A line shaping never writes (fillers, non-joiners, characters
    // the code set lacks) has its first reading appended and gives true.
    bool Append(std::u32string_view visual, std::u32string& logical);

private:
    struct Letter {
        char32_t character;
        std::uint8_t joins; // what its form shows of its joins; bits of shaped_line_reader.cpp
    };

    // read_ from letters_ shown by visualLevels_.
    void ReadWithLevels();
    void Join(std::u32string& logical) const;
    // Reads with visualLevels_ into candidate_; true when shaping it again gives visual.
    bool TryLevels(std::u32string_view visual);
    // Where the readings failed: searches the levels the neutrals can have, candidate_ the
    // reading found.
    bool SearchLevels(std::u32string_view visual);

    kvd::bidi::LevelResolver resolver_;
    ShapedLineWriter writer_;
    std::vector<Letter> letters_; // visual order, ligatures split
    std::vector<Letter> read_;    // reading order
    std::u32string text_;         // letters_' characters
    std::u32string readText_;     // read_'s characters
    std::u32string candidate_;
    std::u32string shapedAgain_;
    std::vector<std::size_t> order_; // read_[k] is letters_[order_[k]]
    std::vector<std::uint8_t> visualLevels_;
    std::vector<std::uint8_t> readLevels_;
    // What the search of levels may read back: it grows with each line by kCreditPerCharacter a
    // character, up to kMostCredit, so that a text of many lines hard to read costs in
    // proportion to its length and one hard line among easy ones may take longer.
    static constexpr std::size_t kCreditPerCharacter = 64;
    static constexpr std::size_t kMostCredit = std::size_t{1} << 23;
    std::size_t credit_ = std::size_t{1} << 23;
    std::vector<std::uint8_t> firstLevels_;    // those of the line's own reading
    std::vector<std::uint8_t> reversedLevels_; // those of the line reversed
    NeutralLevelSearch search_;
};

} // namespace kvd::shaping

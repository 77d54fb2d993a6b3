#pragma once
// The levels of a shaped line found again, for reading it back: in a right-to-left paragraph
// the level of a letter or a number follows from its class, and only the neutrals beside a
// left-to-right letter or a number are open. Right-to-left letters stay at the paragraph's
// level whatever stands around them, so the line falls into stretches between them, each
// nearly on its own: only a bracket pair across them ties two together. Each stretch's open
// neutrals are tried at both levels, those of the line's own reading first, until the stretch
// read back resolves to the levels it was read with.

#include "bidi/paragraph_levels.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kvd::shaping {

class NeutralLevelSearch {
public:
    // text: a line in visual order, guess: the levels it resolves to as it stands. levels gets
    // levels under which the line, read back, resolves to them again where they were found.
    void Find(std::u32string_view text, const std::vector<std::uint8_t>& guess,
              std::vector<std::uint8_t>& levels);

private:
    struct Stretch {
        std::size_t first, end;       // in the text, right-to-left letters around it left out
        std::size_t firstRun, endRun; // into runs_
    };

    void FindOpenRuns();
    void FindStretches();
    void SearchStretch(const Stretch& stretch, bool wholeLine);
    // units_ for the stretch: each run, or each gap between two letters or numbers with its
    // runs at the level that joins them.
    void MakeUnits(const Stretch& stretch, bool byGap);
    // Levels for the stretch's runs, by flipping units_ from the levels they have, that read
    // back; false, with the runs as they were, when
    // none is found within the tries.
    bool Search(const Stretch& stretch, bool wholeLine);
    // The stretch read back within its window resolves to the levels it was read with.
    bool ReadsBack(const Stretch& stretch, std::size_t from, std::size_t to);
    void SetRunLevels(const Stretch& stretch);
    // The next runs to put at the other level, fewest first; false when all were tried.
    bool NextFlips(std::size_t count);

    std::u32string_view text_;
    std::vector<std::uint8_t>* levels_ = nullptr;
    kvd::bidi::LevelResolver resolver_;
    std::vector<std::pair<std::size_t, std::size_t>> runs_; // open neutrals, [first, end)
    std::vector<std::uint8_t> runLevels_;                   // tried now, by run
    std::vector<std::uint8_t> startLevels_;                 // the stretch's runs before the search
    std::vector<Stretch> stretches_;
    std::vector<std::pair<std::size_t, std::size_t>> units_; // runs put at one level, [first, end)
    std::vector<std::size_t> flipped_;
    std::vector<std::uint8_t> windowLevels_;
    std::vector<std::size_t> order_;
    std::u32string read_;
    std::vector<std::uint8_t> readLevels_;
};

} // namespace kvd::shaping

#pragma once
// The levels of a shaped line found again, for reading it back: in a right-to-left paragraph
// the level of a letter or a number follows from its class, and only the neutrals beside a
// left-to-right letter or a number are open. Right-to-left letters stay at the paragraph's
// level whatever stands around them, so the line falls into stretches between them that
// resolve on their own, but for bracket pairs across them. The whole line is read back with
// the levels found so far; each stretch that does not resolve to its levels is searched again,
// read back with the letters around it and the brackets the whole line pairs with its own
// (those still open where it begins, closing brackets for its own that a later one closes).
// Its open neutrals are tried at both levels, those it has first, and fewest changed first.
// A stretch that finds none is joined with those its brackets pair with; where sweeps do not
// settle the line, the stretches are chosen again in reading order with a guess about their
// open brackets, going back where a later one breaks a guess (neutral_level_backtracking.cpp).

#include "bidi/paragraph_levels.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kvd::shaping {

class NeutralLevelSearch {
public:
    // text: a line in visual order, guess: the levels it resolves to as it stands. levels gets
    // levels under which the line, read back, resolves to them again where they were found.
    // The tries read back at most credit characters, and what they read is taken from it.
    void Find(std::u32string_view text, const std::vector<std::uint8_t>& guess,
              std::vector<std::uint8_t>& levels, std::size_t& credit);

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    struct Stretch {
        std::size_t first, end;       // in the text, right-to-left letters around it left out
        std::size_t firstRun, endRun; // into runs_
    };

    struct Opener {
        char32_t character;
        std::size_t stretch; // where it stands; none outside the stretches
        bool closed;
    };

    // An opening bracket on the stack of the pairing, with what the choice of its stretch
    // took of it.
    struct OpenBracket {
        enum Guess : std::uint8_t { kEither, kClosedLater, kNeverClosed };
        char32_t character;
        Guess guess;
    };
    struct Choice {
        std::vector<std::uint8_t> runLevels; // the stretch's runs
        std::vector<OpenBracket> open;       // after it
    };
    // What a choice does to each bracket open before the stretch that it reaches.
    enum class Fate : std::uint8_t { kKept, kClosed, kPassedOver };
    struct ReachingChoice {
        Choice choice;           // open: those reached that it keeps, guessed either way
        std::vector<Fate> fates; // by bracket reached
    };
    struct Choosing {
        std::size_t segment;
        std::vector<OpenBracket> open; // before it
        std::vector<Choice> choices;
        std::size_t next; // the choice to take next
    };
    // A stretch, or what lies between two: fixed_[first, end).
    struct Segment {
        std::size_t stretch; // kNone between two
        std::size_t first, end;
    };

    void FindOpenRuns();
    void FindStretches();
    void SetRunLevels(const Stretch& stretch);
    bool SearchStretch(std::size_t stretch);
    // Tries levels for the stretch until accept() takes them; with anyTries, as many as the
    // line's work allows.
    bool SearchStretch(std::size_t stretch, const std::function<bool()>& accept, bool anyTries);
    // Makes one stretch of each marked by joinNext_ and the one after it.
    void JoinStretches();
    // units_ for the stretch: each run, or each gap between two letters or numbers with its
    // runs at the level that joins them.
    void MakeUnits(const Stretch& stretch, bool byGap);
    // Levels for the stretch's runs, by flipping units_ from the levels they have, that read
    // back; false, with the runs as they were, when none is found within the tries.
    bool Search(std::size_t stretch, const std::function<bool()>& accept, bool anyTries);
    std::pair<std::size_t, std::size_t> WindowOf(std::size_t stretch) const;
    // Reads [from, to) of the text back with the levels found, between before and after:
    // readLevels_[before.size() + k] is what the character order_[k] of the window resolves to.
    void ReadBack(std::size_t from, std::size_t to, std::u32string_view before,
                  std::u32string_view after);
    // read_ gets before and the window read back; ResolveRead resolves read_ into readLevels_.
    void ReadWindow(std::size_t from, std::size_t to, std::u32string_view before);
    void ResolveRead();
    // The stretch's characters in the window read back resolve to the levels they were read
    // with, skip characters standing before the window.
    bool ResolvesAsRead(std::size_t stretch, std::size_t from, std::size_t skip) const;
    // The stretch read back within the window resolves to the levels it was read with.
    bool ReadsBack(std::size_t stretch, std::size_t from, std::size_t to);
    // Reads the whole line back; wrong_ marks the stretches that do not resolve to their
    // levels, and their bracket contexts are found again. False when none.
    bool FindWrongStretches();
    void FindBracketContexts();
    // The stretch that holds a character met in reading order, kNone for none: reading order
    // meets the stretches from the last to the first; candidate starts at stretches_.size()
    // and follows.
    std::size_t StretchMetAt(std::size_t at, std::size_t& candidate) const;
    // The last resort (neutral_level_backtracking.cpp).
    void Backtrack();
    void FindSegments();
    void FindChoices(Choosing& choosing);
    // Levels for the stretch that read back after the brackets open before it, whatever was
    // guessed of them, each with the brackets open after it and what it did to those before;
    // one for each of those.
    void FindChoices(std::size_t stretch, std::u32string_view openBefore,
                     std::vector<ReachingChoice>& choices);
    // Of the brackets open before the stretch, how many from the outermost it cannot close.
    std::size_t ReachedFrom(const Stretch& stretch, const std::vector<OpenBracket>& open) const;
    // Pairs a bracket of reading order with the stack; false where a guess breaks.
    static bool Pair(char32_t c, std::vector<OpenBracket>& open);
    static bool SameOpen(const std::vector<OpenBracket>& one,
                         const std::vector<OpenBracket>& other);
    // What the rest of the line is read on: the segment reached and the brackets open there,
    // with their guesses.
    static std::u32string FutureKey(std::size_t segment, const std::vector<OpenBracket>& open);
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
    std::vector<bool> wrong_;                 // by stretch
    std::vector<bool> joinNext_;              // by stretch
    std::vector<std::size_t> tiedFirst_;      // by stretch: the first and last stretch that
    std::vector<std::size_t> tiedLast_;       // a bracket pair ties it to
    std::vector<std::u32string> openBefore_;  // by stretch, outermost first
    std::vector<std::u32string> closedAfter_; // by stretch, innermost first
    std::vector<Opener> openers_;
    std::vector<std::size_t> open_;     // into openers_, a stack
    std::vector<std::size_t> leftOpen_; // into openers_: open where their stretch ends
    std::vector<Segment> segments_;     // the line in reading order
    std::u32string fixed_;              // what lies between the stretches, in reading order
    // Choices of the last resort, by segment and the brackets open before it that it reaches.
    std::unordered_map<std::u32string, std::vector<ReachingChoice>> choicesFound_;
    std::size_t work_ = 0; // characters read back in tries
    std::size_t mostWork_ = 0;
};

} // namespace kvd::shaping

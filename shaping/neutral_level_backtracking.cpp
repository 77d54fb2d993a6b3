// The last resort of NeutralLevelSearch: where the sweeps leave stretches that do not read
// back, the stretches are chosen again one after the other in reading order, each from the
// levels under which it reads back with the brackets open before it, on each guess of which of
// its own opening brackets a later one closes; a later stretch or bracket that breaks a guess
// sends the choice back to the one before. A stretch's choices are kept for the brackets it can
// reach, and a rest of the line that did not read back for the brackets left open before it,
// so that other choices before it that come to the same are not followed again. The work is
// bounded in proportion to the line.

#include "shaping/neutral_level_search.h"

#include "bidi/character_properties.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace kvd::shaping {
namespace {

// Levels kept for one stretch, and its own opening brackets left open that are guessed about.
constexpr std::size_t kMostChoices = 32;
constexpr std::size_t kMostGuessed = 4;
// Once a stretch has a choice, the tries go on only so far without finding another, so that
// one stretch does not spend the work of the line.
constexpr std::size_t kTriesAfterAChoice = 4096;

bool IsBracketOpening(char32_t c) {
    return kvd::bidi::ClassOf(c) == kvd::bidi::BidiClass::kON &&
           kvd::bidi::BracketOf(c) == kvd::bidi::BracketType::kOpen;
}

bool IsBracketClosing(char32_t c) {
    return kvd::bidi::ClassOf(c) == kvd::bidi::BidiClass::kON &&
           kvd::bidi::BracketOf(c) == kvd::bidi::BracketType::kClose;
}

} // namespace

bool NeutralLevelSearch::Pair(char32_t c, std::vector<OpenBracket>& open) {
    if (IsBracketOpening(c)) {
        if (open.size() == kvd::bidi::kMostOpenBrackets) {
            return false; // the pairing ends there: not followed
        }
        open.push_back({c, OpenBracket::kEither});
    } else if (IsBracketClosing(c)) {
        for (std::size_t o = open.size(); o-- > 0;) {
            if (kvd::bidi::MirrorOf(open[o].character) == c) {
                // The one it closes must be one that is closed, those it passes over not.
                if (open[o].guess == OpenBracket::kNeverClosed) {
                    return false;
                }
                for (std::size_t p = o + 1; p < open.size(); ++p) {
                    if (open[p].guess == OpenBracket::kClosedLater) {
                        return false;
                    }
                }
                open.resize(o);
                break;
            }
        }
    }
    return true;
}

bool NeutralLevelSearch::SameOpen(const std::vector<OpenBracket>& one,
                                  const std::vector<OpenBracket>& other) {
    return std::equal(one.begin(), one.end(), other.begin(), other.end(),
                      [](const OpenBracket& a, const OpenBracket& b) {
                          return a.character == b.character && a.guess == b.guess;
                      });
}

std::u32string NeutralLevelSearch::FutureKey(std::size_t segment,
                                             const std::vector<OpenBracket>& open) {
    std::u32string key(1, static_cast<char32_t>(segment));
    for (const OpenBracket& bracket : open) {
        key += bracket.character;
        key += static_cast<char32_t>(bracket.guess);
    }
    return key;
}

void NeutralLevelSearch::FindSegments() {
    // The whole line read back with the levels found: each stretch is one stretch of reading
    // order, and what lies between them reads the same whatever their levels.
    ReadWindow(0, text_.size(), {});
    segments_.clear();
    fixed_.clear();
    std::size_t candidate = stretches_.size();
    for (std::size_t k = 0; k < order_.size(); ++k) {
        const std::size_t at = order_[k];
        const std::size_t s = StretchMetAt(at, candidate);
        if (s != kNone) {
            if (segments_.empty() || segments_.back().stretch != s) {
                segments_.push_back({s, 0, 0});
            }
            continue;
        }
        if (segments_.empty() || segments_.back().stretch != kNone) {
            segments_.push_back({kNone, fixed_.size(), fixed_.size()});
        }
        fixed_ += read_[k];
        segments_.back().end = fixed_.size();
    }
}

std::size_t NeutralLevelSearch::ReachedFrom(const Stretch& stretch,
                                            const std::vector<OpenBracket>& open) const {
    // Each of its brackets may close, the deepest first: a closing bracket takes the topmost
    // of its kind and all above it, so taking the deepest first reaches deepest.
    std::u32string kinds; // the opening bracket of each kind, as often as the stretch has one
    for (std::size_t i = stretch.first; i < stretch.end; ++i) {
        if (IsBracketOpening(text_[i])) {
            kinds += text_[i];
        } else if (IsBracketClosing(text_[i])) {
            kinds += kvd::bidi::MirrorOf(text_[i]);
        }
    }
    if (open.size() + kinds.size() >= kvd::bidi::kMostOpenBrackets) {
        return 0; // the pairing may end in it, which depends on all that is open
    }
    std::size_t reached = open.size();
    while (!kinds.empty()) {
        std::size_t deepest = reached, kind = kinds.size();
        for (std::size_t k = 0; k < kinds.size(); ++k) {
            std::size_t o = reached;
            while (o > 0 && open[o - 1].character != kinds[k]) {
                --o;
            }
            if (o > 0 && o - 1 < deepest) {
                deepest = o - 1;
                kind = k;
            }
        }
        if (kind == kinds.size()) {
            break;
        }
        reached = deepest;
        kinds.erase(kind, 1);
    }
    return reached;
}

void NeutralLevelSearch::FindChoices(Choosing& choosing) {
    // The choices depend only on the brackets open before it that it can reach, and on what
    // was guessed of those only through what it does to them: the choices found for the same
    // brackets after other choices of the stretches before are taken again.
    const std::size_t index = segments_[choosing.segment].stretch;
    const std::size_t kept = ReachedFrom(stretches_[index], choosing.open);
    std::u32string key(1, static_cast<char32_t>(choosing.segment));
    for (std::size_t o = kept; o < choosing.open.size(); ++o) {
        key += choosing.open[o].character;
    }
    const auto [found, first] = choicesFound_.try_emplace(key);
    if (first) {
        FindChoices(index, std::u32string_view(key).substr(1), found->second);
    }
    choosing.choices.clear();
    for (const ReachingChoice& reaching : found->second) {
        bool holds = true;
        for (std::size_t r = 0; holds && r < reaching.fates.size(); ++r) {
            const OpenBracket::Guess guess = choosing.open[kept + r].guess;
            holds = !(reaching.fates[r] == Fate::kClosed && guess == OpenBracket::kNeverClosed) &&
                    !(reaching.fates[r] == Fate::kPassedOver && guess == OpenBracket::kClosedLater);
        }
        if (!holds) {
            continue;
        }
        Choice choice = reaching.choice;
        // Those it keeps keep their guesses.
        const std::size_t keeps = static_cast<std::size_t>(
            std::count(reaching.fates.begin(), reaching.fates.end(), Fate::kKept));
        std::copy(choosing.open.begin() + static_cast<std::ptrdiff_t>(kept),
                  choosing.open.begin() + static_cast<std::ptrdiff_t>(kept + keeps),
                  choice.open.begin());
        choice.open.insert(choice.open.begin(), choosing.open.begin(),
                           choosing.open.begin() + static_cast<std::ptrdiff_t>(kept));
        if (std::none_of(choosing.choices.begin(), choosing.choices.end(),
                         [&](const Choice& other) { return SameOpen(other.open, choice.open); })) {
            choosing.choices.push_back(std::move(choice));
        }
    }
}

void NeutralLevelSearch::FindChoices(std::size_t index, std::u32string_view before,
                                     std::vector<ReachingChoice>& choices) {
    const Stretch& stretch = stretches_[index];
    const auto [from, to] = WindowOf(index);
    std::vector<OpenBracket> openBefore;
    for (const char32_t c : before) {
        openBefore.push_back({c, OpenBracket::kEither});
    }
    std::size_t sinceLast = 0; // tries since the last choice found
    std::vector<Fate> fates;
    SearchStretch(
        index,
        [&, from = from, to = to] {
            if (!choices.empty() && ++sinceLast > kTriesAfterAChoice) {
                return true;
            }
            ReadWindow(from, to, before);
            // Its brackets paired after those open before it.
            std::vector<OpenBracket> open = openBefore;
            fates.assign(before.size(), Fate::kKept);
            std::size_t own = open.size(); // those above are its own
            for (std::size_t k = before.size(); k < read_.size(); ++k) {
                if (!Pair(read_[k], open)) {
                    return false;
                }
                // Those below own are still those open before it.
                for (std::size_t o = open.size(); o < own; ++o) {
                    fates[o] = o == open.size() ? Fate::kClosed : Fate::kPassedOver;
                }
                own = std::min(own, open.size());
            }
            std::vector<std::size_t> guessed; // its own left open, innermost first
            for (std::size_t o = open.size(); o-- > own;) {
                guessed.push_back(o);
            }
            if (guessed.size() > kMostGuessed) {
                guessed.resize(kMostGuessed);
            }
            const std::size_t read = read_.size();
            for (std::size_t guess = 0; guess < (std::size_t{1} << guessed.size()); ++guess) {
                read_.resize(read);
                for (std::size_t g = 0; g < guessed.size(); ++g) {
                    open[guessed[g]].guess = (guess >> g & 1) != 0 ? OpenBracket::kClosedLater
                                                                   : OpenBracket::kNeverClosed;
                    if ((guess >> g & 1) != 0) {
                        read_ += kvd::bidi::MirrorOf(open[guessed[g]].character);
                    }
                }
                ResolveRead();
                if (ResolvesAsRead(index, from, before.size()) &&
                    std::none_of(choices.begin(), choices.end(), [&](const ReachingChoice& other) {
                        return other.fates == fates && SameOpen(other.choice.open, open);
                    })) {
                    ReachingChoice reaching;
                    reaching.choice.runLevels.assign(
                        runLevels_.begin() + static_cast<std::ptrdiff_t>(stretch.firstRun),
                        runLevels_.begin() + static_cast<std::ptrdiff_t>(stretch.endRun));
                    reaching.choice.open = open;
                    reaching.fates = fates;
                    choices.push_back(std::move(reaching));
                    sinceLast = 0;
                }
            }
            return choices.size() >= kMostChoices;
        },
        true);
}

void NeutralLevelSearch::Backtrack() {
    FindStretches(); // as they were before any joining
    FindSegments();
    choicesFound_.clear();
    std::vector<Choosing> chosen;
    std::vector<OpenBracket> open;
    std::size_t segment = 0;
    // Where the rest of the line was found not to read back: it is not tried again on another
    // choice of the stretches before that leaves the same brackets open.
    std::unordered_set<std::u32string> failed;
    while (work_ <= mostWork_) {
        bool holds = true;
        for (; holds && segment < segments_.size() && segments_[segment].stretch == kNone;
             ++segment) {
            for (std::size_t k = segments_[segment].first; holds && k < segments_[segment].end;
                 ++k) {
                holds = Pair(fixed_[k], open);
            }
        }
        if (holds && segment == segments_.size()) {
            if (std::none_of(open.begin(), open.end(), [](const OpenBracket& bracket) {
                    return bracket.guess == OpenBracket::kClosedLater;
                })) {
                for (const Choosing& choosing : chosen) {
                    const std::size_t index = segments_[choosing.segment].stretch;
                    const std::vector<std::uint8_t>& levels =
                        choosing.choices[choosing.next - 1].runLevels;
                    std::copy(levels.begin(), levels.end(),
                              runLevels_.begin() +
                                  static_cast<std::ptrdiff_t>(stretches_[index].firstRun));
                    SetRunLevels(stretches_[index]);
                }
                return;
            }
            holds = false;
        }
        if (holds && !failed.contains(FutureKey(segment, open))) {
            chosen.push_back({segment, open, {}, 0});
            FindChoices(chosen.back());
        }
        // The next choice of the last stretch that has one left.
        while (!chosen.empty() && chosen.back().next == chosen.back().choices.size()) {
            failed.insert(FutureKey(chosen.back().segment, chosen.back().open));
            chosen.pop_back();
        }
        if (chosen.empty()) {
            return;
        }
        Choosing& last = chosen.back();
        open = last.choices[last.next++].open;
        segment = last.segment + 1;
    }
}

} // namespace kvd::shaping

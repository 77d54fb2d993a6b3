#include "shaping/neutral_level_search.h"

#include "bidi/character_properties.h"
#include "bidi/display_order.h"

#include <algorithm>
#include <functional>

namespace kvd::shaping {
namespace {

using kvd::bidi::BidiClass;

// Sweeps over the stretches that the whole line read back shows wrong: a stretch that changed
// can change the bracket pairs of another.
constexpr int kMostSweeps = 8;
// The sweeps take at most this share of the work of the line; the last resort, which finds
// what they leave, has the rest.
constexpr std::size_t kSweepsShare = 8;
// Stretches are joined only up to this length, so that the tries stay in proportion to the line.
constexpr std::size_t kLongestJoined = 1024;
// Tries a stretch in a sweep: at most kMostTries, and fewer where its window is long; the last
// resort may spend on one stretch what is left of the credit.
constexpr std::size_t kMostTries = 256;
constexpr std::size_t kFewestTries = 16;
constexpr std::size_t kMostWork = std::size_t{1} << 22;

bool IsRightToLeft(BidiClass type) {
    return type == BidiClass::kR || type == BidiClass::kAL;
}

bool IsLeftToRightOrNumber(BidiClass type) {
    return type == BidiClass::kL || type == BidiClass::kEN || type == BidiClass::kAN;
}

bool FollowsTheCharacterBefore(BidiClass type) {
    return type == BidiClass::kNSM || type == BidiClass::kBN;
}

bool IsBracket(char32_t c) {
    return kvd::bidi::BracketOf(c) != kvd::bidi::BracketType::kNone;
}

// Brackets, and number separators and terminators (beside a number they may become part of
// it, unlike the spaces around them), are runs of their own.
bool StandsAlone(char32_t c) {
    const BidiClass type = kvd::bidi::ClassOf(c);
    return IsBracket(c) || type == BidiClass::kES || type == BidiClass::kCS ||
           type == BidiClass::kET;
}

} // namespace

void NeutralLevelSearch::Find(std::u32string_view text, const std::vector<std::uint8_t>& guess,
                              std::vector<std::uint8_t>& levels, std::size_t& credit) {
    text_ = text;
    levels_ = &levels;
    work_ = 0;
    mostWork_ = credit;
    struct Spend {
        std::size_t& credit;
        const std::size_t& work;
        ~Spend() { credit -= std::min(credit, work); }
    } spend{credit, work_};
    FindOpenRuns();
    if (runs_.empty()) {
        return;
    }
    runLevels_.clear();
    for (const auto& run : runs_) {
        runLevels_.push_back(guess[run.first] == 2 ? 2 : 1);
    }
    FindStretches();
    for (const Stretch& stretch : stretches_) {
        SetRunLevels(stretch);
    }
    for (int sweep = 0; FindWrongStretches(); ++sweep) {
        if (sweep == kMostSweeps || work_ > mostWork_ / kSweepsShare) {
            Backtrack();
            return;
        }
        // A stretch that finds no levels may be tied to others by brackets: from the next
        // sweep it is searched as one with its neighbours and the stretches its brackets pair
        // with.
        joinNext_.assign(stretches_.size(), false);
        bool join = false;
        for (std::size_t s = 0; s < stretches_.size(); ++s) {
            if (wrong_[s] && !SearchStretch(s)) {
                const std::size_t first = std::min(tiedFirst_[s], s == 0 ? s : s - 1);
                const std::size_t last =
                    std::max(tiedLast_[s], std::min(s + 1, stretches_.size() - 1));
                if (first < last &&
                    stretches_[last].end - stretches_[first].first <= kLongestJoined) {
                    std::fill(joinNext_.begin() + static_cast<std::ptrdiff_t>(first),
                              joinNext_.begin() + static_cast<std::ptrdiff_t>(last), true);
                    join = true;
                }
            }
        }
        if (join) {
            JoinStretches();
        }
    }
}

void NeutralLevelSearch::JoinStretches() {
    std::size_t kept = 0;
    for (std::size_t s = 0; s < stretches_.size(); ++s) {
        if (s > 0 && joinNext_[s - 1]) {
            stretches_[kept - 1].end = stretches_[s].end;
            stretches_[kept - 1].endRun = stretches_[s].endRun;
        } else {
            stretches_[kept++] = stretches_[s];
        }
    }
    stretches_.resize(kept);
}

bool NeutralLevelSearch::SearchStretch(std::size_t stretch, const std::function<bool()>& accept,
                                       bool anyTries) {
    // First each run on its own, from the levels of the line's own reading (right where a
    // bracket pair took a level of its own); then the neutrals between two letters or numbers
    // together, all at one level, from the level that would join the two into one run; then
    // each run again from there; last each run from the paragraph's level, where none joins.
    const Stretch& at = stretches_[stretch];
    MakeUnits(at, false);
    if (Search(stretch, accept, false)) {
        return true;
    }
    MakeUnits(at, true);
    if (Search(stretch, accept, false)) {
        return true;
    }
    MakeUnits(at, false);
    if (Search(stretch, accept, false)) {
        return true;
    }
    std::fill(runLevels_.begin() + static_cast<std::ptrdiff_t>(at.firstRun),
              runLevels_.begin() + static_cast<std::ptrdiff_t>(at.endRun), 1);
    return Search(stretch, accept, anyTries);
}

bool NeutralLevelSearch::SearchStretch(std::size_t stretch) {
    const auto [from, to] = WindowOf(stretch);
    return SearchStretch(
        stretch, [&, from = from, to = to] { return ReadsBack(stretch, from, to); }, false);
}

void NeutralLevelSearch::MakeUnits(const Stretch& stretch, bool byGap) {
    units_.clear();
    if (!byGap) {
        for (std::size_t r = stretch.firstRun; r < stretch.endRun; ++r) {
            units_.emplace_back(r, r + 1);
        }
        return;
    }
    const auto onlyNeutralsBetween = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) {
            const BidiClass type = kvd::bidi::ClassOf(text_[i]);
            if (IsLeftToRightOrNumber(type) || IsRightToLeft(type)) {
                return false;
            }
        }
        return true;
    };
    const auto joinsAt = [&](std::size_t i, bool after) {
        while (after ? i < text_.size() : i > 0) {
            const BidiClass type = kvd::bidi::ClassOf(text_[after ? i++ : --i]);
            if (!FollowsTheCharacterBefore(type)) {
                return IsLeftToRightOrNumber(type);
            }
        }
        return false;
    };
    for (std::size_t r = stretch.firstRun; r < stretch.endRun;) {
        std::size_t end = r + 1;
        while (end < stretch.endRun &&
               onlyNeutralsBetween(runs_[end - 1].second, runs_[end].first)) {
            ++end;
        }
        const std::uint8_t level =
            joinsAt(runs_[r].first, false) && joinsAt(runs_[end - 1].second, true) ? 2 : 1;
        for (std::size_t k = r; k < end; ++k) {
            runLevels_[k] = level;
        }
        units_.emplace_back(r, end);
        r = end;
    }
}

void NeutralLevelSearch::FindOpenRuns() {
    std::vector<std::uint8_t>& levels = *levels_;
    runs_.clear();
    levels.assign(text_.size(), 1);
    for (std::size_t i = 0; i < text_.size();) {
        const BidiClass type = kvd::bidi::ClassOf(text_[i]);
        if (IsLeftToRightOrNumber(type)) {
            levels[i++] = 2;
            continue;
        }
        if (IsRightToLeft(type) || FollowsTheCharacterBefore(type)) {
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        while (!StandsAlone(text_[i]) && end < text_.size() && !StandsAlone(text_[end])) {
            const BidiClass next = kvd::bidi::ClassOf(text_[end]);
            if (IsLeftToRightOrNumber(next) || IsRightToLeft(next) ||
                FollowsTheCharacterBefore(next)) {
                break;
            }
            ++end;
        }
        runs_.emplace_back(i, end);
        i = end;
    }
    for (std::size_t i = 1; i < text_.size(); ++i) {
        if (FollowsTheCharacterBefore(kvd::bidi::ClassOf(text_[i]))) {
            levels[i] = levels[i - 1];
        }
    }
    // Between right-to-left letters (or the line's ends), marks passed over, neutrals are
    // right-to-left: only those beside a left-to-right letter or a number are open.
    const auto besideLeftToRight = [&](std::size_t i, bool after) {
        while (after ? i < text_.size() : i > 0) {
            const BidiClass type = kvd::bidi::ClassOf(text_[after ? i++ : --i]);
            if (IsLeftToRightOrNumber(type)) {
                return true;
            }
            if (IsRightToLeft(type)) {
                return false;
            }
        }
        return false;
    };
    std::erase_if(runs_, [&](const std::pair<std::size_t, std::size_t>& run) {
        return !besideLeftToRight(run.first, false) && !besideLeftToRight(run.second, true);
    });
}

void NeutralLevelSearch::FindStretches() {
    stretches_.clear();
    const auto isRightToLeftAt = [&](std::size_t i) {
        return IsRightToLeft(kvd::bidi::ClassOf(text_[i]));
    };
    for (std::size_t r = 0; r < runs_.size();) {
        Stretch stretch{runs_[r].first, runs_[r].second, r, r};
        while (stretch.first > 0 && !isRightToLeftAt(stretch.first - 1)) {
            --stretch.first;
        }
        // Marks after the letter before are that letter's: reading order puts them after it,
        // outside the stretch.
        while (stretch.first > 0 &&
               FollowsTheCharacterBefore(kvd::bidi::ClassOf(text_[stretch.first]))) {
            ++stretch.first;
        }
        while (stretch.end < text_.size() && !isRightToLeftAt(stretch.end)) {
            ++stretch.end;
        }
        while (stretch.endRun < runs_.size() && runs_[stretch.endRun].first < stretch.end) {
            ++stretch.endRun;
        }
        stretches_.push_back(stretch);
        r = stretch.endRun;
    }
}

std::pair<std::size_t, std::size_t> NeutralLevelSearch::WindowOf(std::size_t index) const {
    // The letters around it, with the marks of the one before.
    const Stretch& stretch = stretches_[index];
    std::size_t from = stretch.first;
    while (from > 0 && FollowsTheCharacterBefore(kvd::bidi::ClassOf(text_[from - 1]))) {
        --from;
    }
    return {from == 0 ? 0 : from - 1, stretch.end == text_.size() ? text_.size() : stretch.end + 1};
}

bool NeutralLevelSearch::Search(std::size_t index, const std::function<bool()>& accept,
                                bool anyTries) {
    const Stretch& stretch = stretches_[index];
    const auto [from, to] = WindowOf(index);
    const std::size_t tries =
        anyTries ? static_cast<std::size_t>(-1)
                 : std::min(kMostTries, std::max(kFewestTries, kMostWork / (to - from)));
    startLevels_.assign(runLevels_.begin() + static_cast<std::ptrdiff_t>(stretch.firstRun),
                        runLevels_.begin() + static_cast<std::ptrdiff_t>(stretch.endRun));
    flipped_.clear();
    for (std::size_t t = 0; t < tries && work_ <= mostWork_ && (t == 0 || NextFlips(units_.size()));
         ++t) {
        std::copy(startLevels_.begin(), startLevels_.end(),
                  runLevels_.begin() + static_cast<std::ptrdiff_t>(stretch.firstRun));
        for (const std::size_t u : flipped_) {
            for (std::size_t r = units_[u].first; r < units_[u].second; ++r) {
                runLevels_[r] ^= 3; // 1 and 2 swapped
            }
        }
        SetRunLevels(stretch);
        if (accept()) {
            return true;
        }
    }
    std::copy(startLevels_.begin(), startLevels_.end(),
              runLevels_.begin() + static_cast<std::ptrdiff_t>(stretch.firstRun));
    SetRunLevels(stretch);
    return false;
}

void NeutralLevelSearch::SetRunLevels(const Stretch& stretch) {
    std::vector<std::uint8_t>& levels = *levels_;
    for (std::size_t r = stretch.firstRun; r < stretch.endRun; ++r) {
        std::fill(levels.begin() + static_cast<std::ptrdiff_t>(runs_[r].first),
                  levels.begin() + static_cast<std::ptrdiff_t>(runs_[r].second), runLevels_[r]);
    }
    for (std::size_t i = std::max<std::size_t>(stretch.first, 1); i < stretch.end; ++i) {
        if (FollowsTheCharacterBefore(kvd::bidi::ClassOf(text_[i]))) {
            levels[i] = levels[i - 1];
        }
    }
}

void NeutralLevelSearch::ReadWindow(std::size_t from, std::size_t to, std::u32string_view before) {
    const std::vector<std::uint8_t>& levels = *levels_;
    const std::u32string_view window = text_.substr(from, to - from);
    windowLevels_.assign(levels.begin() + static_cast<std::ptrdiff_t>(from),
                         levels.begin() + static_cast<std::ptrdiff_t>(to));
    kvd::bidi::VisualOrder(windowLevels_, order_);
    kvd::bidi::PutMarksAfterTheirLetters(window, windowLevels_, order_);
    read_.assign(before);
    for (const std::size_t i : order_) {
        read_ += kvd::bidi::ShownAtLevel(window[i], windowLevels_[i]);
    }
}

void NeutralLevelSearch::ResolveRead() {
    work_ += read_.size();
    resolver_.Resolve(read_, kvd::bidi::ParagraphDirection::kRightToLeft, readLevels_);
    kvd::bidi::FillRemovedLevels(1, readLevels_);
}

bool NeutralLevelSearch::ResolvesAsRead(std::size_t index, std::size_t from,
                                        std::size_t skip) const {
    const Stretch& stretch = stretches_[index];
    for (std::size_t k = 0; k < order_.size(); ++k) {
        const std::size_t at = from + order_[k];
        if (at >= stretch.first && at < stretch.end &&
            readLevels_[skip + k] != windowLevels_[order_[k]]) {
            return false;
        }
    }
    return true;
}

void NeutralLevelSearch::ReadBack(std::size_t from, std::size_t to, std::u32string_view before,
                                  std::u32string_view after) {
    ReadWindow(from, to, before);
    read_ += after;
    ResolveRead();
}

bool NeutralLevelSearch::ReadsBack(std::size_t index, std::size_t from, std::size_t to) {
    // The brackets still open where the stretch begins go before it, and closing brackets for
    // those of its own that a later one closes after it: its pairs are then those of the line.
    ReadBack(from, to, openBefore_[index], closedAfter_[index]);
    return ResolvesAsRead(index, from, openBefore_[index].size());
}

bool NeutralLevelSearch::FindWrongStretches() {
    ReadBack(0, text_.size(), {}, {});
    wrong_.assign(stretches_.size(), false);
    bool any = false;
    std::size_t candidate = stretches_.size();
    for (std::size_t k = 0; k < order_.size(); ++k) {
        const std::size_t s = StretchMetAt(order_[k], candidate);
        if (readLevels_[k] != windowLevels_[order_[k]]) {
            if (s != kNone) {
                wrong_[s] = true;
            }
            any = true;
        }
    }
    if (any) {
        FindBracketContexts();
    }
    return any;
}

std::size_t NeutralLevelSearch::StretchMetAt(std::size_t at, std::size_t& candidate) const {
    while (candidate > 0 && stretches_[candidate - 1].first > at) {
        --candidate;
    }
    return candidate > 0 && at < stretches_[candidate - 1].end ? candidate - 1 : kNone;
}

void NeutralLevelSearch::FindBracketContexts() {
    // Pairs the brackets of the whole line read back (read_, order_) as the bidirectional
    // algorithm does, noting at each stretch the brackets open where it begins and, of its own
    // opening brackets still open where it ends, those that a bracket after it closes.
    openBefore_.assign(stretches_.size(), {});
    tiedFirst_.resize(stretches_.size());
    tiedLast_.resize(stretches_.size());
    for (std::size_t s = 0; s < stretches_.size(); ++s) {
        tiedFirst_[s] = tiedLast_[s] = s;
    }
    closedAfter_.assign(stretches_.size(), {});
    openers_.clear();
    open_.clear();
    leftOpen_.clear();
    std::size_t current = kNone;
    std::size_t candidate = stretches_.size(); // stretches are met from the last to the first
    const auto leave = [&] {
        if (current == kNone) {
            return;
        }
        for (std::size_t s = open_.size(); s-- > 0 && openers_[open_[s]].stretch == current;) {
            leftOpen_.push_back(open_[s]);
        }
    };
    bool full = false;
    for (std::size_t k = 0; k < order_.size(); ++k) {
        const std::size_t at = order_[k];
        const std::size_t s = StretchMetAt(at, candidate);
        if (s != current) {
            leave();
            current = s;
            if (s != kNone) {
                for (const std::size_t o : open_) {
                    openBefore_[s] += openers_[o].character;
                }
            }
        }
        const char32_t c = read_[k];
        if (full || kvd::bidi::ClassOf(c) != BidiClass::kON) {
            continue;
        }
        const kvd::bidi::BracketType bracket = kvd::bidi::BracketOf(c);
        if (bracket == kvd::bidi::BracketType::kOpen) {
            full = open_.size() == kvd::bidi::kMostOpenBrackets;
            if (!full) {
                open_.push_back(openers_.size());
                openers_.push_back({c, s, false});
            }
        } else if (bracket == kvd::bidi::BracketType::kClose) {
            for (std::size_t o = open_.size(); o-- > 0;) {
                if (kvd::bidi::MirrorOf(openers_[open_[o]].character) == c) {
                    const std::size_t from = openers_[open_[o]].stretch;
                    openers_[open_[o]].closed = true;
                    if (from != kNone && s != kNone) {
                        tiedFirst_[s] = std::min(tiedFirst_[s], from);
                        tiedLast_[s] = std::max(tiedLast_[s], from);
                        tiedFirst_[from] = std::min(tiedFirst_[from], s);
                        tiedLast_[from] = std::max(tiedLast_[from], s);
                    }
                    open_.resize(o);
                    break;
                }
            }
        }
    }
    leave();
    // Innermost first, so that the closing brackets close them in the same order.
    for (const std::size_t o : leftOpen_) {
        if (openers_[o].closed) {
            closedAfter_[openers_[o].stretch] += kvd::bidi::MirrorOf(openers_[o].character);
        }
    }
}

bool NeutralLevelSearch::NextFlips(std::size_t count) {
    // The next set of as many runs in lexicographic order, or else the first of one more.
    const std::size_t size = flipped_.size();
    for (std::size_t k = size; k-- > 0;) {
        if (flipped_[k] < count - size + k) {
            ++flipped_[k];
            for (std::size_t j = k + 1; j < size; ++j) {
                flipped_[j] = flipped_[j - 1] + 1;
            }
            return true;
        }
    }
    if (size == count) {
        return false;
    }
    flipped_.resize(size + 1);
    for (std::size_t j = 0; j <= size; ++j) {
        flipped_[j] = j;
    }
    return true;
}

} // namespace kvd::shaping

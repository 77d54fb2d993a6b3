#include "shaping/neutral_level_search.h"

#include "bidi/character_properties.h"
#include "bidi/display_order.h"

#include <algorithm>

namespace kvd::shaping {
namespace {

using kvd::bidi::BidiClass;

// A line up to this long is checked whole at every try, so a bracket pair across two
// stretches is seen, and swept again while a later stretch changed what an earlier one needs.
constexpr std::size_t kWholeLineCheck = 4096;
constexpr int kMostSweeps = 4;
// Tries a stretch: at most kMostTries, and fewer where its window is long, so that the work
// stays in proportion to the line.
constexpr std::size_t kMostTries = 4096;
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
                              std::vector<std::uint8_t>& levels) {
    text_ = text;
    levels_ = &levels;
    FindOpenRuns();
    if (runs_.empty()) {
        return;
    }
    runLevels_.clear();
    for (const auto& run : runs_) {
        runLevels_.push_back(guess[run.first] == 2 ? 2 : 1);
    }
    FindStretches();
    const bool wholeLine = text.size() <= kWholeLineCheck;
    for (int sweep = 0; sweep < (wholeLine ? kMostSweeps : 1); ++sweep) {
        for (const Stretch& stretch : stretches_) {
            SearchStretch(stretch, wholeLine);
        }
        if (!wholeLine || ReadsBack({0, text.size(), 0, 0}, 0, text.size())) {
            return;
        }
    }
}

void NeutralLevelSearch::SearchStretch(const Stretch& stretch, bool wholeLine) {
    // First each run on its own, from the levels of the line's own reading (right where a
    // bracket pair took a level of its own); then the neutrals between two letters or numbers
    // together, all at one level, from the level that would join the two into one run; then
    // each run again from there.
    MakeUnits(stretch, false);
    if (Search(stretch, wholeLine)) {
        return;
    }
    MakeUnits(stretch, true);
    if (Search(stretch, wholeLine)) {
        return;
    }
    MakeUnits(stretch, false);
    Search(stretch, wholeLine);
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

bool NeutralLevelSearch::Search(const Stretch& stretch, bool wholeLine) {
    // The window read back: the whole line, or the stretch with the letters around it.
    const std::size_t from = wholeLine || stretch.first == 0 ? 0 : stretch.first - 1;
    const std::size_t to =
        wholeLine || stretch.end == text_.size() ? text_.size() : stretch.end + 1;
    const std::size_t tries = std::min(kMostTries, std::max(kFewestTries, kMostWork / (to - from)));
    startLevels_.assign(runLevels_.begin() + static_cast<std::ptrdiff_t>(stretch.firstRun),
                        runLevels_.begin() + static_cast<std::ptrdiff_t>(stretch.endRun));
    flipped_.clear();
    for (std::size_t t = 0; t < tries && (t == 0 || NextFlips(units_.size())); ++t) {
        std::copy(startLevels_.begin(), startLevels_.end(),
                  runLevels_.begin() + static_cast<std::ptrdiff_t>(stretch.firstRun));
        for (const std::size_t u : flipped_) {
            for (std::size_t r = units_[u].first; r < units_[u].second; ++r) {
                runLevels_[r] ^= 3; // 1 and 2 swapped
            }
        }
        SetRunLevels(stretch);
        if (ReadsBack(stretch, from, to)) {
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

bool NeutralLevelSearch::ReadsBack(const Stretch& stretch, std::size_t from, std::size_t to) {
    const std::vector<std::uint8_t>& levels = *levels_;
    const std::u32string_view window = text_.substr(from, to - from);
    windowLevels_.assign(levels.begin() + static_cast<std::ptrdiff_t>(from),
                         levels.begin() + static_cast<std::ptrdiff_t>(to));
    kvd::bidi::VisualOrder(windowLevels_, order_);
    kvd::bidi::PutMarksAfterTheirLetters(window, windowLevels_, order_);
    read_.clear();
    for (const std::size_t i : order_) {
        read_ += kvd::bidi::ShownAtLevel(window[i], windowLevels_[i]);
    }
    resolver_.Resolve(read_, kvd::bidi::ParagraphDirection::kRightToLeft, readLevels_);
    kvd::bidi::FillRemovedLevels(1, readLevels_);
    for (std::size_t k = 0; k < order_.size(); ++k) {
        const std::size_t at = from + order_[k];
        if (at >= stretch.first && at < stretch.end && readLevels_[k] != windowLevels_[order_[k]]) {
            return false;
        }
    }
    return true;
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

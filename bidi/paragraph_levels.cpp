/*
 * Computes the bidirectional levels of a paragraph by the rules of Unicode's UAX #9 and reorders a
 * line by them. Resolve leaves out the removed characters, then rewrites types_ in place through
 * ResolveWeak, ResolveBrackets and ResolveNeutrals; each relies on what the one before left, so
 * their order is fixed. kept_, types_ and original_ run in parallel, one entry for each character
 * not removed. VisualOrder needs only the finished levels.
 */
#include "bidi/paragraph_levels.h"

#include "bidi/character_properties.h"

#include <algorithm>

namespace kvd::bidi {
namespace {

constexpr auto C(BidiClass value) {
    return static_cast<std::uint8_t>(value);
}

constexpr std::uint8_t kL = C(BidiClass::kL), kR = C(BidiClass::kR), kAL = C(BidiClass::kAL),
                       kEN = C(BidiClass::kEN), kES = C(BidiClass::kES), kET = C(BidiClass::kET),
                       kAN = C(BidiClass::kAN), kCS = C(BidiClass::kCS), kNSM = C(BidiClass::kNSM),
                       kBN = C(BidiClass::kBN), kB = C(BidiClass::kB), kS = C(BidiClass::kS),
                       kWS = C(BidiClass::kWS), kON = C(BidiClass::kON);

bool IsNeutral(std::uint8_t type) {
    return type == kB || type == kS || type == kWS || type == kON;
}

// The strong direction a class counts as for brackets and neutrals (numbers as R); kON for none.
std::uint8_t StrongOf(std::uint8_t type) {
    if (type == kL) {
        return kL;
    }
    return type == kR || type == kEN || type == kAN ? kR : kON;
}

// A given direction decides alone; otherwise the first strong letter does, past digits and signs:
// "12 " before an Arabic letter gives 1. Text without a strong letter, or empty text, gives 0.
std::uint8_t ParagraphLevel(std::u32string_view text, ParagraphDirection direction) {
    if (direction != ParagraphDirection::kAuto) {
        return direction == ParagraphDirection::kRightToLeft ? 1 : 0;
    }
    for (const char32_t c : text) { // P2, P3
        const std::uint8_t type = C(ClassOf(c));
        if (type == kL) {
            return 0;
        }
        if (type == kR || type == kAL) {
            return 1;
        }
    }
    return 0;
}

} // namespace

std::uint8_t LevelResolver::Resolve(std::u32string_view text, ParagraphDirection direction,
                                    std::vector<std::uint8_t>& levels) {
    const std::uint8_t paragraph = ParagraphLevel(text, direction);
    embedding_ = (paragraph & 1) != 0 ? kR : kL;
    levels.assign(text.size(), kRemoved);
    kept_.clear();
    types_.clear();
    classes_.resize(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::uint8_t type = C(ClassOf(text[i]));
        classes_[i] = type;
        // Leaving these out makes the characters around them neighbours for the later rules.
        // kept_[k] leads back to the text: with index 1 of three removed, kept_ is 0, 2.
        if (type != kBN) { // X9
            kept_.push_back(i);
            types_.push_back(type);
        }
    }
    // ResolveWeak overwrites the class of marks, and ResolveBrackets still has to know which were
    // marks.
    original_ = types_;
    ResolveWeak();
    ResolveBrackets(text);
    ResolveNeutrals();
    for (std::size_t k = 0; k < kept_.size(); ++k) { // I1, I2
        const std::uint8_t type = types_[k];
        std::uint8_t level = paragraph;
        // By now every type is kL, kR, kEN or kAN. In paragraph 0 they get 0, 1, 2, 2; in
        // paragraph 1 they get 2, 1, 2, 2.
        if ((paragraph & 1) == 0) {
            level += type == kR ? 1 : (type == kAN || type == kEN ? 2 : 0);
        } else if (type == kL || type == kEN || type == kAN) {
            level += 1;
        }
        levels[kept_[k]] = level;
    }
    // L1: separators, and the whitespace before them and at the line's end, at the paragraph
    // level; removed characters among that whitespace stay removed.
    bool trailing = true;
    // classes_ still holds the classes from before the rules changed them. In paragraph 0, R,
    // blank, tab, R comes here with levels 1, 1, 1, 1 and leaves with 1, 0, 0, 1.
    for (std::size_t i = text.size(); i-- > 0;) {
        const std::uint8_t type = classes_[i];
        if (type == kS || type == kB) {
            levels[i] = paragraph;
            trailing = true;
        } else if (type == kWS && trailing) {
            levels[i] = paragraph;
        } else if (type != kBN) {
            trailing = false;
        }
    }
    return paragraph;
}

void LevelResolver::ResolveWeak() {
    const std::size_t n = types_.size();
    std::uint8_t before = embedding_; // W1: sos for a mark at the start
    for (std::uint8_t& type : types_) {
        if (type == kNSM) {
            type = before;
        }
        before = type;
    }
    std::uint8_t strong = embedding_; // W2, W3
    for (std::uint8_t& type : types_) {
        if (type == kL || type == kR || type == kAL) {
            // strong keeps kAL although the type itself becomes kR below, so a number after an
            // Arabic letter is still recognised: kAL, kEN becomes kR, kAN.
            strong = type;
        } else if (type == kEN && strong == kAL) {
            type = kAN;
        }
        if (type == kAL) {
            type = kR;
        }
    }
    // Only a single separator between two numbers of one kind joins them: "1,2" becomes all kEN,
    // "1,,2" does not. Fewer than three entries give no round.
    for (std::size_t k = 1; k + 1 < n; ++k) { // W4
        const std::uint8_t left = types_[k - 1], right = types_[k + 1];
        if (types_[k] == kES && left == kEN && right == kEN) {
            types_[k] = kEN;
        } else if (types_[k] == kCS && left == right && (left == kEN || left == kAN)) {
            types_[k] = left;
        }
    }
    for (std::size_t k = 0; k < n;) { // W5
        if (types_[k] != kET) {
            ++k;
            continue;
        }
        std::size_t end = k;
        while (end < n && types_[end] == kET) {
            ++end;
        }
        // One kEN on either side turns the whole run: kET, kET, kEN becomes three kEN. A kAN does
        // not.
        if ((k > 0 && types_[k - 1] == kEN) || (end < n && types_[end] == kEN)) {
            std::fill(types_.begin() + static_cast<std::ptrdiff_t>(k),
                      types_.begin() + static_cast<std::ptrdiff_t>(end), kEN);
        }
        k = end;
    }
    strong = embedding_;
    for (std::uint8_t& type : types_) {
        if (type == kES || type == kET || type == kCS) { // W6
            type = kON;
        }
        if (type == kL || type == kR) { // W7
            strong = type;
        } else if (type == kEN && strong == kL) {
            type = kL;
        }
    }
}

void LevelResolver::ResolveBrackets(std::u32string_view text) {
    openers_.clear();
    pairs_.clear();
    for (std::size_t k = 0; k < kept_.size(); ++k) { // BD16
        if (types_[k] != kON) {
            continue;
        }
        const char32_t c = text[kept_[k]];
        const BracketType bracket = BracketOf(c);
        if (bracket == BracketType::kOpen) {
            if (openers_.size() == kMostOpenBrackets) {
                break;
            }
            openers_.push_back(k);
        } else if (bracket == BracketType::kClose) {
            // Searched from the innermost opener outwards. A match also drops the unclosed openers
            // above it: in "([)" the pair is 0 and 2, and "[" stays unpaired.
            for (std::size_t s = openers_.size(); s-- > 0;) {
                if (MirrorOf(text[kept_[openers_[s]]]) == c) {
                    pairs_.emplace_back(openers_[s], k);
                    openers_.resize(s);
                    break;
                }
            }
        }
    }
    // Pairs were found in the order of their closers. Sorted by opener, an outer pair is resolved
    // first, so that an inner one sees its direction when it looks back.
    std::sort(pairs_.begin(), pairs_.end());
    const std::uint8_t opposite = embedding_ == kL ? kR : kL;
    for (const auto& [open, close] : pairs_) {
        bool sameInside = false;
        bool oppositeInside = false;
        for (std::size_t k = open + 1; k < close; ++k) {
            const std::uint8_t strong = StrongOf(types_[k]);
            sameInside = sameInside || strong == embedding_;
            oppositeInside = oppositeInside || strong == opposite;
        }
        std::uint8_t resolved;
        if (sameInside) {
            resolved = embedding_;
        } else if (oppositeInside) {
            // Only the opposite direction stands inside, so the text before decides. In paragraph
            // 0, "(R)" after R gets brackets of type R; after L, or at the start, they become L.
            std::uint8_t context = embedding_; // sos
            for (std::size_t k = open; k-- > 0;) {
                const std::uint8_t strong = StrongOf(types_[k]);
                if (strong != kON) {
                    context = strong;
                    break;
                }
            }
            resolved = context == opposite ? opposite : embedding_;
        } else {
            continue;
        }
        for (const std::size_t bracket : {open, close}) {
            types_[bracket] = resolved;
            // Marks on a bracket took kON from it in W1, so they have to follow it to its new
            // direction.
            for (std::size_t k = bracket + 1; k < kept_.size() && original_[k] == kNSM; ++k) {
                types_[k] = resolved;
            }
        }
    }
}

void LevelResolver::ResolveNeutrals() {
    const std::size_t n = types_.size();
    for (std::size_t k = 0; k < n;) { // N1, N2
        if (!IsNeutral(types_[k])) {
            ++k;
            continue;
        }
        std::size_t end = k;
        while (end < n && IsNeutral(types_[end])) {
            ++end;
        }
        const std::uint8_t before = k == 0 ? embedding_ : StrongOf(types_[k - 1]);
        const std::uint8_t after = end == n ? embedding_ : StrongOf(types_[end]);
        // In paragraph 0 a blank between R and a number becomes R, as the number counts as R;
        // between L and R it takes the paragraph's L.
        const std::uint8_t resolved = before == after ? before : embedding_;
        std::fill(types_.begin() + static_cast<std::ptrdiff_t>(k),
                  types_.begin() + static_cast<std::ptrdiff_t>(end), resolved);
        k = end;
    }
}

void VisualOrder(const std::vector<std::uint8_t>& levels, std::vector<std::size_t>& order) {
    order.clear();
    std::uint8_t highest = 0;
    // kRemoved must be above every real level: left unchanged, it means that no odd level was
    // found and keeps the loop below from running.
    std::uint8_t lowestOdd = kRemoved;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (levels[i] == kRemoved) {
            continue;
        }
        order.push_back(i);
        highest = std::max(highest, levels[i]);
        if ((levels[i] & 1) != 0) {
            lowestOdd = std::min(lowestOdd, levels[i]);
        }
    }
    // Levels 0, 1, 1, 2, 2 show the work: the round for level 2 gives 0, 1, 2, 4, 3, then level 1
    // reverses the last four to 0, 3, 4, 2, 1.
    for (std::uint8_t level = highest; level >= lowestOdd && level != 0; --level) { // L2
        for (std::size_t k = 0; k < order.size();) {
            if (levels[order[k]] < level) {
                ++k;
                continue;
            }
            std::size_t end = k;
            while (end < order.size() && levels[order[end]] >= level) {
                ++end;
            }
            std::reverse(order.begin() + static_cast<std::ptrdiff_t>(k),
                         order.begin() + static_cast<std::ptrdiff_t>(end));
            k = end;
        }
    }
}

} // namespace kvd::bidi

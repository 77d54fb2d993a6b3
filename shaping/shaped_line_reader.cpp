#include "shaping/shaped_line_reader.h"

#include "bidi/character_properties.h"
#include "core/presentation_forms.h"
#include "shaping/letter_presentation_forms.h"

#include <algorithm>
#include <array>

namespace kvd::shaping {
namespace {

// What a form shows of each side of a letter in reading order: joined, or kept apart. A
// letter that shows neither (one written as itself) tells nothing.
constexpr std::uint8_t kJoinsBefore = 1;
constexpr std::uint8_t kJoinsAfter = 2;
constexpr std::uint8_t kApartBefore = 4;
constexpr std::uint8_t kApartAfter = 8;
constexpr char32_t kFiller = 0xFEFF;
constexpr char32_t kZwnj = 0x200C;

// By GlyphForm: isolated, final, initial, medial.
constexpr std::array<std::uint8_t, 4> kFormJoins = {
    kApartBefore | kApartAfter, kJoinsBefore | kApartAfter, kApartBefore | kJoinsAfter,
    kJoinsBefore | kJoinsAfter};

// What a presentation form of one letter shows; 0 when it is none of the letter's forms.
std::uint8_t JoinsOfForm(char32_t form, char16_t letter) {
    for (std::size_t f = 0; f < kFormJoins.size(); ++f) {
        if (LetterPresentationForm(letter, static_cast<GlyphForm>(f)) == form) {
            // A letter that joins only the one before has no side after to show.
            return kvd::bidi::JoinClassOf(letter) == 2 ? kFormJoins[f]
                                                       : kFormJoins[f] & ~kApartAfter;
        }
    }
    return 0;
}

bool IsLamAlef(char32_t c) {
    return c >= 0xFEF5 && c <= 0xFEFC;
}

char32_t Mirrored(char32_t c) {
    const char32_t mirror = kvd::bidi::MirrorOf(c);
    return mirror != 0 ? mirror : c;
}

} // namespace

bool ShapedLineReader::Append(std::u32string_view visual, std::u32string& logical) {
    credit_ = std::min(kMostCredit, credit_ + kCreditPerCharacter * visual.size());
    letters_.clear();
    std::size_t ligatureLam = 0; // after a lam-alef: where its marks go, 0 elsewhere
    // Text that shaping never writes (a letter that has forms written as itself, a non-joiner,
    // a filler, a character the code set lacks; marks stay themselves) is no shaped line of ours:
    // its first reading is the only one.
    bool foreign = false;
    for (const char32_t c : visual) {
        foreign =
            foreign || c == kFiller || c == kZwnj ||
            (!kvd::bidi::IsHeld(c) && !kvd::core::IsPresentationForm(c)) ||
            (c >= 0x0600 && c <= 0x06FF && kvd::bidi::JoinClassOf(c) != kvd::bidi::kTransparent &&
             LetterPresentationForm(static_cast<char16_t>(c), GlyphForm::kBase) != 0);
        if (c == kFiller) {
            continue;
        }
        // A mark shown after lam-alef is the alef's: it goes between the two, where the
        // ordering of marks takes it back to the alef.
        if (ligatureLam != 0 && kvd::bidi::ClassOf(c) == kvd::bidi::BidiClass::kNSM) {
            letters_.insert(letters_.begin() + static_cast<std::ptrdiff_t>(ligatureLam++), {c, 0});
            continue;
        }
        ligatureLam = 0;
        const std::u16string_view parts =
            kvd::core::IsPresentationForm(c) ? kvd::core::PresentationFormParts(c) : u"";
        if (parts.size() == 1) {
            letters_.push_back({parts[0], JoinsOfForm(c, parts[0])});
        } else if (!parts.empty()) {
            // A ligature of a right-to-left run holds its letters right to left. Lam-alef:
            // the isolated ligature's lam is initial, the final one's medial; the alef is
            // joined to the lam and to nothing after it.
            const bool lamAlef = IsLamAlef(c);
            const std::uint8_t lamJoins =
                lamAlef ? std::uint8_t(kJoinsAfter | ((c & 1) == 0 ? kJoinsBefore : kApartBefore))
                        : 0;
            for (std::size_t k = parts.size(); k-- > 0;) {
                letters_.push_back({parts[k], lamAlef && k == 1 ? kJoinsBefore : lamJoins});
            }
            ligatureLam = lamAlef ? letters_.size() - 1 : 0;
        } else {
            letters_.push_back({c, 0});
        }
    }
    text_.clear();
    for (const Letter& letter : letters_) {
        text_ += letter.character;
    }
    // Reading order is the line shown again by the bidirectional algorithm, which gives back
    // most lines. Where the forward conversion of that reading does not give the line again,
    // the levels that conversion gives the reading are tried on the line (a number run then
    // sees the Latin word it followed), and then the levels of the line reversed and mirrored,
    // whose right-to-left runs are in reading order; last, the levels the neutrals can have are
    // searched.
    const std::size_t start = logical.size();
    for (int first = 0; first < 2; ++first) {
        readText_.assign(text_.rbegin(), text_.rend());
        for (char32_t& c : readText_) {
            c = Mirrored(c);
        }
        const std::u32string& leveled = first == 0 ? text_ : readText_;
        resolver_.Resolve(leveled, kvd::bidi::ParagraphDirection::kRightToLeft, visualLevels_);
        kvd::bidi::FillRemovedLevels(1, visualLevels_);
        if (first == 0) {
            firstLevels_ = visualLevels_; // where the search starts
        }
        if (first == 1) {
            std::reverse(visualLevels_.begin(), visualLevels_.end());
            reversedLevels_ = visualLevels_;
        }
        for (int attempt = 0; attempt < 3; ++attempt) {
            const bool same = TryLevels(visual);
            if (first == 0 && attempt == 0) {
                logical += candidate_;
            }
            if (same) {
                logical.replace(start, std::u32string::npos, candidate_);
                return true;
            }
            if (foreign) {
                return true;
            }
            readText_.clear();
            for (const Letter& letter : read_) {
                readText_ += letter.character;
            }
            resolver_.Resolve(readText_, kvd::bidi::ParagraphDirection::kRightToLeft, readLevels_);
            kvd::bidi::FillRemovedLevels(1, readLevels_);
            for (std::size_t k = 0; k < order_.size(); ++k) {
                visualLevels_[order_[k]] = readLevels_[k];
            }
        }
    }
    if (!SearchLevels(visual)) {
        return false;
    }
    logical.replace(start, std::u32string::npos, candidate_);
    return true;
}

bool ShapedLineReader::TryLevels(std::u32string_view visual) {
    ReadWithLevels();
    candidate_.clear();
    Join(candidate_);
    shapedAgain_.clear();
    writer_.Append(candidate_, shapedAgain_);
    return shapedAgain_ == visual;
}

bool ShapedLineReader::SearchLevels(std::u32string_view visual) {
    // From each of the two readings, with half the credit at first.
    std::size_t half = credit_ / 2;
    credit_ -= half;
    search_.Find(text_, firstLevels_, visualLevels_, half);
    credit_ += half;
    if (TryLevels(visual)) {
        return true;
    }
    search_.Find(text_, reversedLevels_, visualLevels_, credit_);
    return TryLevels(visual);
}

void ShapedLineReader::ReadWithLevels() {
    kvd::bidi::VisualOrder(visualLevels_, order_);
    kvd::bidi::PutMarksAfterTheirLetters(text_, visualLevels_, order_);
    read_.clear();
    for (const std::size_t i : order_) {
        Letter letter = letters_[i];
        if ((visualLevels_[i] & 1) != 0) {
            letter.character = Mirrored(letter.character);
        }
        read_.push_back(letter);
    }
}

void ShapedLineReader::Join(std::u32string& logical) const {
    const Letter* before = nullptr; // the last letter that joins on both sides, marks passed over
    for (const Letter& letter : read_) {
        const std::uint8_t joinClass = kvd::bidi::JoinClassOf(letter.character);
        if (joinClass == kvd::bidi::kTransparent) {
            logical += letter.character;
            continue;
        }
        // Two letters that join, neither shown joined to the other and one shown apart: a
        // non-joiner kept them apart.
        if (before != nullptr && joinClass != 0 &&
            ((before->joins & kApartAfter) != 0 || (letter.joins & kApartBefore) != 0) &&
            (before->joins & kJoinsAfter) == 0 && (letter.joins & kJoinsBefore) == 0) {
            logical += kZwnj;
        }
        before = joinClass == 2 ? &letter : nullptr;
        logical += letter.character;
    }
}

} // namespace kvd::shaping

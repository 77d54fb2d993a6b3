#include "shaping/shaped_line_writer.h"

#include "bidi/character_properties.h"
#include "shaping/join_forms.h"
#include "shaping/letter_presentation_forms.h"

#include <array>

namespace kvd::shaping {
namespace {

constexpr char32_t kLam = 0x0644;
constexpr char32_t kZwnj = 0x200C;

// The isolated lam-alef ligature of an alef after lam; the final one follows it. 0: no alef.
char32_t LamAlefLigature(char32_t alef) {
    switch (alef) {
    case 0x0622:
        return 0xFEF5;
    case 0x0623:
        return 0xFEF7;
    case 0x0625:
        return 0xFEF9;
    case 0x0627:
        return 0xFEFB;
    default:
        return 0;
    }
}

// The join class of the next character in the given direction that is not a mark.
std::uint8_t NeighbourClass(std::u32string_view text, std::size_t i, bool forward) {
    while (forward ? i + 1 < text.size() : i > 0) {
        i = forward ? i + 1 : i - 1;
        const std::uint8_t joinClass = kvd::bidi::JoinClassOf(text[i]);
        if (joinClass != kvd::bidi::kTransparent) {
            return joinClass;
        }
    }
    return 0;
}

// The letter's form between its neighbours in reading order, by the join rules of glyph
// shaping (whose left neighbour is the letter after it).
GlyphForm FormAt(std::u32string_view text, std::size_t i, std::uint8_t joinClass) {
    return FormForContext(
        {NeighbourClass(text, i, true), joinClass, NeighbourClass(text, i, false)});
}

// Every letter with presentation forms lies in U+0600-U+06FF; its forms are looked up once.
constexpr char32_t kFirstLetter = 0x0600;
using FormTable = std::array<std::array<char16_t, 4>, 0x100>;

const FormTable& LetterForms() {
    static const FormTable table = [] {
        FormTable forms{};
        for (char32_t letter = kFirstLetter; letter < kFirstLetter + 0x100; ++letter) {
            for (std::size_t f = 0; f < 4; ++f) {
                forms[letter - kFirstLetter][f] = LetterPresentationForm(
                    static_cast<char16_t>(letter), static_cast<GlyphForm>(f));
            }
        }
        return forms;
    }();
    return table;
}

char32_t PresentationForm(const FormTable& forms, char32_t letter, GlyphForm form) {
    if (letter < kFirstLetter || letter >= kFirstLetter + 0x100) {
        return letter;
    }
    const char16_t shown = forms[letter - kFirstLetter][static_cast<std::size_t>(form)];
    return shown != 0 ? shown : letter;
}

} // namespace

void ShapedLineWriter::Append(std::u32string_view logical, std::u32string& visual) {
    const FormTable& forms = LetterForms();
    shaped_.assign(logical.begin(), logical.end());
    for (std::size_t i = 0; i < logical.size(); ++i) {
        const char32_t c = logical[i];
        const std::uint8_t joinClass = kvd::bidi::JoinClassOf(c);
        if (c == kZwnj) {
            shaped_[i] = 0;
            continue;
        }
        if (joinClass == kvd::bidi::kTransparent || !kvd::bidi::IsHeld(c)) {
            continue;
        }
        const GlyphForm form = FormAt(logical, i, joinClass);
        const char32_t ligature = i + 1 < logical.size() ? LamAlefLigature(logical[i + 1]) : 0;
        if (c == kLam && ligature != 0 &&
            (form == GlyphForm::kInitial || form == GlyphForm::kMedial)) {
            // The ligature stands in the alef's place, so the alef's marks stay on it.
            shaped_[i] = 0;
            shaped_[++i] = form == GlyphForm::kInitial ? ligature : ligature + 1;
            continue;
        }
        shaped_[i] = PresentationForm(forms, c, form);
    }
    orderer_.Order(logical, kvd::bidi::ParagraphDirection::kRightToLeft, order_, levels_);
    for (const std::size_t i : order_) {
        char32_t c = shaped_[i];
        if (c == 0) {
            continue;
        }
        if ((levels_[i] & 1) != 0 && c == logical[i]) { // a presentation form mirrors to none
            const char32_t mirror = kvd::bidi::MirrorOf(c);
            c = mirror != 0 ? mirror : c;
        }
        visual += c;
    }
}

} // namespace kvd::shaping

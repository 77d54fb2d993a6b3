#pragma once
// Random lines of Persian text for the shaped Unicode tests: words of the held letters, the
// non-joiner, both digit sets, the code set's punctuation, brackets and Latin words.

#include "bidi/character_properties.h"
#include "shaping/letter_presentation_forms.h"

#include <random>
#include <string>
#include <vector>

namespace kvd::test {

struct PersianLineKinds {
    bool latin = true;      // Latin words and ASCII digits
    bool brackets = true;   // ( ) [ ] { } < >
    bool diacritics = true; // fatha to sukun
    bool arabicDigits = true;
    bool anyNonJoiner = true;    // false: a non-joiner only where it breaks a join
    std::u32string_view without; // letters and punctuation left out
};

inline const std::u32string& HeldLetters() {
    static const std::u32string letters = U"ءآأؤإئابةتثجحخدذرزسشصضطظعغفقكلمنهوىيپچژکگیۀەڤـ";
    return letters;
}

// Whether a non-joiner after the line's last letter would keep letter apart from it, in a
// way their forms show (between two letters without forms, tatweels, it leaves no trace).
inline bool BreaksJoin(const std::u32string& line, char32_t letter) {
    std::size_t end = line.size();
    while (end > 0 && kvd::bidi::JoinClassOf(line[end - 1]) == kvd::bidi::kTransparent) {
        --end;
    }
    if (end == 0) {
        return false;
    }
    const char32_t before = line[end - 1];
    const std::uint8_t after = kvd::bidi::JoinClassOf(letter);
    const auto hasForms = [](char32_t c) {
        return kvd::shaping::LetterPresentationForm(static_cast<char16_t>(c),
                                                    kvd::shaping::GlyphForm::kBase) != 0;
    };
    return kvd::bidi::JoinClassOf(before) == 2 && (after == 1 || after == 2) &&
           (hasForms(before) || hasForms(letter));
}

inline std::u32string RandomPersianLine(std::mt19937& random, const PersianLineKinds& kinds) {
    auto pick = [&](std::u32string_view from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
    };
    auto chance = [&](int percent) {
        return std::uniform_int_distribution<int>(0, 99)(random) < percent;
    };
    const std::u32string& letters = HeldLetters();
    std::u32string line;
    const int tokens = std::uniform_int_distribution<int>(1, 12)(random);
    for (int t = 0; t < tokens; ++t) {
        if (!line.empty()) {
            line += chance(80) ? U" " : U"";
        }
        const int kind = std::uniform_int_distribution<int>(0, 9)(random);
        if (kind <= 4) { // a word
            const int length = std::uniform_int_distribution<int>(1, 7)(random);
            for (int i = 0; i < length; ++i) {
                char32_t letter = pick(letters);
                while (kinds.without.find(letter) != std::u32string_view::npos) {
                    letter = pick(letters);
                }
                if (i > 0 && (kinds.anyNonJoiner || BreaksJoin(line, letter)) && chance(10)) {
                    line += U'\u200C';
                }
                line += letter;
                if (kinds.diacritics && chance(8)) {
                    line += pick(U"\u064B\u064C\u064D\u064E\u064F\u0650\u0651\u0652");
                }
            }
        } else if (kind == 5) {
            const int length = std::uniform_int_distribution<int>(1, 5)(random);
            const std::u32string_view digits =
                !kinds.latin || chance(50)
                    ? (kinds.arabicDigits && chance(30) ? U"٠١٢٣٤٥٦٧٨٩" : U"۰۱۲۳۴۵۶۷۸۹")
                    : U"0123456789";
            for (int i = 0; i < length; ++i) {
                line += pick(digits);
            }
        } else if (kind == 6 && kinds.latin) {
            const int length = std::uniform_int_distribution<int>(1, 6)(random);
            for (int i = 0; i < length; ++i) {
                line += pick(U"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
            }
        } else if (kind == 7 && kinds.brackets) {
            line += pick(U"()[]{}<>");
        } else {
            char32_t sign = pick(U".,:;!?\"%*+-/=،؛؟٫٬٭");
            while (kinds.without.find(sign) != std::u32string_view::npos) {
                sign = pick(U".,:;!?\"%*+-/=،؛؟٫٬٭");
            }
            line += sign;
        }
    }
    return line;
}

// A long line of such lines without brackets, with bracket pairs opened before some of them
// and closed after later ones, nested up to ten deep: pairs across Persian words and Latin
// runs, as a paragraph holds them.
inline std::u32string RandomPersianParagraph(std::mt19937& random, int lines) {
    PersianLineKinds kinds;
    kinds.brackets = false;
    const std::u32string_view opening = U"([{<";
    const std::u32string_view closing = U")]}>";
    std::vector<std::size_t> open;
    std::u32string paragraph;
    for (int n = 0; n < lines; ++n) {
        if (n > 0) {
            paragraph += U' ';
        }
        const int roll = std::uniform_int_distribution<int>(0, 9)(random);
        if (roll < 2 && open.size() < 10) {
            open.push_back(std::uniform_int_distribution<std::size_t>(0, 3)(random));
            paragraph += opening[open.back()];
        }
        paragraph += RandomPersianLine(random, kinds);
        if (roll >= 8 && !open.empty()) {
            paragraph += closing[open.back()];
            open.pop_back();
        }
    }
    for (; !open.empty(); open.pop_back()) {
        paragraph += closing[open.back()];
    }
    return paragraph;
}

} // namespace kvd::test

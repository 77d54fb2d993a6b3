#include "shaping/glyph_readings.h"

#include <array>

namespace kvd::shaping {
namespace {

// The forms a join context can select for a glyph of each join class: class 1 joins only to
// the letter before it, class 2 on both sides.
FormSet FormsOfClass(std::uint8_t joinClass) {
    switch (joinClass) {
    case 1:
        return FormBit(GlyphForm::kFinal);
    case 2:
        return FormBit(GlyphForm::kFinal) | FormBit(GlyphForm::kInitial) |
               FormBit(GlyphForm::kMedial);
    default:
        return 0;
    }
}

std::array<GlyphReading, 256> DeriveReadings() {
    std::array<GlyphReading, 256> readings{};
    auto add = [&readings](std::uint8_t position, std::uint8_t base, GlyphForm form) {
        readings[position].baseGlyph = base;
        readings[position].forms |= FormBit(form);
    };
    for (const std::uint8_t base : kBaseGlyphTable) {
        if (base == kNoGlyph) {
            continue;
        }
        add(base, base, GlyphForm::kBase);
        const GlyphRow& row = kGlyphRowTable[base];
        for (const GlyphForm form : {GlyphForm::kFinal, GlyphForm::kInitial, GlyphForm::kMedial}) {
            if ((FormsOfClass(row.joinClass) & FormBit(form)) != 0) {
                add(row.form[static_cast<std::size_t>(form)], base, form);
            }
        }
    }
    return readings;
}

// Where codes share a base glyph the lowest code wins (so 29 comes back as "(" rather than
// "[" or "{"), unless the choice prefers one of them: keheh, farsi yeh, waw and heh always,
// the Persian digits and the Arabic comma, semicolon and question mark for kPersian.
constexpr std::array<int, 4> kPreferredLetters = {195, 198, 167, 166};
constexpr std::array<int, 13> kPreferredPersianSigns = {178, 179, 180, 181, 182, 183, 184,
                                                        185, 186, 187, 130, 131, 132};

std::array<std::int16_t, 256> DeriveCodes(CodeChoice choice) {
    std::array<std::int16_t, 256> codes;
    codes.fill(-1);
    for (int code = 255; code >= 0; --code) {
        const std::uint8_t base = kBaseGlyphTable[static_cast<std::size_t>(code)];
        if (base != kNoGlyph) {
            codes[base] = static_cast<std::int16_t>(code);
        }
    }
    auto prefer = [&codes](const auto& preferred) {
        for (const int code : preferred) {
            codes[kBaseGlyphTable[static_cast<std::size_t>(code)]] =
                static_cast<std::int16_t>(code);
        }
    };
    prefer(kPreferredLetters);
    if (choice == CodeChoice::kPersian) {
        prefer(kPreferredPersianSigns);
    }
    return codes;
}

} // namespace

const std::array<GlyphReading, 256>& GlyphReadings() {
    static const std::array<GlyphReading, 256> readings = DeriveReadings();
    return readings;
}

const std::array<std::int16_t, 256>& CodesOfBaseGlyphs(CodeChoice choice) {
    static const std::array<std::int16_t, 256> persian = DeriveCodes(CodeChoice::kPersian);
    static const std::array<std::int16_t, 256> ascii = DeriveCodes(CodeChoice::kAscii);
    return choice == CodeChoice::kPersian ? persian : ascii;
}

} // namespace kvd::shaping

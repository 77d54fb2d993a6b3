// The lenient decimal reader and the rounding of stored numbers.

#include "settings/lenient_number.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

namespace {

struct NumberCase {
    const char* name;
    std::string text;
    double expected;
};

void PrintTo(const NumberCase& c, std::ostream* out) {
    *out << c.name;
}

class LenientNumber : public testing::TestWithParam<NumberCase> {};

TEST_P(LenientNumber, ReadsTheLeadingNumber) {
    EXPECT_EQ(kvd::settings::ReadLenientNumber(GetParam().text), GetParam().expected);
}

const double kInfinity = std::numeric_limits<double>::infinity();

// Reading stops at the first character that cannot continue the number and keeps what came before:
// 1.5.5 gives 1.5, and 7e+x gives 7 because an exponent without digits is dropped. Blanks are
// skipped even between digits, so 1, 2 and 3 join to 123. Beyond the range of a double there is no
// error: 1e400 becomes infinity and 1e-400 becomes zero.
INSTANTIATE_TEST_SUITE_P(
    Texts, LenientNumber,
    testing::Values(
        NumberCase{"Empty", "", 0}, NumberCase{"LettersOnly", "abc", 0},
        NumberCase{"Integer", "16777215", 16777215}, NumberCase{"DigitThenLetters", "3abc", 3},
        NumberCase{"BlanksAround", " \t3 \n", 3}, NumberCase{"BlanksInside", "1 2\t3", 123},
        NumberCase{"Negative", "-1", -1}, NumberCase{"Plus", "+7", 7},
        NumberCase{"BlankAfterSign", "- 4", -4}, NumberCase{"TwoSigns", "--4", 0},
        NumberCase{"Fraction", "2.5", 2.5}, NumberCase{"FractionWithoutInteger", ".5", 0.5},
        NumberCase{"PointWithoutDigits", ".", 0}, NumberCase{"SecondPointEnds", "1.5.5", 1.5},
        NumberCase{"CommaEnds", "1,5", 1}, NumberCase{"Exponent", "15e-1", 1.5},
        NumberCase{"ExponentUpperCase", "2E3", 2000}, NumberCase{"ExponentWithoutDigits", "7e", 7},
        NumberCase{"ExponentSignWithoutDigits", "7e+x", 7}, NumberCase{"HexIsNotRead", "&HFF", 0},
        NumberCase{"TooLarge", "1e400", kInfinity},
        NumberCase{"TooLargeNegative", "-1e400", -kInfinity},
        NumberCase{"ManyDigits", "1" + std::string(400, '0'), kInfinity},
        NumberCase{"TooSmall", "1e-400", 0},
        NumberCase{"TinyFraction", "0." + std::string(400, '0') + "1", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LenientNumberLocale, DecimalPointIsAlwaysAFullStop) {
    // Copied into a std::string because a later setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    // French is tried when German is not installed. A failed call leaves the locale as it was, so
    // the skip has nothing to restore.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr &&
        std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") == nullptr) {
        GTEST_SKIP() << "no locale with a decimal comma installed";
    }
    // EXPECT, not ASSERT, so that a failure still reaches the line that restores the locale. A
    // reader built on strtod would stop at the full stop here and give 3.
    EXPECT_EQ(kvd::settings::ReadLenientNumber("3.5"), 3.5);
    EXPECT_EQ(kvd::settings::ReadLenientNumber("3,5"), 3);
    std::setlocale(LC_NUMERIC, saved.c_str());
}

struct RoundingCase {
    double value;
    double expected;
};

class HalfToEven : public testing::TestWithParam<RoundingCase> {};

TEST_P(HalfToEven, Rounds) {
    EXPECT_EQ(kvd::settings::RoundHalfToEven(GetParam().value), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Values, HalfToEven,
                         testing::Values(RoundingCase{2.5, 2}, RoundingCase{3.5, 4},
                                         RoundingCase{4.5, 4}, RoundingCase{4.6, 5},
                                         RoundingCase{4.4, 4}, RoundingCase{0.5, 0},
                                         RoundingCase{-0.5, 0}, RoundingCase{-1.5, -2},
                                         RoundingCase{-2.5, -2}, RoundingCase{-2.6, -3},
                                         RoundingCase{2147483647.5, 2147483648.0},
                                         RoundingCase{kInfinity, kInfinity}));

} // namespace

// Shaped Unicode out and back: the forms and order it writes, and what reading it gives.

#include "shaping/shaped_line_reader.h"
#include "shaping/shaped_line_writer.h"
#include "tests/shaping/persian_lines.h"
#include "tests/shaping/utf32_text.h"

#include <gtest/gtest.h>

namespace kvd::shaping {
namespace {

std::u32string Shaped(std::u32string_view logical) {
    ShapedLineWriter writer;
    std::u32string visual;
    writer.Append(logical, visual);
    return visual;
}

std::u32string Read(std::u32string_view visual) {
    ShapedLineReader reader;
    std::u32string logical;
    reader.Append(visual, logical);
    return logical;
}

struct Example {
    const char* what;
    std::u32string_view logical;
    std::u32string_view visual; // left to right
};

// The glyph shaping examples, written as presentation forms instead of VGF glyphs, and the
// cases that only Unicode forms have.
const Example kExamples[] = {
    {"beh alef: alef final, beh initial", U"با", U"\uFE8E\uFE91"},
    {"three behs: final, medial, initial", U"ببب", U"\uFE90\uFE92\uFE91"},
    {"seen lam alef meem: lam-alef final ligature, meem isolated", U"سلام", U"\uFEE1\uFEFC\uFEB3"},
    {"a single beh", U"ب", U"\uFE8F"},
    {"a single alef", U"ا", U"\uFE8D"},
    {"digits keep their order after a letter", U"ب ۱۲", U"۱۲ \uFE8F"},
    {"ASCII digits and full stop", U"12.5", U"12.5"},
    {"an Arabic decimal separator keeps the number whole", U"۱٫۵", U"۱٫۵"},
    {"the non-joiner breaks the join and is left out", U"می\u200Cخواهم",
     U"\uFEE2\uFEEB\uFE8D\uFEEE\uFEA7\uFBFD\uFEE3"},
    {"a diacritic joins across and follows its letter", U"بَب", U"\uFE90\uFE91\u064E"},
    {"a diacritic after a non-joiner still follows its letter", U"ب\u200C\u064Eب",
     U"\uFE8F\uFE8F\u064E"},
    {"brackets around a letter, mirrored", U"(ب)", U"(\uFE8F)"},
    {"alef does not join forward", U"اب", U"\uFE8F\uFE8D"},
    {"a Latin letter between behs", U"بaب", U"\uFE8Fa\uFE8F"},
    {"a Latin letter alone", U"a", U"a"},
    {"hamza in its isolated form", U"ء", U"\uFE80"},
    {"isolated lam-alef with hamza", U"لأ", U"\uFEF7"},
    {"final lam-alef", U"بلا", U"\uFEFC\uFE91"},
    {"a Latin word keeps its order, brackets resolved by it", U"ب (abc)", U"(abc) \uFE8F"},
    {"teh marbuta joins only the letter before", U"ةب", U"\uFE8F\uFE93"},
    {"empty", U"", U""},
};

class ShapedExamples : public testing::TestWithParam<Example> {};

TEST_P(ShapedExamples, WritesFormsInVisualOrderAndReadsBack) {
    const Example& example = GetParam();
    EXPECT_EQ(Shaped(example.logical), example.visual);
    EXPECT_EQ(Shaped(Read(example.visual)), example.visual);
}

INSTANTIATE_TEST_SUITE_P(Table, ShapedExamples, testing::ValuesIn(kExamples));

// Forward again, what is read back gives the same shaped text, whatever the line holds.
TEST(ShapedRoundTrip, ReadingBackAndShapingAgainGivesTheSameLine) {
    std::mt19937 random(7);
    int failed = 0;
    for (int n = 0; n < 200000; ++n) {
        const std::u32string line = kvd::test::RandomPersianLine(random, {});
        const std::u32string visual = Shaped(line);
        if (Shaped(Read(visual)) != visual && ++failed < 5) {
            ADD_FAILURE() << kvd::test::Utf8(line) << " read as " << kvd::test::Utf8(Read(visual));
        }
    }
    EXPECT_EQ(failed, 0);
}

// Paragraphs of a few thousand characters, whose bracket pairs hold Persian words as well as
// Latin ones, read back to the same line.
TEST(ShapedRoundTrip, ParagraphsWithBracketPairsAcrossPersianWordsReadBackToTheSameLine) {
    std::mt19937 random(5);
    int failed = 0;
    for (int n = 0; n < 300; ++n) {
        const std::u32string paragraph = kvd::test::RandomPersianParagraph(random, 300);
        const std::u32string visual = Shaped(paragraph);
        if (Shaped(Read(visual)) != visual && ++failed < 3) {
            ADD_FAILURE() << kvd::test::Utf8(paragraph);
        }
    }
    EXPECT_EQ(failed, 0);
}

// Lines whose Latin words, numbers and unpaired brackets leave many neutrals open, where the
// levels the line itself resolves to are far from those it was written with: a bracket that
// took a level of its own beside a Latin word, neutrals between a Latin word and Arabic digits,
// a bracket pair across a Persian word, brackets crowded beside Latin words and numbers.
TEST(ShapedRoundTrip, ManyOpenNeutralsBesideLatinReadBackToTheSameLine) {
    const std::u32string_view lines[] = {
        U"% 45>yf \u061F Qm} [ O }",
        U"\u064A\u0623\u0639 MT PGymW > ]KdDLh 8 - {].",
        U"\u0623\u06AF\u0629\u063A\u0647\u064B\u0647 / ] A ) bavowb < ) ]",
        U"\u06F1\u06F0\u06F8\u06F5\u06F3 \u06D5\u0633\u062C\u0624 \u060C apf ) h ) "
        U"]\u063A\u0638 \u0623 ;",
        U"\u063A\u062C\u200C\u0622\u0686\u062F K . . } [ JMLjSZ } \u0634\u064E\u062D",
        U"\u0625\u06C0 uXjxnn] ) { > \u060C dU \u060C ] ) \u0662\u0667\u0660",
        U"uJX { ] ) ,I . ) \u0646\u063651164",
        U"rgQJd { \u06D5 <bDC } \u06F3\u06F1\u06F1 XAkpsgi",
        U"%\u06F9\u06F7\u06F3 \u062D\u0621\u0686 +",
        // Crowded brackets, where a stretch's levels hang on those of the stretch before it.
        U"{(L{\u06F4[\u062B \u066C 8 \u066B S)F\u0629)R]",
        U"{(L{\u06F4 \u06359{\u06655 q 8 \u066B S)F)\u0649 4 0 \u06F5",
        U"{[b[v[]y \u0669 N){H S \u0666])y",
        U"{[b[v[w \u063A]y \u0669 E p){\u06F8 \u0643 s \u0634 r S \u0666])",
        U"s)S\u0698\"[ 2) [ [ [\u06F7, 8- 1( ]l \u0633]]G(Y])",
        U"s)S\u0698[ 2) [ [ [\u06F7, 8- 1( ]l \u0633]]G( Y])",
        // Long lines crowded with unpaired brackets, cut down: the levels are found only by
        // choosing the stretches again in reading order, where one stretch's choices hang on
        // the brackets left open by many before it.
        U"s)S\u0647 \"[ 2) \u0623 [ < \u0645\u0626[ \u062C\u0623 [ VuG\u062C\u0642\u064F\u06A4 "
        U"]. TMl \u0629\u0633] \u06F1\u06F3\u06F5 ] G( sY \u06D5\u06AF3372 ] Cd\u0645)",
        U"{(L{ \u06F3\u0622{8 \u066B S 7 ) F)} {*P 3]",
        U"g]o\u0622(\u0662]\u0639d \u0644\u06F0 \u0635a)x\u0643{O]\u0625 \u06F2 R( \u0642w "
        U"\u0651\u0625})",
        U"O] \u06F4\u0698{n ] .\u067E{ U \u0646Q \u0643 }X }\u06F0 {\u0668 5 \u0630) I] ",
    };
    for (const std::u32string_view line : lines) {
        const std::u32string visual = Shaped(line);
        EXPECT_EQ(kvd::test::Utf8(Shaped(Read(visual))), kvd::test::Utf8(visual))
            << kvd::test::Utf8(line) << " read as " << kvd::test::Utf8(Read(visual));
    }
}

// Persian letters, Persian digits and punctuation, with each non-joiner where it keeps two
// letters apart, come back as the very text. Not the decimal and thousands separators: one at
// the edge of a number beside other punctuation shows alike in both orders ("%٫۵" and "٫۵%",
// "۷٫،۹" and "۹،۷٫").
TEST(ShapedRoundTrip, PersianLinesComeBackAsTheyWere) {
    kvd::test::PersianLineKinds kinds;
    kinds.without = U"٫٬";
    kinds.latin = false;
    kinds.arabicDigits = false;
    kinds.anyNonJoiner = false;
    std::mt19937 random(11);
    int failed = 0;
    for (int n = 0; n < 5000; ++n) {
        const std::u32string line = kvd::test::RandomPersianLine(random, kinds);
        if (Read(Shaped(line)) != line && ++failed < 5) {
            ADD_FAILURE() << kvd::test::Utf8(line) << " read as "
                          << kvd::test::Utf8(Read(Shaped(line)));
        }
    }
    EXPECT_EQ(failed, 0);
}

// Other shapers' output reads too: FriBidi's filler after a ligature is dropped, a non-joiner
// already there is kept, and plain letters are taken as they are.
TEST(ShapedReading, TakesWhatOtherShapersWrite) {
    EXPECT_EQ(Read(U"\uFEE1\uFEFC\uFEFF\uFEB3"), U"سلام");
    EXPECT_EQ(Read(U"\uFE8F\u200C\uFBFC"), U"ی\u200Cب");
    EXPECT_EQ(Read(U"\u0628\u0627"), U"اب");
}

} // namespace
} // namespace kvd::shaping

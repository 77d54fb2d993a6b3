// Shaped text read back: the lines whose order the reading could not make certain are counted,
// and the first is numbered as the user sees the text's lines.

#include "documents/shaped_import.h"
#include "shaping/shaped_line_reader.h"
#include "tests/support/random_text.h"
#include "tests/support/uncertain_shaped_line.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using kvd::documents::ShapedTextImporter;
using kvd::documents::ShapedTextToStream;
using kvd::documents::UncertainLines;

// Must stay a single line without a break of its own, because the cases below count it as one
// line.
const std::string kUncertain(kvd::test::kUncertainShapedLine);
// "12 (abc) ب" as --to forms writes it, which reads back with certainty.
const std::string kCertain = "12 (abc) \xEF\xBA\x8F";

TEST(UncertainShapedLine, ReadsBackUncertainly) {
    kvd::shaping::ShapedLineReader reader;
    std::u32string logical;
    // The two lines differ only in which way the brackets face; Append returns false when the
    // order it restored is not certain.
    EXPECT_FALSE(reader.Append(U"12 )abc( \uFE8F", logical));
    EXPECT_TRUE(reader.Append(U"12 (abc) \uFE8F", logical));
}

struct UncertainCase {
    const char* name;
    std::string text;
    std::size_t count;
    // Counted from 1; 0 goes with a count of 0 and means there is no such line.
    std::size_t firstLine;
    // GoogleTest finds this by argument lookup and shows the case's name instead of the raw
    // members.
    friend void PrintTo(const UncertainCase& c, std::ostream* os) { *os << c.name; }
};

const UncertainCase kCases[] = {
    {"None", kCertain + "\r\n" + kCertain, 0, 0},
    {"OnlyLine", kUncertain, 1, 1},
    {"AfterCrLfAndEmptyLine", "ab\r\n\r\n" + kUncertain + "\r\n", 1, 3},
    {"EachLineEndOneBreak", "a\rb\n\u2029c\u2028" + kUncertain, 1, 5},
    {"CrLfMixedWithSeparators",
     kCertain + "\r\n\u2028" + kUncertain + "\r\n" + kCertain + "\u2028" + kUncertain, 2, 3},
    {"CrBeforeCrLf", "a\r\r\n" + kUncertain + "\n" + kUncertain, 2, 3},
};

class UncertainLinesTest : public testing::TestWithParam<UncertainCase> {};

bool Same(const UncertainLines& a, const UncertainLines& b) {
    return a.count == b.count && a.firstLine == b.firstLine;
}

TEST_P(UncertainLinesTest, CountsThemAndNumbersTheFirstInPiecesOfAnySize) {
    const UncertainCase& c = GetParam();
    UncertainLines whole;
    // The result of the one-call form is checked against the table first and then serves as the
    // reference for every cut below.
    const std::string stream = ShapedTextToStream(c.text, nullptr, &whole);
    EXPECT_EQ(whole.count, c.count);
    EXPECT_EQ(whole.firstLine, c.firstLine);
    // Pieces cut inside UTF-8 sequences, between CR and LF and in the middle of lines.
    for (unsigned seed = 1; seed <= 40; ++seed) {
        ShapedTextImporter importer;
        std::string pieces;
        for (const std::string_view piece : kvd::test::RandomPieces(c.text, seed, 1 + seed % 7)) {
            importer.Append(piece, pieces);
        }
        // Needed before the comparisons: a last line without a break, as in OnlyLine, is known to
        // be complete only here.
        importer.Finish(pieces);
        EXPECT_EQ(pieces, stream) << "seed " << seed;
        EXPECT_TRUE(Same(importer.UncertainOrder(), whole)) << "seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, UncertainLinesTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UncertainLinesNotice, NamesTheLinesOfThePastedText) {
    // The fields are count and first line, in that order: a count of 0 gives no notice, 1 the
    // singular wording, and 2 the plural with the first line's number.
    EXPECT_EQ(kvd::documents::UncertainLinesNotice({}), "");
    EXPECT_EQ(kvd::documents::UncertainLinesNotice({1, 4}),
              "Line 4 of the pasted text may have come back in another order: its Latin words, "
              "numbers or punctuation could not be put back with certainty.");
    EXPECT_EQ(kvd::documents::UncertainLinesNotice({2, 14}),
              "2 lines of the pasted text may have come back in another order (the first is line "
              "14): their Latin words, numbers or punctuation could not be put back with "
              "certainty.");
}

} // namespace

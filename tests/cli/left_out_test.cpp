// What each output leaves out, and how kvd-convert tells it: characters outside the code set,
// characters that glyph text has no VGF glyph for, each kind on a line of its own and named by
// its place in the input; --strict refuses either kind and writes nothing. After them, the
// lines of shaped text read back in an order that is not certain, which --strict lets through.

#include "cli/kvd_convert.h"
#include "conversions/converter.h"
#include "conversions/formats.h"
#include "conversions/parallel_glyphs.h"
#include "conversions/whole_conversion.h"
#include "run_cli.h"
#include "tests/support/random_text.h"
#include "tests/support/uncertain_shaped_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kvd::test::RunCli;

struct LeftOutCase {
    const char* name;
    std::string from;
    std::string to;
    std::string input;
    bool strict;
    int exitCode;
    std::string err; // all of standard error
    friend void PrintTo(const LeftOutCase& c, std::ostream* os) { *os << c.name; }
};

const std::string kRefused = "; nothing written (--strict)\n";

const std::string kUncertain(kvd::test::kUncertainShapedLine);
const std::string kUncertainWhy =
    " Latin words, numbers or punctuation could not be put back with certainty\n";

const LeftOutCase kCases[] = {
    {"LatinLettersRefused", "utf8", "vgf", "abc\n", true, 3,
     "kvd-convert: 3 characters without a VGF glyph, the first at line 1, column 1 (U+0061)" +
         kRefused},
    {"LatinLettersLeftOut", "utf8", "vgf", "abc\n", false, 0,
     "kvd-convert: 3 characters without a VGF glyph left out, the first at line 1, column 1 "
     "(U+0061)\n"},
    // The column counts the input's characters: the letter left out before it and the
    // ligatures that give two codes each.
    {"PlacedInTheInput", "utf8", "vgf", "ب\r\né \uFEFB\uFEFBa", true, 3,
     "kvd-convert: 1 character outside the code set, the first at line 2, column 1 (U+00E9)" +
         kRefused +
         "kvd-convert: 1 character without a VGF glyph, the first at line 2, column 5 (U+0061)" +
         kRefused},
    {"ReferencesPlacedResolved", "utf8-number", "vgf", "&#1576;&amp;&#1575;", true, 3,
     "kvd-convert: 1 character without a VGF glyph, the first at line 1, column 2 (U+0026)" +
         kRefused},
    {"DocumentTab", "kvd", "vgf", "\x8C\r\n\x8C\x09\r\n", true, 3,
     "kvd-convert: 1 character without a VGF glyph, the first at line 2, column 2 (U+0009)" +
         kRefused},
    {"StreamTatweelAndPastTable", "stream", "vgf", "0140\r\n014001590210", false, 0,
     "kvd-convert: 1 character outside the code set left out, the first at line 2, column 3 "
     "(U+00D2)\n"
     "kvd-convert: 1 character without a VGF glyph left out, the first at line 2, column 2 "
     "(U+0640)\n"},
    // The non-joiner has done its work once the letters are drawn apart; glyph text holds it
    // as a space, and glyph text read back holds nothing without a glyph.
    {"NonJoinerKept", "utf8", "vgf", "می\u200Cخواهم\r\n", true, 0, ""},
    {"LettersDrawnApart", "vgf", "vgf", "\x4A\x4A", true, 0, ""},
    // Every other output writes Latin letters and symbols.
    {"Utf8KeepsLatin", "utf8", "utf8", "a#\t", true, 0, ""},
    {"HtmlKeepsLatin", "utf8", "html-number", "a#\t", true, 0, ""},
    {"DocumentKeepsLatin", "utf8", "kvd", "a#\t", true, 0, ""},
    {"StreamKeepsLatin", "utf8", "stream", "a#\t", true, 0, ""},
    // Nothing is left out of a line whose order is not certain: it is told, and written.
    {"UncertainLinesTold", "forms", "utf8", "ab\r\n" + kUncertain + "\u2028" + kUncertain, false, 0,
     "kvd-convert: 2 lines may have come back in another order, the first at line 2: their" +
         kUncertainWhy},
    {"UncertainLineNotRefused", "forms", "kvd", "\r\n" + kUncertain, true, 0,
     "kvd-convert: line 2 may have come back in another order: its" + kUncertainWhy},
    {"UncertainLineToStream", "forms", "stream", kUncertain, true, 0,
     "kvd-convert: line 1 may have come back in another order: its" + kUncertainWhy},
    {"UncertainLineAfterWhatIsLeftOut", "forms", "vgf", "\u00E9\r" + kUncertain, false, 0,
     "kvd-convert: 1 character outside the code set left out, the first at line 1, column 1 "
     "(U+00E9)\n"
     "kvd-convert: 3 characters without a VGF glyph left out, the first at line 2, column 4 "
     "(U+0061)\n"
     "kvd-convert: line 2 may have come back in another order: its" +
         kUncertainWhy},
    // What is refused is not written, so its order goes untold.
    {"UncertainLineRefusedForWhatIsLeftOut", "forms", "utf8", "\u00E9\n" + kUncertain, true, 3,
     "kvd-convert: 1 character outside the code set, the first at line 1, column 1 (U+00E9)" +
         kRefused},
};

class LeftOutTest : public testing::TestWithParam<LeftOutCase> {};

TEST_P(LeftOutTest, ReportsWhatTheOutputLeavesOut) {
    const LeftOutCase& c = GetParam();
    std::vector<std::string> args = {"--from", c.from, "--to", c.to};
    if (c.strict) {
        args.push_back("--strict");
    }
    const auto result = RunCli(args, c.input);
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_EQ(result.err, c.err);
    if (c.exitCode == 3) {
        EXPECT_EQ(result.out, "");
    } else {
        EXPECT_EQ(result.out, kvd::conversions::ConvertBytes(
                                  c.input, *kvd::conversions::InputFormatNamed(c.from),
                                  *kvd::conversions::OutputFormatNamed(c.to))
                                  .bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LeftOutTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

bool SameLeftOut(const kvd::core::UnmappedChars& a, const kvd::core::UnmappedChars& b) {
    return a.count == b.count && a.line == b.line && a.column == b.column &&
           a.codePoint == b.codePoint;
}

// Fed in pieces, and cut into chunks on threads, the text gives the account of the whole text
// at once: the first placed across cuts inside sequences and lines, the lines of earlier
// chunks counted.
TEST(LeftOutInPieces, MatchesTheWholeText) {
    const std::vector<std::string_view> tokens = {"a",      "ب",    "\r\n", "\r",     "\n",
                                                  "é",      "\xD8", "ﻻ",    "\u2028", "\u200C",
                                                  "\u0640", "#",    "بب",   "\t"};
    for (unsigned seed = 1; seed <= 300; ++seed) {
        const std::string text = kvd::test::RandomText(tokens, seed, seed % 60);
        const auto whole = kvd::conversions::MakeStagedConverter(
            kvd::conversions::InputFormat::Utf8, kvd::conversions::OutputFormat::Vgf);
        std::string expected;
        whole->Append(text, expected);
        whole->Finish(expected);
        for (const unsigned threads : {1u, 2u}) {
            kvd::conversions::ParallelUtf8ToGlyphs chunked(1 + seed % 9, threads);
            std::string glyphs;
            for (const std::string_view piece : kvd::test::RandomPieces(text, seed, 1 + seed % 5)) {
                chunked.Append(piece, glyphs);
            }
            chunked.Finish(glyphs);
            ASSERT_EQ(glyphs, expected) << "seed " << seed;
            EXPECT_TRUE(SameLeftOut(chunked.WithoutGlyph(), whole->WithoutGlyph()))
                << "seed " << seed << " threads " << threads;
            EXPECT_TRUE(SameLeftOut(chunked.Unmapped(), whole->Unmapped())) << "seed " << seed;
        }
    }
}

} // namespace

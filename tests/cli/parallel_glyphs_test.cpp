// UTF-8 to glyph text on several threads gives what the text mapping and the shaper give over
// the whole text, and the same account of what was left out (outside the code set, without a
// glyph), also where a line is longer than a chunk and goes through on the calling thread as
// it comes: chunks of a few bytes put every kind of line end, and sequences cut in two, where
// such a line starts and ends.

#include "conversions/converter.h"
#include "conversions/parallel_glyphs.h"
#include "tests/support/random_text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Lines of a few tokens and lines far longer than a chunk, each ended by one of the line ends
// or by a token that breaks a sequence.
std::string RandomLines(std::mt19937& random) {
    const std::vector<std::string_view> tokens = {"ب",      "ا", "سل", "۱۲",   "3.5",      " ",
                                                  "\u200C", "a", "é",  "\xD8", "\xE2\x80", "ﻻ"};
    const std::vector<std::string_view> lineEnds = {"\r\n",   "\r",   "\n",    "\u2028",
                                                    "\u2029", "\xD8", "\r\r\n"};
    std::string text;
    for (int lines = static_cast<int>(random() % 6); lines >= 0; --lines) {
        const std::size_t length = random() % 3 == 0 ? random() % 4 : 20 + random() % 150;
        text += kvd::test::RandomText(random, tokens, length);
        text += kvd::test::RandomText(random, lineEnds, random() % 3 == 0 ? 0 : 1);
    }
    return text;
}

bool SameLeftOut(const kvd::core::UnmappedChars& a, const kvd::core::UnmappedChars& b) {
    return a.count == b.count && a.line == b.line && a.column == b.column &&
           a.codePoint == b.codePoint;
}

// What is known to be left out part of the way names the first character as the whole does.
bool SameFirst(const kvd::core::UnmappedChars& sofar, const kvd::core::UnmappedChars& whole) {
    return sofar.count == 0 || (sofar.line == whole.line && sofar.column == whole.column);
}

class ParallelGlyphsTest : public testing::TestWithParam<unsigned> {};

TEST_P(ParallelGlyphsTest, GivesTheWholeTextResult) {
    std::mt19937 random(GetParam());
    for (int round = 0; round < 400; ++round) {
        const std::string text = RandomLines(random);
        const auto whole = kvd::conversions::MakeStagedConverter(
            kvd::conversions::InputFormat::Utf8, kvd::conversions::OutputFormat::Vgf);
        std::string expected;
        whole->Append(text, expected);
        whole->Finish(expected);

        kvd::conversions::ParallelUtf8ToGlyphs parallel(8 + random() % 40, GetParam());
        std::string drained;
        parallel.SetDrain([&drained](std::string& glyphs) {
            drained += glyphs;
            glyphs.clear();
        });
        std::string glyphs;
        for (const std::string_view piece : kvd::test::RandomPieces(random, text, 0, 50)) {
            parallel.Append(piece, glyphs);
            drained += glyphs;
            glyphs.clear();
            ASSERT_TRUE(SameFirst(parallel.Unmapped(), whole->Unmapped()))
                << testing::PrintToString(text);
            ASSERT_TRUE(SameFirst(parallel.WithoutGlyph(), whole->WithoutGlyph()))
                << testing::PrintToString(text);
        }
        parallel.Finish(glyphs);
        drained += glyphs;

        ASSERT_EQ(drained, expected) << testing::PrintToString(text);
        ASSERT_TRUE(SameLeftOut(parallel.Unmapped(), whole->Unmapped()))
            << testing::PrintToString(text);
        ASSERT_TRUE(SameLeftOut(parallel.WithoutGlyph(), whole->WithoutGlyph()))
            << testing::PrintToString(text);
    }
}

// One thread streams the whole text; more cut it into chunks for workers.
INSTANTIATE_TEST_SUITE_P(Threads, ParallelGlyphsTest, testing::Values(1u, 2u, 4u));

} // namespace

// UTF-8 to glyph text on several threads gives what the text mapping and the shaper give over
// the whole text, and the same account of what was left out, also where a line is longer than
// a chunk and goes through on the calling thread as it comes: chunks of a few bytes put every
// kind of line end, and sequences cut in two, where such a line starts and ends.

#include "cli/parallel_glyphs.h"
#include "core/text_mapping.h"
#include "shaping/shape_glyphs.h"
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
        text += kvdtest::RandomText(random, tokens, length);
        text += kvdtest::RandomText(random, lineEnds, random() % 3 == 0 ? 0 : 1);
    }
    return text;
}

class ParallelGlyphsTest : public testing::TestWithParam<unsigned> {};

TEST_P(ParallelGlyphsTest, GivesTheWholeTextResult) {
    std::mt19937 random(GetParam());
    for (int round = 0; round < 400; ++round) {
        const std::string text = RandomLines(random);
        const kvd::core::TextMapping mapping = kvd::core::TextToStream(text);
        const std::string expected = kvd::shaping::ShapeGlyphs(mapping.stream);

        kvd::cli::ParallelUtf8ToGlyphs parallel(8 + random() % 40, GetParam());
        std::string drained;
        parallel.SetDrain([&drained](std::string& glyphs) {
            drained += glyphs;
            glyphs.clear();
        });
        std::string glyphs;
        for (const std::string_view piece : kvdtest::RandomPieces(random, text, 0, 50)) {
            parallel.Append(piece, glyphs);
            drained += glyphs;
            glyphs.clear();
            // What is known to be left out so far names the first character as the whole does.
            const kvd::core::UnmappedChars sofar = parallel.Unmapped();
            if (sofar.count > 0) {
                ASSERT_EQ(sofar.line, mapping.unmapped.line) << testing::PrintToString(text);
                ASSERT_EQ(sofar.column, mapping.unmapped.column) << testing::PrintToString(text);
            }
        }
        parallel.Finish(glyphs);
        drained += glyphs;

        ASSERT_EQ(drained, expected) << testing::PrintToString(text);
        const kvd::core::UnmappedChars unmapped = parallel.Unmapped();
        ASSERT_EQ(unmapped.count, mapping.unmapped.count) << testing::PrintToString(text);
        ASSERT_EQ(unmapped.line, mapping.unmapped.line) << testing::PrintToString(text);
        ASSERT_EQ(unmapped.column, mapping.unmapped.column) << testing::PrintToString(text);
        ASSERT_EQ(unmapped.codePoint, mapping.unmapped.codePoint) << testing::PrintToString(text);
    }
}

// One thread streams the whole text; more cut it into chunks for workers.
INSTANTIATE_TEST_SUITE_P(Threads, ParallelGlyphsTest, testing::Values(1u, 2u, 4u));

} // namespace

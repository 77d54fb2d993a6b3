#include "shaping/glyph_shaper.h"
#include "shaping/shape_glyphs.h"

#include "core/text_mapping.h"
#include "tests/support/random_text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Letters of every join class, digits and full stops (reordered), ZWNJ, line breaks of every
// kind, presentation forms, characters without a code and broken UTF-8.
const std::vector<std::string_view> kTokens = {
    " ",
    "a",
    "5",
    ".",
    "\xD8\xA7",
    "\xD8\xA8",
    "\xD8\xAF",
    "\xD9\x84",
    "\xDB\x8C",
    "\xD9\x87",
    "\xDA\xA9",
    "\xDB\xB1",
    "\xD9\xA9",
    "\xE2\x80\x8C",
    "\r",
    "\n",
    "\r\n",
    "\xE2\x80\xA8",
    "\xE2\x80\xA9",
    "\xEF\xBB\xBB",
    "\xEF\xB7\xBA",
    "\xEF\xBA\x8E",
    "\xE2\x82\xAC",
    "\xD8",
    "\x80",
    "\xF0\x9F\x98",
};

TEST(ShapeCodeGlyphs, EqualsShapingTheStreamForRandomTexts) {
    std::mt19937 random(77);
    for (int round = 0; round < 400; ++round) {
        const std::string text = kvd::test::RandomText(random, kTokens, round % 120);
        ASSERT_EQ(kvd::shaping::ShapeCodeGlyphs(kvd::core::TextToCodes(text).stream),
                  kvd::shaping::ShapeGlyphs(kvd::core::TextToStream(text).stream))
            << "round " << round;
    }
}

// Code text mapped and shaped in random pieces, as the converter streams a file.
TEST(GlyphShaper, CodeTextInRandomPiecesEqualsShapingTheWholeStream) {
    std::mt19937 random(1403);
    for (int round = 0; round < 200; ++round) {
        const std::string text = kvd::test::RandomText(random, kTokens, 300);
        kvd::core::CodeBuilder builder;
        kvd::shaping::GlyphShaper shaper;
        std::string glyphs;
        for (const std::string_view piece : kvd::test::RandomPieces(random, text, 0, 13)) {
            std::string codes;
            builder.Append(piece, codes);
            shaper.FeedCodes(codes, glyphs);
        }
        std::string codes;
        builder.Finish(codes);
        shaper.FeedCodes(codes, glyphs);
        shaper.Finish(glyphs);
        ASSERT_EQ(glyphs, kvd::shaping::ShapeGlyphs(kvd::core::TextToStream(text).stream))
            << "round " << round;
    }
}

// A line longer than any buffer starts with, between short ones.
TEST(ShapeCodeGlyphs, EqualsShapingTheStreamForALongLine) {
    std::string text = "\xD8\xA8\r\n";
    for (int i = 0; i < 5000; ++i) {
        text += i % 7 == 0 ? " \xDB\xB1\xDB\xB2." : "\xD8\xA8\xD9\x84\xD8\xA7";
    }
    text += "\n\xD9\x87\r\n";
    EXPECT_EQ(kvd::shaping::ShapeCodeGlyphs(kvd::core::TextToCodes(text).stream),
              kvd::shaping::ShapeGlyphs(kvd::core::TextToStream(text).stream));
}

} // namespace

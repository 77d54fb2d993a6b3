#include "shaping/shape_glyphs.h"

#include "code_streams.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using kvd::shaping::ShapeGlyphs;
using kvd::test::ShapeCase;

class ShapeGlyphsTest : public testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeGlyphsTest, GivesGlyphText) {
    EXPECT_EQ(ShapeGlyphs(GetParam().stream), GetParam().glyphs);
}

INSTANTIATE_TEST_SUITE_P(EdgeCases, ShapeGlyphsTest, testing::ValuesIn(kvd::test::EdgeCases()),
                         [](const auto& info) { return std::string(info.param.name); });

std::string Repeat(std::string_view unit, int times) {
    std::string text;
    text.reserve(unit.size() * static_cast<std::size_t>(times));
    for (int i = 0; i < times; ++i) {
        text += unit;
    }
    return text;
}

// Far beyond the 8192 groups the original converter was built for.
TEST(ShapeGlyphsLongTest, ConvertsOneLongLineInFull) {
    // Beh, alef, space: each word comes out as final alef, initial beh, after its space.
    const std::string stream = Repeat(kvd::test::StreamOf({140, 139, 32}), 40000);
    EXPECT_EQ(ShapeGlyphs(stream), Repeat("\x20\x49\x4D", 40000));
}

TEST(ShapeGlyphsLongTest, KeepsALongDigitRunInOrder) {
    const std::string stream = Repeat(kvd::test::StreamOf({48, 49, 50, 51, 52}), 20000);
    EXPECT_EQ(ShapeGlyphs(stream), Repeat("01234", 20000));
}

TEST(ShapeGlyphsLongTest, ConvertsManyLinesInFull) {
    // Beh, beh, one, two on each line: the digits keep their order at the left end.
    const std::string line = kvd::test::StreamOf({140, 140, 179, 180, kvd::test::kBreak});
    std::string expected = Repeat("\x31\x32\x4B\x4D\r\n", 25000);
    expected.resize(expected.size() - 2);
    EXPECT_EQ(ShapeGlyphs(Repeat(line, 25000)), expected);
}

} // namespace

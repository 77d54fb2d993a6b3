/*
 * Checks how a code stream becomes base glyph bytes: each line is reversed by itself, the lines
 * stay in order with CR LF between them, and codes without a glyph vanish. Streams hold four
 * decimal digits a code. No joining forms are chosen here, so code 140 comes out as 0x4A whatever
 * stands beside it.
 */
#include "shaping/reference/map_codes_to_glyphs.h"

#include "code_streams.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using kvd::shaping::reference::MapCodesToGlyphs;
using kvd::test::kBreak;
using kvd::test::kZwnj;
using kvd::test::ShapeCase;
using kvd::test::StreamOf;

class MapCodesToGlyphsTest : public testing::TestWithParam<ShapeCase> {};

TEST_P(MapCodesToGlyphsTest, GivesReversedBaseGlyphLines) {
    EXPECT_EQ(MapCodesToGlyphs(GetParam().stream), GetParam().glyphs);
}

// LineReversed maps 140, 139, 32, 179 to 4A, 48, 20, 31 and expects them backwards. In
// ShortLastGroup the leftover 049 still counts as code 49, giving 0x31. A break ends a line, so
// one at the very end adds nothing, while two on their own leave one CR LF.
INSTANTIATE_TEST_SUITE_P(
    Streams, MapCodesToGlyphsTest,
    testing::Values(
        ShapeCase{"LineReversed", StreamOf({140, 139, 32, 179}), "\x31\x20\x48\x4A"},
        ShapeCase{"LinesKeepTheirOrder", StreamOf({140, 139, kBreak, 166}), "\x48\x4A\r\n\xBD"},
        ShapeCase{"LeadingEmptyLineKept", StreamOf({kBreak, 140}), "\r\n\x4A"},
        ShapeCase{"InnerEmptyLineKept", StreamOf({140, kBreak, kBreak, 139}), "\x4A\r\n\r\n\x48"},
        ShapeCase{"OneFinalBreakDropped", StreamOf({140, kBreak}), "\x4A"},
        ShapeCase{"OnlyLineBreaks", StreamOf({kBreak, kBreak}), "\r\n"},
        ShapeCase{"SingleLineBreak", StreamOf({kBreak}), ""},
        // A last line whose codes are all dropped is an empty line.
        ShapeCase{"DroppedLastLine", StreamOf({140, kBreak, 65}), "\x4A"},
        ShapeCase{"ZwnjAndCode200AreSpaces", StreamOf({kZwnj, 200}), "\x20\x20"},
        ShapeCase{"ZwnjAtEnd", StreamOf({140, kZwnj, kZwnj}), "\x20\x20\x4A"},
        ShapeCase{"ShortLastGroup", "0140049", "\x31\x4A"},
        ShapeCase{"CodesAbove255Dropped", "0396044004560140", "\x4A"},
        // Unlisted: control, Latin, "#$&'@\^_`|~", DEL, and the unlisted upper codes.
        ShapeCase{
            "UnlistedCodesDropped",
            StreamOf({0,   9,   31,  35,  36,  38,  39,  64,  65,  90,  92,  94,  95,  96,  122,
                      124, 126, 127, 128, 129, 137, 159, 189, 194, 197, 199, 201, 209, 210, 255}),
            ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

/*
 * Checks the Unicode text that stands in for glyph bytes in a preview. A table pins single
 * positions, and a second test walks the bytes from 0x20 up and sends the shown characters back
 * through TextToStream to see that the same letter returns. The last tests take whole glyph lines,
 * where direction marks, line breaks and the choice between two forms drawn at one position come
 * into play.
 */
#include "shaping/glyph_preview.h"

#include "core/text_mapping.h"
#include "shaping/glyph_readings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using kvd::shaping::PreviewCharacter;
using kvd::shaping::PreviewGlyphText;

struct PositionCase {
    const char* name;
    unsigned char position;
    char16_t shown;
};

void PrintTo(const PositionCase& positionCase, std::ostream* os) {
    *os << positionCase.name;
}

class PreviewCharacterTest : public testing::TestWithParam<PositionCase> {};

TEST_P(PreviewCharacterTest, IsThePresentationFormOfTheLetterInItsForm) {
    EXPECT_EQ(int(PreviewCharacter(GetParam().position)), int(GetParam().shown));
}

// Some positions serve two forms of a letter. Taken alone, 0x8A gives the isolated tah although it
// is also the initial one, and 0x88 gives the final. 0x80 has no glyph and shows the character
// Windows-1252 has there, the euro sign.
INSTANTIATE_TEST_SUITE_P(
    Positions, PreviewCharacterTest,
    testing::Values(
        PositionCase{"BehIsolated", 0x4A, 0xFE8F}, PositionCase{"BehFinal", 0x4B, 0xFE90},
        PositionCase{"BehMedial", 0x4C, 0xFE92}, PositionCase{"BehInitial", 0x4D, 0xFE91},
        PositionCase{"AlefFinal", 0x49, 0xFE8E}, PositionCase{"KehehInitial", 0xA8, 0xFB90},
        PositionCase{"FarsiYehFinal", 0xC2, 0xFBFD}, PositionCase{"FarsiYehInitial", 0xC4, 0xFBFE},
        PositionCase{"HehMedial", 0xBF, 0xFEEC}, PositionCase{"AinFinal", 0xCD, 0xFECA},
        PositionCase{"LamFinal", 0xAE, 0xFEDE}, PositionCase{"ZahFinal", 0xCA, 0xFEC6},
        PositionCase{"PehInitial", 0x51, 0xFB58},
        PositionCase{"TahIsolatedOrInitial", 0x8A, 0xFEC1},
        PositionCase{"TahFinalOrMedial", 0x88, 0xFEC2},
        PositionCase{"WawIsolatedOrFinal", 0xBB, 0xFEED}, PositionCase{"Hamza", 0x45, 0xFE80},
        PositionCase{"FathaSpacing", 0xD2, 0xFE76}, PositionCase{"DigitOne", 0x31, 0x06F1},
        PositionCase{"ArabicComma", 0x2C, 0x060C}, PositionCase{"ArabicQuestionMark", 0x3F, 0x061F},
        PositionCase{"ParenthesisAsDrawn", 0x29, u')'}, PositionCase{"LessThanAsDrawn", 0x3C, u'<'},
        PositionCase{"FullStop", 0x2E, u'.'}, PositionCase{"Space", 0x20, u' '},
        PositionCase{"NoGlyph", 0x80, 0x20AC}),
    [](const auto& info) { return std::string(info.param.name); });

// Every position a letter or sign of the code set is drawn as comes back, through the editor's
// own reading of presentation forms, as that letter: the preview shows what the text says.
TEST(PreviewCharacterTest, ReadsBackAsTheLetterOfEveryPosition) {
    const auto& readings = kvd::shaping::GlyphReadings();
    const auto& codes = kvd::shaping::CodesOfBaseGlyphs(kvd::shaping::CodeChoice::kPersian);
    for (int position = 0x20; position < 0x100; ++position) {
        const kvd::shaping::GlyphReading reading = readings[static_cast<std::size_t>(position)];
        // The kNoGlyph test has to come first, since the second test uses baseGlyph as an index.
        if (reading.baseGlyph == kvd::shaping::kNoGlyph || codes[reading.baseGlyph] < 0x80) {
            continue;
        }
        const char16_t shown = PreviewCharacter(static_cast<unsigned char>(position));
        std::u16string text(1, shown);
        std::string utf8;
        for (const char16_t unit : text) {
            // UTF-8 by hand, two bytes below U+0800 and three from there on: U+FE8F becomes EF BA
            // 8F.
            if (unit < 0x800) {
                utf8 += static_cast<char>(0xC0 | (unit >> 6));
            } else {
                utf8 += static_cast<char>(0xE0 | (unit >> 12));
                utf8 += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
            }
            utf8 += static_cast<char>(0x80 | (unit & 0x3F));
        }
        const std::string stream = kvd::core::TextToStream(utf8).stream;
        // With fewer than four characters the unsigned subtraction below would wrap and substr
        // would throw.
        ASSERT_GE(stream.size(), 4u) << std::hex << position;
        // A spacing mark reads as a space and its mark: the mark is the last group.
        const int code = std::stoi(stream.substr(stream.size() - 4));
        EXPECT_EQ(code, codes[reading.baseGlyph]) << std::hex << position;
    }
}

// A line that has text is wrapped in U+202D and U+202C, which make a bidirectional display keep
// the glyphs in left-to-right order instead of reversing the Arabic letters.
TEST(PreviewGlyphTextTest, HoldsEveryLineLeftToRight) {
    EXPECT_EQ(PreviewGlyphText("\x49\x4D\r\n\x31\x32\x2E\x35"),
              u"\u202D\uFE8E\uFE91\u202C\n\u202D\u06F1\u06F2.\u06F5\u202C");
    // A lone CR, a CR LF and a lone LF count as one break each, hence three line feeds. The empty
    // lines between them get no direction marks.
    EXPECT_EQ(PreviewGlyphText("\x4A\r\r\n\n\x48"), u"\u202D\uFE8F\u202C\n\n\n\u202D\uFE8D\u202C");
    EXPECT_EQ(PreviewGlyphText(""), u"");
}

// The glyph on the right is the letter read before, the one on the left the letter read after.
// Alone, 0x88 previews as the final tah U+FEC2, but a joining glyph on its left makes it the
// medial U+FEC4.
TEST(PreviewGlyphTextTest, PositionsOfTwoFormsFollowTheirNeighbours) {
    // Tah then waw, joined: waw final, tah initial.
    EXPECT_EQ(PreviewGlyphText("\xBB\x8A"), u"\u202D\uFEEE\uFEC3\u202C");
    // Sheen, reh, tah: tah after reh stands alone.
    EXPECT_EQ(PreviewGlyphText("\x8A\x6F\x7B"), u"\u202D\uFEC1\uFEAE\uFEB7\u202C");
    // Beh, tah, beh: tah medial between two joining behs; lone waw isolated.
    EXPECT_EQ(PreviewGlyphText("\x4B\x88\x4D \xBB"), u"\u202D\uFE90\uFEC4\uFE91 \uFEED\u202C");
}

} // namespace

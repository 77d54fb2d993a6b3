#include "shaping/codes_without_glyph.h"

#include "core/text_mapping.h"

#include <gtest/gtest.h>

namespace {

using kvd::shaping::CountCodesWithoutGlyph;
using kvd::shaping::GlyphlessKind;

TEST(CodesWithoutGlyphTest, CountsWhatVanishesFromTheGlyphTextByKind) {
    // Latin letters, a tab, "#", veh and tatweel beside Persian that shapes.
    const std::string text = "kvd سلام\t# \u06A4\u0640 ۱۲\r\n\u200Cب";
    const kvd::shaping::CodesWithoutGlyph found =
        CountCodesWithoutGlyph(kvd::core::TextToStream(text).stream);
    EXPECT_EQ(found.count, 7u);
    EXPECT_TRUE(found.Has(GlyphlessKind::kLatinLetter));
    EXPECT_TRUE(found.Has(GlyphlessKind::kControl));
    EXPECT_TRUE(found.Has(GlyphlessKind::kSymbol));
    EXPECT_TRUE(found.Has(GlyphlessKind::kOther));
}

TEST(CodesWithoutGlyphTest, NothingForTextThatShapesWhole) {
    // The non-joiner becomes a space and line breaks stay: nothing is left out.
    const kvd::shaping::CodesWithoutGlyph found = CountCodesWithoutGlyph(
        kvd::core::TextToStream("می\u200Cخواهم (۱۲.۵)، [x]\r\n\r\nسلام").stream);
    EXPECT_EQ(found.count, 1u); // the x
    EXPECT_EQ(found.kinds, 1u << static_cast<unsigned>(GlyphlessKind::kLatinLetter));
    EXPECT_EQ(CountCodesWithoutGlyph(kvd::core::TextToStream("سلام، ۱۲\r\n").stream).count, 0u);
}

// kvd-convert counts the code text it shapes; it finds what the stream of the same text gives,
// the first code counted included.
TEST(CodesWithoutGlyphTest, CodeTextCountsAsTheStream) {
    for (const std::string text :
         {"kvd سلام\t# \u06A4\u0640 ۱۲\r\n\u200Cب", "\u0640a", "\uFEFB\u200C\n\n", ""}) {
        const kvd::shaping::CodesWithoutGlyph fromStream =
            CountCodesWithoutGlyph(kvd::core::TextToStream(text).stream);
        const kvd::shaping::CodesWithoutGlyph fromCodes =
            kvd::shaping::CountCodeTextWithoutGlyph(kvd::core::TextToCodes(text).stream);
        EXPECT_EQ(fromCodes.count, fromStream.count) << text;
        EXPECT_EQ(fromCodes.kinds, fromStream.kinds) << text;
        EXPECT_EQ(fromCodes.first, fromStream.first) << text;
    }
    EXPECT_EQ(CountCodesWithoutGlyph(kvd::core::TextToStream("ب\u0640a").stream).first, 159);
}

} // namespace

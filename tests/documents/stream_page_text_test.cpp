#include "documents/stream_page_text.h"

#include "core/text_mapping.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using kvd::documents::PageTextOfStream;

TEST(PageTextOfStream, WritesEveryGroupAsThePageShowsIt) {
    // Alef, beh, ZWNJ, the digit one as a Persian digit, "<", "&", then a line break and ">".
    EXPECT_EQ(PageTextOfStream("0139014008204017900600038\r\n0062"),
              "&#1575;&#1576;&#8204;&#1777;&#0060;&#0038;\r\n&#0062;");
}

TEST(PageTextOfStream, KeepsEmptyLinesAndDropsWhatNamesNoCode) {
    EXPECT_EQ(PageTextOfStream("\r\n\r\n0065\r\n"), "\r\n\r\nA\r\n");
    EXPECT_EQ(PageTextOfStream("02569999"), "");
    EXPECT_EQ(PageTextOfStream("017801870188"), "&#1776;&#1785;&#1643;");
    EXPECT_EQ(PageTextOfStream(""), "");
}

using kvd::documents::ShownTextOfStream;

TEST(ShownTextOfStream, ShowsEachGroupAsItsCharacter) {
    // Alef, beh, ZWNJ, the digit one as a Persian digit, "<" and "&" as themselves.
    EXPECT_EQ(ShownTextOfStream("0139014008204017900600038\r\n0062"),
              "\u0627\u0628\u200C\u06F1<&\n>");
    EXPECT_EQ(ShownTextOfStream("\r\n\r\n0065\r\n02569999"), "\n\nA\n");
}

TEST(ShownTextOfStream, GivesTextTheTextMappingTurnsBackIntoTheStream) {
    // Every code the page writes (201-209 are digits it writes as 179-187), line breaks for
    // 10 and 13, and the ZWNJ group.
    std::string stream;
    for (int code = 1; code < 200; ++code) {
        stream +=
            code == 10 || code == 13 ? std::string("\r\n") : std::to_string(10000 + code).substr(1);
    }
    stream += "08204";
    const auto mapped = kvd::core::TextToStream(ShownTextOfStream(stream));
    EXPECT_EQ(mapped.stream, stream);
    EXPECT_EQ(mapped.unmapped.count, 0u);
}

} // namespace

#include "documents/stream_page_text.h"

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

} // namespace

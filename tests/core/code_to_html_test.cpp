/*
 * Checks the text that CodeToHtml gives for single codes, and the table of code points for codes
 * from 128 up. Sample codes cover plain characters, numeric references and codes that give
 * nothing; the table is then checked for order and for its two sets of digits, and a sweep over
 * the codes shows that no raw markup comes out.
 */
#include "core/code_set.h"
#include "core/code_to_html.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using modEditor::CodeToHtml;

struct HtmlCase {
    const char* name;
    std::int16_t code;
    std::string html;
};

void PrintTo(const HtmlCase& c, std::ostream* os) {
    *os << c.name;
}

class CodeToHtmlTest : public testing::TestWithParam<HtmlCase> {};

TEST_P(CodeToHtmlTest, GivesThePageText) {
    EXPECT_EQ(CodeToHtml(GetParam().code), GetParam().html);
}

// The table holds the Persian zero at code 200 as it does at 178, yet the page gets the zero-width
// non-joiner, 8204, for 200; only 201 to 209 come out as digits.
INSTANTIATE_TEST_SUITE_P(
    Codes, CodeToHtmlTest,
    testing::Values(HtmlCase{"Letter", 65, "A"}, HtmlCase{"Cr", 13, "\r"},
                    HtmlCase{"Nul", 0, std::string(1, '\0')}, HtmlCase{"Quote", 34, "\""},
                    HtmlCase{"Less", 60, "&#0060;"}, HtmlCase{"Greater", 62, "&#0062;"},
                    HtmlCase{"Ampersand", 38, "&#0038;"}, HtmlCase{"Del", 127, "\x7f"},
                    HtmlCase{"First", 128, "&#1523;"}, HtmlCase{"Ae", 199, "&#1749;"},
                    HtmlCase{"DigitZeroIsPersian", 178, "&#1776;"},
                    HtmlCase{"DigitNineIsPersian", 187, "&#1785;"},
                    HtmlCase{"ZwnjNotDigitZero", 200, "&#8204;"},
                    HtmlCase{"AfterZwnj", 201, "&#1777;"}, HtmlCase{"Last", 209, "&#1785;"},
                    HtmlCase{"PastTable", 210, ""}, HtmlCase{"Top", 255, ""},
                    HtmlCase{"Negative", -1, ""}, HtmlCase{"Large", 1000, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// In Unicode order, but for the digits 178-187: the Persian digits, which codes 200-209 hold too.
TEST(CodePointTableTest, RisesThroughTheArabicBlockWithPersianDigits) {
    const auto& table = kvd::core::CodePointTable;
    EXPECT_EQ(table.front(), 0x05F3);
    EXPECT_EQ(table.back(), 0x06F9);
    std::vector<std::uint16_t> others;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const int code = 128 + static_cast<int>(i);
        if (code >= 178 && code <= 187) {
            // Code 178 is at index 50 and is compared with index 72, which is code 200; both must
            // hold 0x06F0.
            EXPECT_EQ(table[i], table[i + 200 - 178]) << code;
            EXPECT_EQ(table[i], 0x06F0 + code - 178) << code;
        } else {
            others.push_back(table[i]);
        }
    }
    // With greater_equal the search stops at the first neighbours that are equal or fall, so
    // reaching the end proves a strict rise without duplicates.
    EXPECT_TRUE(std::adjacent_find(others.begin(), others.end(), std::greater_equal<>()) ==
                others.end());
}

// Whatever a document holds, the page text it opens as carries no markup of its own: every
// "&" starts one of the references and no "<" or ">" appears raw.
TEST(CodeToHtmlMarkupTest, NoCodeGivesMarkup) {
    for (int code = -1; code <= 256; ++code) {
        const std::string html = CodeToHtml(static_cast<std::int16_t>(code));
        EXPECT_EQ(html.find_first_of("<>"), std::string::npos) << code;
        if (html.find('&') != std::string::npos) {
            // Searching backwards from position 0 can match only at the start. Seven characters
            // are "&#", four digits and ";", so a lone "&" fails.
            EXPECT_EQ(html.rfind("&#", 0), 0u) << code;
            EXPECT_EQ(html.size(), 7u) << code;
            EXPECT_EQ(html.back(), ';') << code;
        }
    }
}

} // namespace

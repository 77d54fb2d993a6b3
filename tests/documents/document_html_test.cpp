#include "documents/document_file.h"
#include "documents/document_html.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kvd::documents::DocumentHtml;

// Open's fast path gives exactly the HTML text of the general document reader.
TEST(DocumentHtml, EqualsTheReadersHtmlOnRandomDocuments) {
    const std::vector<std::string_view> tokens = {
        "\r",   "\n",   "\r\n", "a",    "<",    ">", "&", std::string_view("\0", 1),
        "\x8b", "\xc8", "\xc9", "\xd2", "\xff", " "};
    for (unsigned seed = 1; seed <= 500; ++seed) {
        const std::string bytes = kvdtest::RandomText(tokens, seed, seed % 60);
        ASSERT_EQ(DocumentHtml(bytes), kvd::documents::ReadDocumentText(bytes).html)
            << "seed " << seed;
    }
}

struct HtmlCase {
    const char* name;
    std::string bytes;
    std::string html;
};

class DocumentHtmlOf : public testing::TestWithParam<HtmlCase> {};

TEST_P(DocumentHtmlOf, Document) {
    EXPECT_EQ(DocumentHtml(GetParam().bytes), GetParam().html);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DocumentHtmlOf,
    testing::Values(HtmlCase{"Empty", "", ""}, HtmlCase{"OnlyLineEnds", "\r\n\r\r\n", ""},
                    HtmlCase{"LineEndsKeptInside", "a\r\n\r\nb\rc", "a\r\rb\rc"},
                    HtmlCase{"TrailingLoneLfIsText", "a\n", "a\n"},
                    HtmlCase{"LfAfterDroppedLineEnd", "a\n\r\n", "a\n"},
                    HtmlCase{"References", "<&>\x8b\xc8", "&#0060;&#0038;&#0062;&#1575;&#8204;"},
                    HtmlCase{"NoCharacter", "\xd2\xff", ""}),
    [](const testing::TestParamInfo<HtmlCase>& info) { return info.param.name; });

} // namespace

/*
 * Holds the direct conversions of a document's bytes to the results they must equal. DocumentHtml
 * is compared with the html field of ReadDocumentText, and DocumentPageText with a text worked out
 * here from DocumentHtml, so the second test leans on the first. Random documents mix the byte
 * kinds; fixed rows then pin down line ends and references.
 */
#include "core/utf8_append.h"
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
    // The NUL token needs its length given, since a string_view made from the plain literal would
    // be empty.
    const std::vector<std::string_view> tokens = {
        "\r",   "\n",   "\r\n", "a",    "<",    ">", "&", std::string_view("\0", 1),
        "\x8b", "\xc8", "\xc9", "\xd2", "\xff", " "};
    for (unsigned seed = 1; seed <= 500; ++seed) {
        const std::string bytes = kvd::test::RandomText(tokens, seed, seed % 60);
        ASSERT_EQ(DocumentHtml(bytes), kvd::documents::ReadDocumentText(bytes).html)
            << "seed " << seed;
    }
}

// The page text is the HTML text with each reference past ASCII written as its character, the
// same length DocumentPageTextLength gives.
TEST(DocumentPageText, IsTheHtmlWithItsCharactersResolved) {
    const std::vector<std::string_view> tokens = {"\r",   "\n",   "\r\n", "a",    "<",    ">",
                                                  "&",    "\x80", "\x8b", "\xc7", "\xc8", "\xc9",
                                                  "\xd1", "\xd2", "\xff", " "};
    for (unsigned seed = 1; seed <= 300; ++seed) {
        const std::string bytes = kvd::test::RandomText(tokens, seed, seed % 60);
        std::string expected = DocumentHtml(bytes);
        // An & in the document comes out as &#0038;, so each "&#" found here starts a reference.
        // Going on from at + 1 steps past a reference that stays, which would otherwise be found
        // again forever.
        for (std::size_t at = expected.find("&#"); at != std::string::npos;
             at = expected.find("&#", at + 1)) {
            const std::size_t end = expected.find(';', at);
            // For "&#1575;" at 0, end is 6 and the digits are the 4 characters from 2; 1575 is
            // past ASCII, so all 7 bytes give way to the two of U+0627. "&#0060;" gives 60 and
            // stays a reference.
            const unsigned long value = std::stoul(expected.substr(at + 2, end - at - 2));
            if (value >= 128) {
                std::string character;
                kvd::core::AppendUtf8(static_cast<char32_t>(value), character);
                expected.replace(at, end + 1 - at, character);
            }
        }
        ASSERT_EQ(kvd::documents::DocumentPageText(bytes), expected) << "seed " << seed;
        ASSERT_EQ(kvd::documents::DocumentPageTextLength(bytes), expected.size())
            << "seed " << seed;
    }
    EXPECT_EQ(kvd::documents::DocumentPageText("<&>\x8b\xc8\r\n\xd1"),
              "&#0060;&#0038;&#0062;\u0627\u200c\r\u06f9");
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

// Closing line ends go, whether CR LF or lone CR, while those inside become one CR each. A lone LF
// is text, so "a\n\r\n" loses only its last two bytes.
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

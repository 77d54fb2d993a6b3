// The stream that reading a document gives is the one the editor page reports once it shows
// the HTML text. The page's HTML parser turns every CR LF and every lone CR of that text into
// one LF before the page sees it, so a document line end (a single CR in the text) followed by a
// line that starts with a lone LF is one line break in the page, not two.

#include "core/text_mapping.h"
#include "documents/document_file.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

using kvd::documents::ReadDocumentText;

struct PageStreamCase {
    const char* name;
    std::string document;
    std::string html;
    std::string stream;
};

class DocumentPageStream : public testing::TestWithParam<PageStreamCase> {};

TEST_P(DocumentPageStream, IsWhatThePageReports) {
    const auto text = ReadDocumentText(GetParam().document);
    EXPECT_EQ(text.html, GetParam().html);
    EXPECT_EQ(text.stream, GetParam().stream);
}

// The same with the document fed one byte at a time.
TEST_P(DocumentPageStream, IsTheSameByteByByte) {
    kvd::documents::DocumentReader reader;
    kvd::documents::DocumentText text;
    for (const char byte : GetParam().document) {
        reader.Append(std::string_view(&byte, 1), text);
    }
    reader.Finish(text);
    EXPECT_EQ(text.html, GetParam().html);
    EXPECT_EQ(text.stream, GetParam().stream);
}

INSTANTIATE_TEST_SUITE_P(
    LineEnds, DocumentPageStream,
    testing::Values(
        PageStreamCase{"LfAfterCrLf", "a\r\n\nb", "a\r\nb", "0097\r\n0098"},
        PageStreamCase{"TwoLfAfterCrLf", "a\r\n\n\nb", "a\r\n\nb", "0097\r\n\r\n0098"},
        PageStreamCase{"LfAfterEmptyLine", "a\r\n\r\n\nb", "a\r\r\nb", "0097\r\n\r\n0098"},
        PageStreamCase{"LfAfterLineEndAtEnd", "a\r\n\n", "a\r\n", "0097\r\n"},
        PageStreamCase{"LfAfterLineEndAtStart", "\r\n\nb", "\r\nb", "\r\n0098"},
        PageStreamCase{"LfBeforeLineEnd", "a\n\r\nb", "a\n\rb", "0097\r\n\r\n0098"},
        PageStreamCase{"LoneCrThenCrLf", "a\r\r\nb", "a\r\rb", "0097\r\n\r\n0098"},
        // A byte without a character adds nothing between the two; NUL, which the parser
        // drops only later, keeps them apart.
        PageStreamCase{"NoCharacterBetween", "a\r\n\xD2\xFF\nb", "a\r\nb", "0097\r\n0098"},
        PageStreamCase{"NoCharacterAfterLoneCr", "a\r\xFF\nb", "a\r\nb", "0097\r\n0098"},
        PageStreamCase{"NulBetween", std::string("a\r\n\0\nb", 6), std::string("a\r\0\nb", 5),
                       "0097\r\n\r\n0098"}),
    [](const testing::TestParamInfo<PageStreamCase>& info) { return info.param.name; });

void AppendUtf8(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// What the page holds for its first content: line ends normalised to LF before anything else,
// the "&#N;" references resolved, NUL dropped, as an HTML parser reads the text.
std::string PageTextOf(std::string_view html) {
    std::string text;
    for (std::size_t i = 0; i < html.size();) {
        if (html.substr(i, 2) == "&#") {
            const std::size_t end = html.find(';', i);
            AppendUtf8(static_cast<char32_t>(std::stoul(std::string(html.substr(i + 2)))), text);
            i = end + 1;
        } else if (html[i] == '\r') {
            text += '\n';
            i += html.substr(i, 2) == "\r\n" ? 2 : 1;
        } else if (html[i] == '\0') {
            ++i;
        } else {
            text += html[i++];
        }
    }
    return text;
}

TEST(DocumentPageStreamRandom, AgreesWithThePageForMixedLineEnds) {
    const std::vector<std::string> bytes = {
        "\r", "\n", "\r\n", "a", "\xC8", "\x8B", "<", "&", "0", "\xFF", std::string(1, '\0')};
    std::mt19937 random(11);
    std::uniform_int_distribution<std::size_t> pick(0, bytes.size() - 1);
    for (int round = 0; round < 3000; ++round) {
        std::string document;
        for (std::size_t n = round % 12; n > 0; --n) {
            document += bytes[pick(random)];
        }
        const auto text = ReadDocumentText(document);
        ASSERT_EQ(text.stream, kvd::core::TextToStream(PageTextOf(text.html)).stream)
            << testing::PrintToString(document);
    }
}

} // namespace

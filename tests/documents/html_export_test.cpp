/*
 * Exports streams as HTML and checks the result three ways: the body between the page's fixed head
 * and tail, whole pages against stored files, and the incremental exporter against the one-call
 * form. The body cases strip whatever head and tail the exporter reports, so a change to that
 * frame shows in the stored pages and not in the small cases. Except on Windows, a write that
 * breaks off part way is tried too.
 */
#include "documents/html_export.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using kvd::documents::HtmlExportBytes;

// The lines between the div lines, as the page holds them.
std::string Body(std::string_view page) {
    const std::string head = kvd::documents::HtmlPageHead();
    const std::string_view tail = kvd::documents::HtmlPageTail();
    EXPECT_TRUE(page.starts_with(head));
    EXPECT_TRUE(page.ends_with(tail));
    // The expectations above do not stop the function. With a page shorter than head and tail
    // together the unsigned length below would wrap round, so an empty body is returned, which
    // matches no case since each expected body ends in CR LF.
    if (page.size() < head.size() + tail.size()) {
        return {};
    }
    return std::string(page.substr(head.size(), page.size() - head.size() - tail.size()));
}

struct BodyCase {
    const char* name;
    std::string stream;
    std::int16_t mode;
    std::string body;
};

class HtmlExportBody : public testing::TestWithParam<BodyCase> {};

TEST_P(HtmlExportBody, HasBreaksAtLineEnds) {
    EXPECT_EQ(Body(HtmlExportBytes(GetParam().stream, modConvert::UnicodeModeOf(GetParam().mode))),
              GetParam().body);
}

// The streams are four-digit code groups, with 08204 as the five-digit one for ZWNJ. TwoLines
// reads 0065 as A, puts <br> before the CR LF of the line end, and closes the last line with a
// plain CR LF.
INSTANTIATE_TEST_SUITE_P(
    Cases, HtmlExportBody,
    testing::Values(BodyCase{"EmptyGivesOneEmptyLine", "", 0, "\r\n"},
                    BodyCase{"TwoLines", "0065\r\n0066", 0, "A<br>\r\nB\r\n"},
                    BodyCase{"EndingWithLineBreak", "0065\r\n", 0, "A<br>\r\n\r\n"},
                    BodyCase{"AlefAsCharacter", "0139", 0, "\xD8\xA7\r\n"},
                    BodyCase{"AlefAsNumberForSeparator", "0139", 1, "&#1575;\r\n"},
                    BodyCase{"AlefAsNumberForNumbers", "0139", 2, "&#1575;\r\n"},
                    BodyCase{"MarkupAsReferences", "006000380062", 0, "&#0060;&amp;&#0062;\r\n"},
                    // The text "&lt;b&gt;" shows as typed; the references the conversion
                    // writes stay references.
                    BodyCase{"TextsAmpersandInCharacters",
                             "00380108011600590098003801030116005908204", 0,
                             "&amp;lt;b&amp;gt;&#8204;\r\n"},
                    BodyCase{"TextsAmpersandInNumbers", "003801390038003508204", 2,
                             "&amp;&#1575;&amp;#&#8204;\r\n"},
                    // Codes 13 and 10 in a row make a CR LF of the output, a break as well.
                    BodyCase{"CodesCrLf", "006500130010", 1, "A<br>\r\n\r\n"}),
    [](const testing::TestParamInfo<BodyCase>& info) { return info.param.name; });

struct GoldenCase {
    std::int16_t mode;
    const char* stream;
    const char* file;
};

class HtmlExportGolden : public testing::TestWithParam<GoldenCase> {};

TEST_P(HtmlExportGolden, MatchesTheFixture) {
    kvd::test::TemporaryFolder folder;
    const std::string path = folder.File("page.html");
    std::string error;
    ASSERT_TRUE(kvd::documents::WriteHtmlExportFile(path, kvd::test::Fixture(GetParam().stream),
                                                    modConvert::UnicodeModeOf(GetParam().mode),
                                                    error))
        << error;
    const std::string written = kvd::test::ReadBytes(path);
    // The written bytes go to Reference as well, because the update mode rewrites the stored page
    // from them.
    EXPECT_EQ(written, kvd::test::Reference(GetParam().file, written));
}

INSTANTIATE_TEST_SUITE_P(Modes, HtmlExportGolden,
                         testing::Values(GoldenCase{0, "export.stream", "page_char.html"},
                                         GoldenCase{2, "export.stream", "page_number.html"},
                                         GoldenCase{0, "empty.stream", "page_empty.html"}));

TEST(HtmlExporter, PiecewiseEqualsWhole) {
    // The lone "0" and "x" put the groups out of step, and "\r" and "\n" may or may not meet as a
    // pair, so a piece can end in the middle of either.
    const std::vector<std::string_view> tokens = {"0065", "0139", "08204", "\r\n", "\r",  "\n",
                                                  "0013", "0010", "0",     "x",    "0038"};
    for (unsigned seed = 1; seed <= 200; ++seed) {
        const std::string stream = kvd::test::RandomText(tokens, seed, seed % 50);
        for (const std::int16_t mode : {0, 2}) {
            kvd::documents::HtmlExporter exporter(modConvert::UnicodeModeOf(mode));
            const auto pieces = kvd::test::RandomPieces(stream, seed, 1 + seed % 7);
            // The extra parentheses keep the comma between the template arguments from splitting
            // the macro's arguments.
            ASSERT_EQ(
                (kvd::test::Feed<kvd::documents::HtmlExporter, std::string>(exporter, pieces)),
                HtmlExportBytes(stream, modConvert::UnicodeModeOf(mode)))
                << "seed " << seed << " mode " << mode;
        }
    }
}

#ifndef _WIN32
TEST(HtmlExportFile, WriteFailingHalfWayLeavesTheEarlierFileIntact) {
    // 20000 groups give two bytes of UTF-8 each, about 40000 bytes, well past the 4096 at which
    // the helper stops the file growing.
    std::string stream;
    for (int i = 0; i < 20000; ++i) {
        stream += "0139";
    }
    kvd::test::ExpectWriteFailingHalfWayKeepsEarlierFile(
        "page.html", "<p>earlier</p>\r\n", [&](const std::string& path, std::string& error) {
            return kvd::documents::WriteHtmlExportFile(path, stream,
                                                       modConvert::UnicodeMode::Characters, error);
        });
}
#endif

} // namespace

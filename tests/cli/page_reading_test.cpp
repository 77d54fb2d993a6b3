// Inputs read as the editor page reads them. The page's HTML parser first turns every CR LF and
// lone CR of its text into one LF, and only then resolves character references:
//  - --from kvd: a document line end is a single CR in the page text, so an LF that starts the
//    next line joins it into one line end; --to kvd then writes what Save writes for that page;
//  - --from utf8-number: "&#13;" before a line end is one line break, a line end before
//    "&#10;" two.

#include "run_cli.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using kvd::test::RunCli;

struct OpenSaveCase {
    const char* name;
    std::string document;
    std::string saved;  // what Save writes after Open
    std::string stream; // what the page reports after Open

    friend void PrintTo(const OpenSaveCase& c, std::ostream* os) { *os << c.name; }
};

const OpenSaveCase kOpenSaveCases[] = {
    {"LoneLfInLine", "a\nb", "a\r\nb\r\n", "0097\r\n0098"},
    {"LfAfterCrLfLineEnd", "a\r\n\nb", "a\r\nb\r\n", "0097\r\n0098"},
    {"TwoLfAfterCrLfLineEnd", "a\r\n\n\nb", "a\r\n\r\nb\r\n", "0097\r\n\r\n0098"},
    {"LfAfterEmptyLine", "a\r\n\r\n\nb", "a\r\n\r\nb\r\n", "0097\r\n\r\n0098"},
    {"LfAfterLoneCrLineEnd", "a\r\r\nb", "a\r\n\r\nb\r\n", "0097\r\n\r\n0098"},
    {"LfBeforeLineEnd", "a\n\r\nb", "a\r\n\r\nb\r\n", "0097\r\n\r\n0098"},
    {"LfAfterLineEndAtEnd", "a\r\n\n", "a\r\n\r\n", "0097\r\n"},
    {"LfAfterLineEndAndByteWithoutCharacter", "a\r\n\xFF\nb", "a\r\nb\r\n", "0097\r\n0098"},
};

class OpenSaveTest : public testing::TestWithParam<OpenSaveCase> {};

TEST_P(OpenSaveTest, KvdToKvdWritesWhatOpenThenSaveWrites) {
    const auto result = RunCli({"--from", "kvd", "--to", "kvd"}, GetParam().document);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, GetParam().saved);
}

TEST_P(OpenSaveTest, KvdToStreamGivesWhatThePageReports) {
    const auto result = RunCli({"--from", "kvd", "--to", "stream"}, GetParam().document);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, GetParam().stream);
}

INSTANTIATE_TEST_SUITE_P(Documents, OpenSaveTest, testing::ValuesIn(kOpenSaveCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A byte without a character is named at the line the page shows it on.
TEST(OpenSaveLeftOutTest, CountsLinesAsThePageDoes) {
    const auto result = RunCli({"--from", "kvd", "--to", "stream"}, "a\r\n\n\xFF\r\xFE\nb\xFD\nc");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "0097\r\n\r\n0098\r\n0099");
    EXPECT_NE(result.err.find("3 characters outside the code set left out, the first at line 2, "
                              "column 1 (U+00FF)"),
              std::string::npos)
        << result.err;
}

struct NumberInputCase {
    const char* name;
    std::string text;
    std::string stream;

    friend void PrintTo(const NumberInputCase& c, std::ostream* os) { *os << c.name; }
};

const NumberInputCase kNumberInputCases[] = {
    {"CrReferenceThenCrLf", "a&#13;\r\nb", "0097\r\n0098"},
    {"CrReferenceThenLoneCr", "a&#13;\rb", "0097\r\n0098"},
    {"CrReferenceThenLf", "a&#13;\nb", "0097\r\n0098"},
    {"CrLfReferences", "a&#13;&#10;b", "0097\r\n0098"},
    {"LoneCrThenLfReference", "a\r&#10;b", "0097\r\n\r\n0098"},
    {"CrLfThenLfReference", "a\r\n&#x0A;b", "0097\r\n\r\n0098"},
    {"PlainLineEnds", "a\r\nb\rc\nd", "0097\r\n0098\r\n0099\r\n0100"},
};

class NumberInputTest : public testing::TestWithParam<NumberInputCase> {};

TEST_P(NumberInputTest, ResolvesReferencesAfterLineEnds) {
    const auto result = RunCli({"--from", "utf8-number", "--to", "stream"}, GetParam().text);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, GetParam().stream);
}

INSTANTIATE_TEST_SUITE_P(Texts, NumberInputTest, testing::ValuesIn(kNumberInputCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

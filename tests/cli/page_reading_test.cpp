// Inputs read as the editor page reads them. The page's HTML parser first turns every CR LF and
// lone CR of its text into one LF, and only then resolves character references: with
// --from utf8-number, "&#13;" before a line end is one line break, a line end before "&#10;" two.

#include "run_cli.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using cli_test::RunCli;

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

// A byte order mark that starts UTF-8 input is dropped, not converted or counted; one anywhere
// else, or a mark cut short, is text.

#include "conversions/leading_bom.h"
#include "run_cli.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kvd::test::RunCli;

// One input, the arguments to convert it with, and the output and message expected. An exit code
// is not among them because every case must end with 0, even when characters are left out.
struct BomCase {
    const char* name;
    std::vector<std::string> args;
    std::string input;
    std::string out;
    std::string errHas; // "" for nothing on standard error
};

void PrintTo(const BomCase& c, std::ostream* os) {
    *os << c.name;
}

// U+FEFF in UTF-8. It stands before the cases because they are built from it, and objects in one
// file are initialized in the order they are defined.
const std::string kBom = "\xEF\xBB\xBF";

// A dropped mark takes up no column: with two marks before "A", the second is reported at column
// 1. A mark cut short counts by bytes, so EF BB gives 2 characters.
const BomCase kCases[] = {
    {"Utf8ToStream", {"--to", "stream"}, kBom + "AB", "00650066", ""},
    {"Utf8ToGlyphs", {"--to", "vgf"}, kBom + "\xD8\xA8", "\x4A", ""},
    {"Utf8NumberToStream",
     {"--from", "utf8-number", "--to", "stream"},
     kBom + "&#1576;",
     "0140",
     ""},
    {"StrictAcceptsIt", {"--strict", "--to", "stream"}, kBom + "A", "0065", ""},
    {"OnlyTheMark", {"--to", "stream"}, kBom, "", ""},
    {"MarkInsideTheTextIsLeftOut", {"--to", "stream"}, "A" + kBom, "0065", "(U+FEFF)"},
    {"SecondMarkIsLeftOut", {"--to", "stream"}, kBom + kBom + "A", "0065", "column 1 (U+FEFF)"},
    {"MarkCutShortIsInvalidText", {"--to", "stream"}, "\xEF\xBB", "", "2 characters"},
};

class LeadingBomTest : public testing::TestWithParam<BomCase> {};

TEST_P(LeadingBomTest, ConvertsTheTextAfterIt) {
    const BomCase& c = GetParam();
    const auto result = RunCli(c.args, c.input);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, c.out);
    // Empty means that dropping the mark must not be reported at all.
    if (c.errHas.empty()) {
        EXPECT_EQ(result.err, "");
    } else {
        EXPECT_NE(result.err.find(c.errHas), std::string::npos) << result.err;
    }
}

INSTANTIATE_TEST_SUITE_P(Inputs, LeadingBomTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Whatever the pieces, the same bytes come out.
TEST(LeadingBomPieces, MarkSplitAcrossPiecesIsDropped) {
    // Matched by index with the expected texts below; only the first input holds a whole mark, so
    // the others must come out unchanged.
    const std::vector<std::string> inputs = {kBom + "AB",
                                             "\xEF\xBB"
                                             "A",
                                             "AB", "\xEF", ""};
    const std::vector<std::string> expected = {"AB",
                                               "\xEF\xBB"
                                               "A",
                                               "AB", "\xEF", ""};
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        // Runs up to and including the size, so either piece may be empty: the five bytes of the
        // first input are cut in six ways, two of them inside the mark.
        for (std::size_t cut = 0; cut <= inputs[i].size(); ++cut) {
            // A new object for each cut, because only the start of an input may lose a mark.
            kvd::conversions::LeadingBom bom;
            std::string out;
            const auto sink = [&](std::string_view text) { out += text; };
            bom.Append(std::string_view(inputs[i]).substr(0, cut), sink);
            bom.Append(std::string_view(inputs[i]).substr(cut), sink);
            // Tells it that no more bytes will come; by then an input that is only the first byte
            // of a mark must have come out as text.
            bom.Finish(sink);
            EXPECT_EQ(out, expected[i]) << "input " << i << " cut at " << cut;
        }
    }
}

} // namespace

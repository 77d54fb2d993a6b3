// Glyph text and shaped text as input: what they cannot read (positions that glyph text never
// holds, characters without a code) is reported as characters outside the code set are, and
// --strict refuses it.

#include "cli/kvd_convert.h"
#include "run_cli.h"
#include "shaping/shape_glyphs.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using kvd::test::RunCli;

// Input that kvd-convert reads back into editable text, with something it cannot read.
struct UnreadableCase {
    const char* from;
    std::string input;
    std::string stream; // what it reads
    std::string report;

    friend void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.from; }
};

const UnreadableCase kUnreadableCases[] = {
    // Beh alef, then a line with beh, the euro sign's byte 80 and "#".
    {"vgf", "\x49\x4D\r\n\x4A\x80#", "01400139\r\n0140",
     "2 characters outside the code set left out, the first at line 2, column 2 (U+20AC)"},
    // Beh alef shaped, then a line with isolated beh and "é", which has no code. The place
    // named is the one in the line read back: "é" is shown left of the beh, so it comes
    // first in reading order.
    {"forms", "\uFE8E\uFE91\r\n\uFE8Fé", "01400139\r\n0140",
     "1 character outside the code set left out, the first at line 2, column 1 (U+00E9)"},
};

class UnreadableInputTest : public testing::TestWithParam<UnreadableCase> {};

TEST_P(UnreadableInputTest, LeavesOutAndReportsWhatItCannotRead) {
    const auto result = RunCli({"--from", GetParam().from, "--to", "stream"}, GetParam().input);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, GetParam().stream);
    EXPECT_EQ(result.err, "kvd-convert: " + GetParam().report + "\n");
}

TEST_P(UnreadableInputTest, StrictRefusesWhatItCannotRead) {
    const kvd::test::TemporaryFolder folder;
    folder.Write("old.txt", "OLD");
    const auto result = RunCli(
        {"--from", GetParam().from, "--strict", "-o", folder.File("old.txt")}, GetParam().input);
    EXPECT_EQ(result.exitCode, kvd::cli::kExitRefused);
    EXPECT_NE(result.err.find("nothing written (--strict)"), std::string::npos) << result.err;
    EXPECT_EQ(kvd::test::ReadBytes(folder.File("old.txt")), "OLD");
}

INSTANTIATE_TEST_SUITE_P(Formats, UnreadableInputTest, testing::ValuesIn(kUnreadableCases),
                         [](const auto& info) { return std::string(info.param.from); });

TEST(GlyphTextInputTest, StrictWritesGlyphTextThatShapingWrote) {
    const std::string glyphs = kvd::shaping::ShapeGlyphs("0151016301390164003201790180");
    const auto result = RunCli({"--from", "vgf", "--strict", "--to", "vgf"}, glyphs);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, glyphs);
    EXPECT_EQ(result.err, "");
}

TEST(GlyphTextInputTest, DigitsAndPunctuationComeBackPersianOrAscii) {
    // "12, 3?" in glyph text: the digits and the comma, then the question mark on the left.
    const std::string glyphs = "\x3F\x33\x20\x2C\x31\x32";
    EXPECT_EQ(RunCli({"--from", "vgf", "--to", "utf8"}, glyphs).out, "۱۲، ۳؟\r\n");
    EXPECT_EQ(RunCli({"--from", "vgf-ascii", "--to", "utf8"}, glyphs).out, "12, 3?\r\n");
}

TEST(GlyphTextInputTest, HelpNamesTheGlyphTextInputs) {
    const auto result = RunCli({"--help"});
    for (const char* format : {"  vgf ", "  vgf-ascii "}) {
        EXPECT_NE(result.out.find(format), std::string::npos) << format;
    }
}

} // namespace

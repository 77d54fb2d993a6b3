// Glyph text as input: positions that glyph text never holds are reported as characters
// outside the code set are, and --strict refuses them.

#include "cli/kvd_convert.h"
#include "run_cli.h"
#include "shaping/shape_glyphs.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using cli_test::RunCli;

// Beh alef, then a line with beh, the euro sign's byte 80 and "#".
const std::string kGlyphsWithUnreadable = "\x49\x4D\r\n\x4A\x80#";

TEST(GlyphTextInputTest, LeavesOutAndReportsUnreadablePositions) {
    const auto result = RunCli({"--from", "vgf", "--to", "stream"}, kGlyphsWithUnreadable);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "01400139\r\n0140");
    EXPECT_EQ(result.err, "kvd-convert: 2 characters outside the code set left out, the first at "
                          "line 2, column 2 (U+20AC)\n");
}

TEST(GlyphTextInputTest, StrictRefusesUnreadablePositions) {
    const testing_support::TemporaryFolder folder;
    folder.Write("old.txt", "OLD");
    const auto result =
        RunCli({"--from", "vgf", "--strict", "-o", folder.File("old.txt")}, kGlyphsWithUnreadable);
    EXPECT_EQ(result.exitCode, kvd::cli::kExitRefused);
    EXPECT_NE(result.err.find("nothing written (--strict)"), std::string::npos) << result.err;
    EXPECT_EQ(cli_test::ReadAll(folder.File("old.txt")), "OLD");
}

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

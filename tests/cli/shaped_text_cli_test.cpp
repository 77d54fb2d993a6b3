// Shaped Unicode on the command line: written by --to forms, read back by --from forms (what it
// cannot read: glyph_text_input_test.cpp).

#include "run_cli.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using kvd::test::RunCli;

TEST(ShapedTextCliTest, WritesFormsInVisualOrder) {
    const auto result = RunCli({"--from", "utf8", "--to", "forms"}, "می\u200Cخواهم (۱۲)\nبا");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "(۱۲) \uFEE2\uFEEB\uFE8D\uFEEE\uFEA7\uFBFD\uFEE3\r\n\uFE8E\uFE91\r\n");
}

TEST(ShapedTextCliTest, ReadsBackTheTextThatWasShaped) {
    const std::string text = "می\u200Cخواهم ۱۲ کتاب، (سلام)؟\r\nلا ء";
    const auto shaped = RunCli({"--from", "utf8", "--to", "forms"}, text);
    ASSERT_EQ(shaped.exitCode, 0) << shaped.err;
    const auto back = RunCli({"--from", "forms", "--strict", "--to", "stream"}, shaped.out);
    EXPECT_EQ(back.exitCode, 0) << back.err;
    // The export's final CR LF comes back as one more line break.
    EXPECT_EQ(back.out, RunCli({"--from", "utf8", "--to", "stream"}, text).out + "\r\n");
}

} // namespace

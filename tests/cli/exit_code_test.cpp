// Exit codes and messages: done, files that cannot be read or written, usage errors, and the
// --strict refusal; a failed or refused run leaves an existing output as it was.

#include "run_cli.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temporary_folder.h"

#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using kvd::test::ReadBytes;
using kvd::test::RunCli;
using kvd::test::TemporaryFolder;
using namespace std::string_literals;

// One run of kvd-convert and what must come of it. The cases fill the fields by position and stop
// early where the defaults will do, so a new field belongs at the end, with a default.
struct ExitCase {
    const char* name;
    std::vector<std::string> args; // "{dir}" stands for the test's folder
    int exitCode;
    std::string errHas;                       // a part of standard error ("" for none at all)
    // An empty string and nullopt differ here: "" demands that nothing was written, while nullopt
    // skips the check, as for the help, whose wording is tested further down.
    std::optional<std::string> out = {};      // all of standard output, when given
    std::optional<std::string> oldAfter = {}; // all of {dir}/old.txt afterwards, when given
    std::string input = {};                   // standard input
    bool textOut = false;                     // standard output is text (the version)

    // GoogleTest finds this by argument-dependent lookup and names the case in its messages
    // instead of dumping the bytes of the struct.
    friend void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }
};

const ExitCase kCases[] = {
    {"Done",
     {"--to", "stream", "-o", "{dir}/old.txt", "{dir}/good.txt"},
     0,
     "",
     "",
     "01510163013901640032"},
    {"StandardInputByDash", {"--to", "stream", "-"}, 0, "", "0065", std::nullopt, "A"},
    {"Help", {"--help"}, 0, "", std::nullopt, std::nullopt},
    {"Version", {"--version"}, 0, "", "kvd-convert 4.53.0\n", std::nullopt, "", true},
    {"UnknownOption", {"--frobnicate"}, 2, "unknown option \"--frobnicate\"\nUsage:", ""},
    {"UnknownFormat", {"--to", "pdf"}, 2, "unknown output format \"pdf\"", ""},
    {"MissingValue", {"{dir}/good.txt", "--from"}, 2, "\"--from\" needs a value", ""},
    {"TwoInputs", {"{dir}/good.txt", "{dir}/bad.txt"}, 2, "more than one input file", ""},
    {"MissingInput",
     {"-o", "{dir}/old.txt", "{dir}/missing.txt"},
     1,
     "cannot read \"{dir}/missing.txt\": No such file or directory",
     "",
     "OLD"},
    {"InputIsAFolder",
     {"-o", "{dir}/old.txt", "{dir}/folder"},
     1,
     "cannot read \"{dir}/folder\": ",
     "",
     "OLD"},
    {"OutputIsAFolder",
     {"-o", "{dir}/folder", "{dir}/good.txt"},
     1,
     "cannot write \"{dir}/folder\": ",
     ""},
    {"OutputInMissingFolder",
     {"-o", "{dir}/nowhere/out.txt", "{dir}/good.txt"},
     1,
     "cannot write \"{dir}/nowhere/out.txt\": No such file or directory",
     ""},
    {"NotUtf8LeftOut",
     {"--to", "stream", "{dir}/bad.txt"},
     0,
     "kvd-convert: 2 characters outside the code set left out, the first at line 2, column 2 "
     "(U+FFFD)\n",
     "0065\r\n006600670068"},
    {"StrictRefusesToStandardOutput",
     {"--strict", "{dir}/bad.txt"},
     3,
     "2 characters outside the code set, the first at line 2, column 2 (U+FFFD); nothing "
     "written (--strict)",
     ""},
    {"StrictLeavesOutputAsItWas",
     {"--strict", "-o", "{dir}/old.txt", "{dir}/bad.txt"},
     3,
     "nothing written",
     "",
     "OLD"},
    {"StrictWritesCleanText",
     {"--strict", "--to", "stream", "{dir}/good.txt"},
     0,
     "",
     "01510163013901640032"},
    {"TruncatedDocument", {"--to", "stream", "{dir}/truncated.kvd"}, 0, "", "0065\r\n01400139"},
    {"DocumentBytesWithoutCharacter",
     {"--to", "stream", "{dir}/odd.kvd"},
     0,
     "2 characters outside the code set left out, the first at line 2, column 2 (U+00FA)",
     "0065\r\n00660067"},
};

// Puts the folder's path in place of every "{dir}"; the 5 is the length of that placeholder. Each
// search starts again from the beginning, so the path must not contain "{dir}" itself, or the loop
// would never end.
std::string Expand(std::string text, const std::string& dir) {
    for (std::size_t at; (at = text.find("{dir}")) != std::string::npos;) {
        text.replace(at, 5, dir);
    }
    return text;
}

class ExitCodeTest : public testing::TestWithParam<ExitCase> {};

// Every case gets the same set of files, written before the run, so none depends on what another
// case did to old.txt.
TEST_P(ExitCodeTest, ExitsAndReports) {
    const ExitCase& c = GetParam();
    const TemporaryFolder folder;
    const std::string dir = folder.Path().string();
    folder.Write("old.txt", "OLD");
    folder.Write("good.txt", "سلام ");
    // The literal is split because a hex escape takes in all hex digits that follow: "\xFFC" would
    // be read as one escape, not as a byte and a "C".
    folder.Write("bad.txt", "A\r\nB\xFF"
                            "C\xD8"
                            "D");
    folder.Write("truncated.kvd", "A\r\n\x8C\x8B"); // cut short: the last line has no line end
    // The s suffix keeps the final zero byte; as a plain literal the text would end before it, and
    // only one character would be counted as left out.
    folder.Write("odd.kvd", "A\r\nB\xFA"
                            "C\x00"s); // 250 and 0 name no character
    // Serves both as an input that cannot be read and as an output that cannot be written.
    std::filesystem::create_directory(folder.File("folder"));

    std::vector<std::string> args;
    for (const auto& arg : c.args) {
        args.push_back(Expand(arg, dir));
    }
    const auto result = RunCli(args, c.input);

    EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
    // Needs its own branch, since a search for an empty string succeeds in any text and would let
    // unexpected messages pass.
    if (c.errHas.empty()) {
        EXPECT_EQ(result.err, "");
    } else {
        // Expanded like the arguments, because the messages quote the full path of the file.
        EXPECT_NE(result.err.find(Expand(c.errHas, dir)), std::string::npos) << result.err;
    }
    if (c.out) {
        // Only text output is compared without its carriage returns; converted output must match
        // byte for byte, since its CR LF line ends are part of the result.
        EXPECT_EQ(c.textOut ? kvd::test::WithoutCr(result.out) : result.out, *c.out);
    }
    if (c.oldAfter) {
        EXPECT_EQ(ReadBytes(folder.File("old.txt")), *c.oldAfter);
    }
    // No temporary file is left behind, whatever the outcome.
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // Lists exactly what the test itself creates. A case that writes its output under a new
        // name in this folder has to add that name here, or its own result counts as left behind.
        EXPECT_TRUE(name == "old.txt" || name == "good.txt" || name == "bad.txt" ||
                    name == "truncated.kvd" || name == "odd.kvd" || name == "folder")
            << name << " left behind";
    }
}

// The case names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ExitCodeTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The help is also the manual page, which names every option and exit status.
TEST(HelpTest, NamesEveryOptionTheParserTakesAndEveryExitStatus) {
    const auto result = RunCli({"--help"});
    struct Option {
        const char* name;
        const char* value; // nullptr for an option without a value
    };
    // Kept by hand: an option added to the parser is checked against the help only once it is
    // listed here, with a sample value if it takes one.
    for (const Option option :
         {Option{"--from", "utf8"}, Option{"--to", "kvd"}, Option{"--strict", nullptr},
          Option{"-o", "out.kvd"}, Option{"--output", "out.kvd"}, Option{"-h", nullptr},
          Option{"--help", nullptr}, Option{"--version", nullptr}, Option{"--", nullptr}}) {
        std::vector<std::string_view> args{option.name};
        if (option.value != nullptr) {
            args.push_back(option.value);
        }
        // Calls the parser directly, so that an option the help still names but the parser no
        // longer takes fails here.
        EXPECT_EQ(kvd::cli::ParseCommandLine(args).error, "") << option.name;
        const std::string listed = std::string("\n  ") + option.name;
        // An option may open a line, followed by a space or by a comma and its other spelling, or
        // it may be that second spelling. The character required after the name keeps "--" from
        // being found in "--from".
        EXPECT_TRUE(result.out.find(listed + " ") != std::string::npos ||
                    result.out.find(listed + ", ") != std::string::npos ||
                    result.out.find(", " + std::string(option.name) + " ") != std::string::npos)
            << option.name;
    }
    const std::size_t exitStatus = result.out.find("\nExit status:");
    // Stops the test here, since the searches below start from this position and would all fail
    // without it.
    ASSERT_NE(exitStatus, std::string::npos);
    for (const char* status : {"0", "1", "2", "3"}) {
        // Searching from the heading on keeps a similar line earlier in the help from standing in
        // for a missing status.
        EXPECT_NE(result.out.find(std::string("\n  ") + status + "  ", exitStatus),
                  std::string::npos)
            << status;
    }
}

TEST(HelpTest, NamesEveryFormat) {
    const auto result = RunCli({"--help"});
    for (const char* format :
         {"kvd", "utf8", "utf8-number", "stream", "vgf", "html", "html-number", "forms"}) {
        // The space after the name matters: without it "utf8" would be found in "utf8-number" and
        // "html" in "html-number".
        EXPECT_NE(result.out.find(std::string("  ") + format + " "), std::string::npos) << format;
    }
}

} // namespace

// Standard output keeps kvd-convert's promise: --strict writes the whole output or nothing even
// when the temporary folder cannot hold it, every write is checked up to the last, and output
// that grows far beyond its input (long runs of empty lines) comes out whole and in order.

#include "cli/kvd_convert.h"
#include "conversions/whole_conversion.h"
#include "tests/support/file_bytes.h"
#include "tests/support/run_program.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#ifndef _WIN32

#include <sys/stat.h>

#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace {

using namespace kvd::test;

void WriteText(const std::string& path, const std::string& text) {
    kvd::test::WriteBytes(path, text);
}

// Converts to a code stream: each "A" gives "0065", and "é" is outside the code set.
std::string GoodText() {
    // The 2000 letters give 8000 bytes of output, so both the input and its output pass the
    // 1000-byte limit of the Full case.
    return std::string(2000, 'A');
}
std::string GoodOutput() {
    std::string out;
    for (int i = 0; i < 2000; ++i) {
        out += "0065";
    }
    return out;
}

// File hands the path to the converter as an argument; Pipe feeds the same bytes through cat, so
// they arrive on standard input and cannot be read a second time.
enum class Input { File, Pipe };
// Missing is a path that is never created, ReadOnly a folder of mode 0555, and Full a writable
// folder where a limit on file size stops the write.
enum class TempFolder { Usable, Missing, ReadOnly, Full };

struct StrictCase {
    const char* name;
    Input input;
    bool leftOut; // the text holds a character outside the code set
    TempFolder temp;
    int exitCode;
    std::string errHas;

    friend void PrintTo(const StrictCase& c, std::ostream* os) { *os << c.name; }
};

class StrictToStandardOutput : public ::testing::TestWithParam<StrictCase> {};

TEST_P(StrictToStandardOutput, WritesAllOrNothing) {
    const StrictCase& c = GetParam();
    // Root is not held back by permission bits, so a folder of mode 0555 would still accept its
    // files; the read-only case needs a child without privileges.
    if (c.temp == TempFolder::ReadOnly && !CanRunUnprivileged()) {
        GTEST_SKIP() << "setpriv is needed to test permissions as root";
    }
    // The folder gets 0755 and the input 0644 so that an unprivileged child can still reach and
    // read the input; the temporary folder alone is to refuse it.
    TemporaryFolder folder;
    ::chmod(folder.Path().c_str(), 0755);
    const std::string input = folder.File("in.txt");
    // The two bytes are é in UTF-8. They come last, after 2000 letters that convert, so a
    // converter that wrote as it went would already have given output when it met them.
    WriteText(input, GoodText() + (c.leftOut ? "\xC3\xA9" : ""));
    ::chmod(input.c_str(), 0644);
    const std::string temp = folder.File("temp");
    // The mode is set after creation because chmod, unlike the creation of a folder, is not cut
    // down by the umask.
    if (c.temp != TempFolder::Missing) {
        std::filesystem::create_directory(temp);
        ::chmod(temp.c_str(), c.temp == TempFolder::ReadOnly ? 0555 : 0777);
    }
    const std::string command = std::string(KVD_CONVERT_PATH) + " --strict --to stream";
    RunOptions options;
    options.unprivileged = c.temp == TempFolder::ReadOnly;
    options.environment = {"TMPDIR=" + temp};
    // A file that grows past 1000 bytes fails with "File too large", which takes the place of a
    // full disk without needing one.
    options.fileSizeLimit = c.temp == TempFolder::Full ? 1000 : -1;
    // With sh -c the argument after the script becomes $0, which is how cat gets the input's path.
    // The shell returns the status of the last command in the pipeline, here the converter's.
    const ProgramResult result =
        c.input == Input::File
            ? RunProgram({KVD_CONVERT_PATH, "--strict", "--to", "stream", input}, options)
            : RunProgram({"sh", "-c", "cat \"$0\" | " + command, input}, options);
    EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
    EXPECT_EQ(result.out, c.exitCode == 0 ? GoodOutput() : std::string());
    EXPECT_NE(result.err.find(c.errHas), std::string::npos) << result.err;
    if (c.exitCode == 1) {
        EXPECT_NE(result.err.find(temp), std::string::npos) << result.err;
    }
}

// Exit code 3 goes with a character outside the code set, and 1 with a temporary folder that a
// piped run cannot use.
const StrictCase kStrictCases[] = {
    // A file is read twice instead: no temporary folder is needed.
    {"FileWithoutTemporaryFolder", Input::File, false, TempFolder::Missing, 0, ""},
    {"FileRefusedWithoutTemporaryFolder", Input::File, true, TempFolder::Missing, 3,
     "nothing written (--strict)"},
    {"PipeHeldInTemporaryFolder", Input::Pipe, false, TempFolder::Usable, 0, ""},
    {"PipeRefused", Input::Pipe, true, TempFolder::Usable, 3, "nothing written (--strict)"},
    {"PipeWithoutTemporaryFolder", Input::Pipe, false, TempFolder::Missing, 1,
     "No such file or directory"},
    {"PipeWithReadOnlyTemporaryFolder", Input::Pipe, false, TempFolder::ReadOnly, 1,
     "Permission denied"},
    {"PipeWithFullTemporaryFolder", Input::Pipe, false, TempFolder::Full, 1, "File too large"},
};

INSTANTIATE_TEST_SUITE_P(Cases, StrictToStandardOutput, ::testing::ValuesIn(kStrictCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A FIFO streams as standard output does: a refused run gives its reader nothing at all, even
// when the character left out comes long after the first output.
class StrictToFifo : public ::testing::TestWithParam<std::tuple<Input, bool>> {};

TEST_P(StrictToFifo, GivesTheReaderAllOrNothing) {
    const auto [inputKind, leftOut] = GetParam();
    TemporaryFolder folder;
    const std::string input = folder.File("in.txt");
    const std::size_t letters = 300000; // more than one piece of input
    WriteText(input, std::string(letters, 'A') + (leftOut ? "\xC3\xA9" : ""));
    std::string expected;
    // Four digits a letter make 1,200,000 bytes; for a refused run the loop does not start and
    // expected stays empty.
    for (std::size_t i = 0; !leftOut && i < letters; ++i) {
        expected += "0065";
    }
    const std::string fifo = folder.File("out.fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string read;
    // Opening a FIFO to read waits until it is opened for writing, and a writer stalls once the
    // pipe's buffer is full, so the reader needs a thread of its own, started before the
    // converter. A refused run must open and close the FIFO too, or the join below would not
    // return.
    std::thread reader([&] { read = kvd::test::ReadBytes(fifo); });
    const std::string command = std::string(KVD_CONVERT_PATH) + " --strict --to stream -o \"$1\"";
    const ProgramResult result =
        inputKind == Input::File
            ? RunProgram({KVD_CONVERT_PATH, "--strict", "--to", "stream", "-o", fifo, input})
            : RunProgram({"sh", "-c", "cat \"$0\" | " + command, input, fifo});
    // The join must come before read is looked at: the thread fills that string, and only its end
    // makes the bytes complete and visible here.
    reader.join();
    EXPECT_EQ(result.exitCode, leftOut ? 3 : 0) << result.err;
    // The sizes are compared first and the contents as a plain true or false, so a failure does
    // not print more than a million characters.
    EXPECT_EQ(read.size(), expected.size());
    EXPECT_TRUE(read == expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, StrictToFifo,
                         ::testing::Combine(::testing::Values(Input::File, Input::Pipe),
                                            ::testing::Bool()));

struct FullDiskCase {
    const char* name;
    std::vector<std::string> args;
    std::string input;
    int exitCode;
};

class FullStandardOutput : public ::testing::TestWithParam<FullDiskCase> {};

// Output far smaller than a buffer still fails at the last flush.
TEST_P(FullStandardOutput, IsAFailure) {
    const FullDiskCase& c = GetParam();
    TemporaryFolder folder;
    const std::string input = folder.File("in.txt");
    WriteText(input, c.input);
    std::vector<std::string> args = {KVD_CONVERT_PATH};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.push_back(input);
    RunOptions options;
    // The Linux device /dev/full can be opened, but each write to it fails with ENOSPC, so the
    // failure has to be noticed on writing or flushing.
    options.output = "/dev/full";
    const ProgramResult result = RunProgram(args, options);
    EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
    if (c.exitCode == 1) {
        EXPECT_NE(result.err.find("cannot write standard output: No space left on device"),
                  std::string::npos)
            << result.err;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FullStandardOutput,
    ::testing::Values(FullDiskCase{"Small", {"--to", "stream"}, "A", 1},
                      FullDiskCase{"SmallStrict", {"--strict", "--to", "stream"}, "A", 1},
                      FullDiskCase{"Document", {"--to", "kvd"}, "A", 1},
                      FullDiskCase{"NothingToWrite", {"--to", "stream"}, "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A document's run of empty lines comes out in pieces; the whole is what the conversion in
// one piece gives, for every output.
class LongRunOfEmptyLines : public ::testing::TestWithParam<const char*> {};

TEST_P(LongRunOfEmptyLines, ComesOutWholeAndInOrder) {
    std::string document = "a";
    // This makes 196,613 line breaks, or 393,226 bytes: the 5 keeps the run from being a whole
    // multiple of 65536, so a remainder has to come out as well.
    for (int i = 0; i < 3 * 65536 + 5; ++i) {
        document += "\r\n";
    }
    // The b marks the end of the long run and the c follows one more empty line, so text written
    // ahead of pending empty lines would show as a difference.
    document += "b\r\n\r\nc";
    TemporaryFolder folder;
    const std::string input = folder.File("in.kvd");
    WriteText(input, document);
    const ProgramResult result = RunProgram({KVD_CONVERT_PATH, "--to", GetParam(), input});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto to = kvd::conversions::OutputFormatNamed(GetParam());
    ASSERT_TRUE(to.has_value());
    const auto whole =
        kvd::conversions::ConvertBytes(document, kvd::conversions::InputFormat::Kvd, *to);
    EXPECT_EQ(result.out.size(), whole.bytes.size());
    EXPECT_TRUE(result.out == whole.bytes);
}

INSTANTIATE_TEST_SUITE_P(Outputs, LongRunOfEmptyLines,
                         ::testing::Values("vgf", "utf8", "utf8-number", "html", "html-number",
                                           "kvd", "stream"));

struct StreamLossCase {
    const char* name;
    std::string to;
    std::string stream;
    int exitCode; // under --strict
    std::string errHas;
};

class StrictCodeStream : public ::testing::TestWithParam<StreamLossCase> {};

TEST_P(StrictCodeStream, CountsWhatTheStreamLoses) {
    const StreamLossCase& c = GetParam();
    TemporaryFolder folder;
    const std::string input = folder.File("in.stream");
    WriteText(input, c.stream);
    const ProgramResult result =
        RunProgram({KVD_CONVERT_PATH, "--strict", "--from", "stream", "--to", c.to, input});
    EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
    EXPECT_NE(result.err.find(c.errHas), std::string::npos) << result.err;
    // The bytes are compared for stream output alone; for another output that succeeds, the exit
    // code and the message are all that is checked.
    if (c.exitCode == 3) {
        EXPECT_EQ(result.out, "");
    } else if (c.to == "stream") {
        EXPECT_EQ(result.out, c.stream); // a code stream out is the stream as it came
    }
}

const StreamLossCase kStreamLossCases[] = {
    {"AboveCodeSet", "utf8", "0065\r\n0300", 3,
     "1 character outside the code set, the first at line 2, column 1 (U+012C); nothing "
     "written (--strict)"},
    {"AboveCodeSetToDocument", "kvd", "0065\r\n00669999", 3, "line 2, column 2 (U+270F)"},
    {"ZeroToDocument", "kvd", "00650000", 3, "column 2 (U+0000)"},
    {"AfterZwnjToDocument", "kvd", "0065082040255", 3, "1 character"},
    {"NamesTheFirstOfSeveral", "kvd", "021002110065", 3,
     "2 characters outside the code set, "
     "the first at line 1, column 1 (U+00D2)"},
    {"CodeSetOnly", "kvd", "0065082040209\r\n0001", 0, ""},
    // Groups 210 to 255 name no character: every output but a code stream drops them.
    {"PastTableToUtf8", "utf8", "0065\r\n0210", 3, "line 2, column 1 (U+00D2)"},
    {"PastTableToUtf8Number", "utf8-number", "0065\r\n0255", 3, "line 2, column 1 (U+00FF)"},
    {"PastTableToHtml", "html", "00650210", 3, "line 1, column 2 (U+00D2)"},
    {"PastTableToHtmlNumber", "html-number", "00650210", 3, "line 1, column 2 (U+00D2)"},
    {"PastTableToGlyphs", "vgf", "01400210", 3,
     "1 character outside the code set, the first at line 1, column 2 (U+00D2)"},
    {"CodeStreamKeepsEveryGroup", "stream", "0065\r\n021003009999", 0, ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, StrictCodeStream, ::testing::ValuesIn(kStreamLossCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

#endif

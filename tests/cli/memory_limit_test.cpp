// Running out of memory is a failure like any other: under an address-space limit kvd-convert
// either converts in full or exits with 1 and a message naming the input, and an existing
// output stays as it was, with no temporary file beside it. A long line fails on the main
// thread; UTF-8 to VGF on several threads may fail in a worker, which must end the same way.

#include "run_cli.h"
#include "tests/support/file_bytes.h"
#include "tests/support/run_program.h"

#include "cli/kvd_convert.h"
#include "conversions/whole_conversion.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#ifndef _WIN32

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace kvd::test;

constexpr long long kMB = 1 << 20;

bool HasPrlimit() {
    return std::filesystem::exists("/usr/bin/prlimit") || std::filesystem::exists("/bin/prlimit");
}

struct LimitedRun {
    ProgramResult result;
    std::vector<std::string> filesAfter; // what the folder holds afterwards
};

LimitedRun ConvertUnderLimit(const TemporaryFolder& folder, long long limit,
                             const std::vector<std::string>& args) {
    std::vector<std::string> command = {"prlimit", "--as=" + std::to_string(limit),
                                        KVD_CONVERT_PATH};
    command.insert(command.end(), args.begin(), args.end());
    LimitedRun run{RunProgram(command), {}};
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        run.filesAfter.push_back(entry.path().filename().string());
    }
    std::sort(run.filesAfter.begin(), run.filesAfter.end());
    return run;
}

std::string OutOfMemoryMessage(const std::string& input) {
    return "kvd-convert: cannot convert \"" + input + "\": " + std::strerror(ENOMEM) + "\n";
}

TEST(OutOfMemory, LongLineFailsNamingTheInputAndLeavesTheOutputAsItWas) {
    if (!HasPrlimit()) {
        GTEST_SKIP() << "prlimit is not installed";
    }
    const TemporaryFolder folder;
    // One line of 24 MB of beh: its glyph line alone needs more than the whole limit.
    const std::string input = folder.Write("line.vgf", std::string(24 * kMB, 'J'));
    const std::string output = folder.Write("old.txt", "OLD");
    for (const char* to : {"vgf", "utf8", "stream"}) {
        SCOPED_TRACE(to);
        const LimitedRun run =
            ConvertUnderLimit(folder, 20 * kMB, {"--from", "vgf", "--to", to, input, "-o", output});
        EXPECT_EQ(run.result.signal, 0);
        EXPECT_EQ(run.result.exitCode, 1);
        EXPECT_EQ(run.result.err, OutOfMemoryMessage(input));
        EXPECT_EQ(run.filesAfter, (std::vector<std::string>{"line.vgf", "old.txt"}));
        EXPECT_EQ(kvd::test::ReadBytes(output), "OLD");
    }
}

TEST(OutOfMemory, AnyLimitGivesTheWholeOutputOrAFailure) {
    if (!HasPrlimit()) {
        GTEST_SKIP() << "prlimit is not installed";
    }
    const TemporaryFolder folder;
    // Many short lines, cut into chunks for the worker threads; between the limits where no
    // thread can be started and those where every chunk fits, a worker runs out.
    std::string text;
    while (text.size() < 8 * kMB) {
        text += "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85 \xDB\xB1\xDB\xB2 \xD8\xA8\xD8\xA8\xD8\xA8\n";
    }
    const std::string input = folder.Write("text.txt", text);
    const std::string output = folder.Write("old.vgf", "OLD");
    const std::string expected =
        kvd::conversions::ConvertBytes(text, kvd::conversions::InputFormat::Utf8,
                                       kvd::conversions::OutputFormat::Vgf)
            .bytes;
    for (const long long limit : {16, 24, 32, 40, 48, 56, 64, 72, 80, 96, 128}) {
        SCOPED_TRACE(std::to_string(limit) + " MB");
        const LimitedRun run = ConvertUnderLimit(folder, limit * kMB, {input, "-o", output});
        EXPECT_EQ(run.result.signal, 0);
        EXPECT_EQ(run.filesAfter, (std::vector<std::string>{"old.vgf", "text.txt"}));
        if (run.result.exitCode == 0) {
            EXPECT_EQ(run.result.err, "");
            EXPECT_TRUE(kvd::test::ReadBytes(output) == expected);
            folder.Write("old.vgf", "OLD");
        } else {
            EXPECT_EQ(run.result.exitCode, 1);
            EXPECT_EQ(run.result.err, OutOfMemoryMessage(input));
            EXPECT_EQ(kvd::test::ReadBytes(output), "OLD");
        }
    }
}

} // namespace

#endif

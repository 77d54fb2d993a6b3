// kvd-convert -o against every kind of target, and its temporary file when it is ended by a
// signal.

#include "tests/support/write_target_cases.h"

#include <gtest/gtest.h>

#ifndef _WIN32

#include <chrono>

namespace {

using namespace testing_support;

class OutputTargets : public ::testing::TestWithParam<WriteTargetCase> {};

TEST_P(OutputTargets, TreatsTheTargetAsItsUserExpects) {
    TemporaryFolder inputs;
    const std::string input = inputs.File("in.kvd");
    std::ofstream(input, std::ios::binary) << kNewText; // Open then Save gives the same bytes
    ::chmod(inputs.Path().c_str(), 0755);
    ::chmod(input.c_str(), 0644);
    RunWriteTargetCase(GetParam(), [&](const std::string& target, const RunOptions& options) {
        return RunProgram({KVD_CONVERT_PATH, "--to", "kvd", input, "-o", target}, options);
    });
}

INSTANTIATE_TEST_SUITE_P(Kinds, OutputTargets, ::testing::ValuesIn(WriteTargetCases()), CaseName);

class EndedBySignal : public ::testing::TestWithParam<int> {};

// The input is a FIFO that never ends, so kvd-convert waits with its temporary file open.
TEST_P(EndedBySignal, RemovesItsTemporaryFile) {
    TemporaryFolder folder;
    const std::string input = folder.File("in.fifo");
    ASSERT_EQ(::mkfifo(input.c_str(), 0600), 0);
    const std::string output = folder.File("out.txt");
    const pid_t child = ::fork();
    if (child == 0) {
        ::execl(KVD_CONVERT_PATH, KVD_CONVERT_PATH, input.c_str(), "-o", output.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    const int writer = ::open(input.c_str(), O_WRONLY); // waits for kvd-convert to open it
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::write(writer, "abc", 3), 3);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (LeftoverTemporaryFiles(folder.Path()).empty() &&
           std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_FALSE(LeftoverTemporaryFiles(folder.Path()).empty());
    ::kill(child, GetParam());
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(writer);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == GetParam()) << status;
    EXPECT_TRUE(LeftoverTemporaryFiles(folder.Path()).empty());
    EXPECT_FALSE(fs::exists(output));
}

INSTANTIATE_TEST_SUITE_P(Signals, EndedBySignal, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(sigabbrev_np(info.param));
                         });

} // namespace

#endif

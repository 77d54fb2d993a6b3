// kvd-convert -o against every kind of target and every path that names one of its own
// descriptors, and its temporary file when it is ended by a signal.

#include "tests/support/write_target_cases.h"

#include <gtest/gtest.h>

#ifndef _WIN32

#include <chrono>

namespace {

using namespace testing_support;

// kvd-convert as the writer of kNewText: a document that Open then Save gives back as it is.
class DocumentWriter {
public:
    DocumentWriter() : input_(inputs_.File("in.kvd")) {
        std::ofstream(input_, std::ios::binary) << kNewText;
        ::chmod(inputs_.Path().c_str(), 0755);
        ::chmod(input_.c_str(), 0644);
    }

    ProgramResult operator()(const std::string& target, const RunOptions& options) const {
        return RunProgram({KVD_CONVERT_PATH, "--to", "kvd", input_, "-o", target}, options);
    }

private:
    TemporaryFolder inputs_;
    std::string input_;
};

class OutputTargets : public ::testing::TestWithParam<WriteTargetCase> {};

TEST_P(OutputTargets, TreatsTheTargetAsItsUserExpects) {
    const DocumentWriter writer;
    RunWriteTargetCase(GetParam(), std::cref(writer));
}

INSTANTIATE_TEST_SUITE_P(Kinds, OutputTargets, ::testing::ValuesIn(WriteTargetCases()), CaseName);

class OutputDescriptors : public ::testing::TestWithParam<DescriptorTargetCase> {};

TEST_P(OutputDescriptors, WritesThroughTheDescriptor) {
    const DocumentWriter writer;
    RunDescriptorTargetCase(GetParam(), std::cref(writer));
}

INSTANTIATE_TEST_SUITE_P(Paths, OutputDescriptors, ::testing::ValuesIn(DescriptorTargetCases()),
                         DescriptorCaseName);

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

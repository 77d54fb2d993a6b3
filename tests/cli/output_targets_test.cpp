// kvd-convert -o against every kind of target and every path that names one of its own
// descriptors, and its temporary file when it is ended by a signal or killed.

#include "tests/support/file_bytes.h"
#include "tests/support/write_target_cases.h"

#include <gtest/gtest.h>

#ifndef _WIN32

#include <chrono>

namespace {

using namespace kvd::test;

// kvd-convert as the writer of kNewText: a document that Open then Save gives back as it is.
class DocumentWriter {
public:
    DocumentWriter() : input_(inputs_.File("in.kvd")) {
        kvd::test::WriteBytes(input_, kNewText);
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

// kvd-convert reading a FIFO that never ends, so that it waits with its temporary file open
// beside output until it is ended by a signal.
class WaitingRun {
public:
    WaitingRun(const TemporaryFolder& folder, const std::string& output) : folder_(folder) {
        const std::string input = folder.File("in.fifo");
        if (::mkfifo(input.c_str(), 0600) != 0) {
            return;
        }
        process_ = ::fork();
        if (process_ == 0) {
            ::execl(KVD_CONVERT_PATH, KVD_CONVERT_PATH, input.c_str(), "-o", output.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        writer_ = ::open(input.c_str(), O_WRONLY); // waits for kvd-convert to open it
        if (writer_ < 0 || ::write(writer_, "abc", 3) != 3) {
            return;
        }
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (LeftoverTemporaryFiles(folder.Path()).empty() &&
               std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    WaitingRun(const WaitingRun&) = delete;
    WaitingRun& operator=(const WaitingRun&) = delete;
    ~WaitingRun() { End(SIGKILL); }

    bool Waits() const { return writer_ >= 0 && !LeftoverTemporaryFiles(folder_.Path()).empty(); }

    // Whether the run ended by the signal.
    bool End(int signal) {
        if (process_ <= 0) {
            return false;
        }
        ::kill(process_, signal);
        int status = 0;
        ::waitpid(process_, &status, 0);
        process_ = -1;
        if (writer_ >= 0) {
            ::close(writer_);
        }
        return WIFSIGNALED(status) && WTERMSIG(status) == signal;
    }

private:
    const TemporaryFolder& folder_;
    pid_t process_ = -1;
    int writer_ = -1;
};

class EndedBySignal : public ::testing::TestWithParam<int> {};

TEST_P(EndedBySignal, RemovesItsTemporaryFile) {
    TemporaryFolder folder;
    const std::string output = folder.File("out.txt");
    WaitingRun run(folder, output);
    ASSERT_TRUE(run.Waits());
    EXPECT_TRUE(run.End(GetParam()));
    EXPECT_TRUE(LeftoverTemporaryFiles(folder.Path()).empty());
    EXPECT_FALSE(fs::exists(output));
}

INSTANTIATE_TEST_SUITE_P(Signals, EndedBySignal, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(sigabbrev_np(info.param));
                         });

// A kill that no handler sees leaves the temporary file; the next write of the output takes it.
TEST(KilledRun, LeavesNothingAfterTheNextWrite) {
    TemporaryFolder folder;
    const std::string output = folder.File("out.txt");
    {
        WaitingRun run(folder, output);
        ASSERT_TRUE(run.Waits());
        EXPECT_TRUE(run.End(SIGKILL));
    }
    ASSERT_EQ(LeftoverTemporaryFiles(folder.Path()).size(), 1u);
    const std::string input = folder.Write("in.kvd", kNewText);
    const ProgramResult result = RunProgram({KVD_CONVERT_PATH, "--to", "kvd", input, "-o", output});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    ExpectText(output, kNewText);
    EXPECT_TRUE(LeftoverTemporaryFiles(folder.Path()).empty());
}

} // namespace

#endif

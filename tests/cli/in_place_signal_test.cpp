// A signal that comes while kvd-convert rewrites a file in place (a file with several names, or
// a writable file in a folder that may not be written) leaves the new text whole, never the new
// text followed by the rest of the old. The files are large enough that the copy is under way
// when the signal comes.

#include "tests/support/write_target_cases.h"

#include <gtest/gtest.h>

#ifndef _WIN32

#include <sys/wait.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <vector>

namespace {

using namespace kvd::test;

constexpr const char* kNewLine = "new\r\n"; // a document that Open then Save gives back as it is
constexpr const char* kOldLine = "old\r\n";
constexpr std::size_t kNewLines = 30'000'000; // 150 MB
constexpr std::size_t kOldLines = 40'000'000; // longer, so that what is left of it would show

// A buffer of the line repeated, for writing and comparing a large file a piece at a time.
std::string Repeated(std::string_view line, std::size_t times) {
    std::string text;
    text.reserve(line.size() * times);
    for (std::size_t i = 0; i < times; ++i) {
        text += line;
    }
    return text;
}

constexpr std::size_t kLinesAPiece = 1 << 18;

void WriteLines(const fs::path& path, std::string_view line, std::size_t count) {
    const std::string piece = Repeated(line, kLinesAPiece);
    std::ofstream file(path, std::ios::binary);
    for (std::size_t left = count; left > 0;) {
        const std::size_t lines = std::min(left, kLinesAPiece);
        file.write(piece.data(), static_cast<std::streamsize>(lines * line.size()));
        left -= lines;
    }
}

// Whether the file holds the line count times and nothing else.
bool HoldsLines(const fs::path& path, std::string_view line, std::size_t count) {
    std::error_code ec;
    if (fs::file_size(path, ec) != line.size() * count) {
        return false;
    }
    const std::string piece = Repeated(line, kLinesAPiece);
    std::string read(piece.size(), '\0');
    std::ifstream file(path, std::ios::binary);
    for (std::size_t left = count; left > 0;) {
        const std::size_t size = std::min(left, kLinesAPiece) * line.size();
        if (!file.read(read.data(), static_cast<std::streamsize>(size)) ||
            std::memcmp(read.data(), piece.data(), size) != 0) {
            return false;
        }
        left -= std::min(left, kLinesAPiece);
    }
    return true;
}

bool HasEnded(pid_t process) {
    siginfo_t info{};
    return ::waitid(P_PID, static_cast<id_t>(process), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == process;
}

// Waits until the target begins with the new text: the copy into it is then under way.
bool WaitForTheCopy(const fs::path& target, pid_t process) {
    const int fd = ::open(target.c_str(), O_RDONLY);
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    char start[3] = {};
    bool begun = false;
    while (fd >= 0 && !begun && !HasEnded(process) && std::chrono::steady_clock::now() < end) {
        begun = ::pread(fd, start, sizeof start, 0) == sizeof start &&
                std::memcmp(start, kNewLine, sizeof start) == 0;
        if (!begun) {
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    }
    if (fd >= 0) {
        ::close(fd);
    }
    return begun;
}

enum class InPlace { HardLinked, InReadOnlyFolder };

struct SignalCase {
    const char* name;
    InPlace kind;
    int signal;

    friend void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }
};

class SignalDuringInPlaceRewrite : public ::testing::TestWithParam<SignalCase> {};

TEST_P(SignalDuringInPlaceRewrite, LeavesTheNewTextWhole) {
    const SignalCase& c = GetParam();
    const bool unprivileged = c.kind == InPlace::InReadOnlyFolder;
    if (unprivileged && !CanRunUnprivileged()) {
        GTEST_SKIP() << "setpriv is needed to test permissions as root";
    }
    TemporaryFolder folder;
    GiveToUnprivilegedUser(folder.Path());
    const fs::path input = folder.Path() / "in.kvd";
    WriteLines(input, kNewLine, kNewLines);
    ::chmod(input.c_str(), 0644);
    const fs::path out = folder.Path() / "out";
    fs::create_directory(out);
    GiveToUnprivilegedUser(out);
    const fs::path target = out / "a.kvd";
    WriteLines(target, kOldLine, kOldLines);
    GiveToUnprivilegedUser(target);
    ::chmod(target.c_str(), 0644);
    if (c.kind == InPlace::HardLinked) {
        fs::create_hard_link(target, out / "b.kvd");
    } else {
        ::chmod(out.c_str(), 0555);
    }
    const ino_t ino = StatOf(target).st_ino;

    RunOptions options;
    options.unprivileged = unprivileged;
    const StartedProgram program = StartProgram(
        {KVD_CONVERT_PATH, "--to", "kvd", input.string(), "-o", target.string()}, options);
    ASSERT_GT(program.process, 0);
    const bool copying = WaitForTheCopy(target, program.process);
    ::kill(program.process, c.signal);
    const ProgramResult result = FinishProgram(program);
    ::chmod(out.c_str(), 0755);
    ASSERT_TRUE(copying) << result.err;

    EXPECT_EQ(result.signal, c.signal) << result.err;
    EXPECT_TRUE(HoldsLines(target, kNewLine, kNewLines)) << fs::file_size(target);
    EXPECT_EQ(StatOf(target).st_ino, ino);
    EXPECT_TRUE(LeftoverTemporaryFiles(out).empty());
}

const SignalCase kSignalCases[] = {
    {"HardLinkedInterrupted", InPlace::HardLinked, SIGINT},
    {"HardLinkedTerminated", InPlace::HardLinked, SIGTERM},
    {"HardLinkedHungUp", InPlace::HardLinked, SIGHUP},
    {"InReadOnlyFolderInterrupted", InPlace::InReadOnlyFolder, SIGINT},
};

INSTANTIATE_TEST_SUITE_P(Cases, SignalDuringInPlaceRewrite, ::testing::ValuesIn(kSignalCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

#endif

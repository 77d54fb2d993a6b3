// A temporary file that a killed writer left beside its target goes with the next write of that
// target; any other file stays: one of a writer still at work, of another host, of another
// target, or of a name that is not a temporary name at all.

#include "core/file_io.h"
#include "core/running_processes.h"
#include "core/temporary_files.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>

#ifdef _WIN32
#include "core/windows_api.h"
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;
using kvd::core::TemporaryNameBeside;
using kvd::core::TemporaryOwner;

// The id of a process that has run and ended.
unsigned long long EndedProcessId() {
#ifdef _WIN32
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    char command[] = "cmd.exe /c exit 0";
    if (!CreateProcessA(nullptr, command, nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                        nullptr, &startup, &process)) {
        return 0;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return process.dwProcessId;
#else
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return static_cast<unsigned long long>(child);
#endif
}

TemporaryOwner EndedWriter() {
    return {kvd::core::HostName(), EndedProcessId()};
}

#ifndef _WIN32
// Too long for a temporary name beside it; Windows keeps whole paths shorter than this.
std::string LongName(const char* last) {
    std::string name;
    while (name.size() + 2 <= 250) {
        name += "\xD9\x81"; // U+0641, two bytes
    }
    return name + last;
}
#endif

struct LeftFileCase {
    const char* name;
    std::string target; // the name of the target in its folder
    // Gives the path of the file found beside the target before the write.
    std::function<std::string(const fs::path& target)> left;
    bool removed;

    friend void PrintTo(const LeftFileCase& c, std::ostream* os) { *os << c.name; }
};

std::string MadeFor(const fs::path& target, const TemporaryOwner& owner) {
    return TemporaryNameBeside(target.string(), owner, 0);
}

const LeftFileCase kLeftFileCases[] = {
    {"OfAnEndedWriter", "a.txt", [](const fs::path& t) { return MadeFor(t, EndedWriter()); }, true},
    {"OfAWriterAtWork", "a.txt",
     [](const fs::path& t) { return MadeFor(t, kvd::core::ThisProcess()); }, false},
#ifndef _WIN32
    {"OfAnotherRunningProcess", "a.txt",
     [](const fs::path& t) {
         return MadeFor(t, {kvd::core::HostName(), 1});
     },
     false},
    // Cut to fit, and marked, so that these still name their target.
    {"OfAnEndedWriterOfALongName", LongName("x"),
     [](const fs::path& t) { return MadeFor(t, EndedWriter()); }, true},
    {"OfALongNameSharingTheTargetsStart", LongName("x"),
     [](const fs::path& t) { return MadeFor(t.parent_path() / LongName("y"), EndedWriter()); },
     false},
#endif
    {"OfAnotherHost", "a.txt",
     [](const fs::path& t) {
         return MadeFor(t, {"other-host", EndedProcessId()});
     },
     false},
    {"OfAnotherTarget", "a.txt",
     [](const fs::path& t) { return MadeFor(t.parent_path() / "b.txt", EndedWriter()); }, false},
    {"OfATargetWhoseNameStartsWithTheTargets", "a.txt",
     [](const fs::path& t) { return MadeFor(t.string() + ".old", EndedWriter()); }, false},
    {"NotEndingAsATemporaryName", "a.txt",
     [](const fs::path& t) { return MadeFor(t, EndedWriter()) + ".bak"; }, false},
    {"WithANumberMissing", "a.txt",
     [](const fs::path& t) {
         std::string name = MadeFor(t, EndedWriter());
         return name.replace(name.rfind("-0.tmp"), 6, ".tmp");
     },
     false},
    {"OfAnotherProgram", "a.txt", [](const fs::path& t) { return t.string() + ".tmp"; }, false},
};

class LeftTemporaryFile : public ::testing::TestWithParam<std::tuple<LeftFileCase, bool>> {};

TEST_P(LeftTemporaryFile, GoesWithTheNextWriteOnlyWhenAKilledWriterLeftIt) {
    const auto& [c, targetExists] = GetParam();
    kvd::test::TemporaryFolder folder;
    const fs::path target = folder.Path() / c.target;
    if (targetExists) {
        kvd::test::WriteBytes(target, "old");
    }
    const std::string left = c.left(target);
    kvd::test::WriteBytes(left, "partial");
    ASSERT_TRUE(fs::exists(left)) << left;

    std::string error;
    ASSERT_TRUE(kvd::core::WriteFileAtomically(target.string(), "new", error)) << error;
    EXPECT_EQ(fs::exists(left), !c.removed) << left;
    EXPECT_EQ(kvd::test::ReadBytes(target), "new");
    EXPECT_EQ(folder.EntryCount(), c.removed ? 1u : 2u);
}

INSTANTIATE_TEST_SUITE_P(Cases, LeftTemporaryFile,
                         ::testing::Combine(::testing::ValuesIn(kLeftFileCases), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "BesideAFile" : "BesideANewFile");
                         });

} // namespace

// Two programs writing the one settings file at once: each change is a read-modify-write under
// the file's lock, so neither loses the other's keys, a write reported done is in the file,
// and a read never sees a file half written.

#include "settings/cls_ini.h"
#include "settings/ini_profile_backend.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

constexpr int kKeysEach = 200;

// Set in a writer process started by the test: the file and the writer's letter.
constexpr const char* kWriterVariable = "KVD_INI_TEST_WRITER";

// The key names each writer owns, so that every one must survive the other writer.
std::string KeyName(char writer, int i) {
    return std::string(1, writer) + std::to_string(i);
}

// Writes the writer's keys and ends the process with the number of writes reported as failed.
[[noreturn]] void WriteKeys(const std::string& path, char writer) {
    clsINI ini(MakePortableProfileBackend());
    ini.FileName(path);
    int failed = 0;
    for (int i = 0; i < kKeysEach; ++i) {
        failed += ini.WriteValue("Keys", KeyName(writer, i), std::to_string(i)) ? 0 : 1;
    }
    std::_Exit(failed > 255 ? 255 : failed);
}

// Starts a writer and returns a way to wait for its exit status.
#ifdef _WIN32
// Windows has no fork: the test program runs again as the writer, told so by the environment.
HANDLE StartWriter(const std::string& path, char writer) {
    char program[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, program, MAX_PATH);
    const std::string task = std::string(1, writer) + path;
    SetEnvironmentVariableA(kWriterVariable, task.c_str());
    std::string command = std::string("\"") + program + "\" --gtest_filter=" +
                          testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() +
                          ".*";
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    const BOOL started = CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0,
                                        nullptr, nullptr, &startup, &process);
    SetEnvironmentVariableA(kWriterVariable, nullptr);
    if (!started) {
        return nullptr;
    }
    CloseHandle(process.hThread);
    return process.hProcess;
}

int WaitForWriter(HANDLE writer) {
    WaitForSingleObject(writer, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(writer, &status);
    CloseHandle(writer);
    return static_cast<int>(status);
}
#else
pid_t StartWriter(const std::string& path, char writer) {
    const pid_t child = ::fork();
    if (child == 0) {
        WriteKeys(path, writer);
    }
    return child > 0 ? child : 0;
}

int WaitForWriter(pid_t writer) {
    int status = 0;
    if (::waitpid(writer, &status, 0) != writer || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}
#endif

TEST(IniConcurrentWriters, TwoProcessesKeepEveryKeyOfBoth) {
    if (const char* task = std::getenv(kWriterVariable); task != nullptr && *task != '\0') {
        WriteKeys(task + 1, task[0]);
    }
    kvd::test::TemporaryFolder folder;
    const auto path = folder.File("settings.ini");
    kvd::test::WriteBytes(path, "; shared by two writers\r\n[Other]\r\nKeep=1\r\n");

    const auto first = StartWriter(path, 'a');
    const auto second = StartWriter(path, 'b');
    ASSERT_TRUE(first && second) << "writers started";
    // Meanwhile every read sees a whole file: the key no writer touches is always there.
    clsINI reader(MakePortableProfileBackend());
    reader.FileName(path);
    int halfFiles = 0;
    for (int i = 0; i < kKeysEach; ++i) {
        halfFiles += reader.GetValue("Other", "Keep", "missing") == "1" ? 0 : 1;
    }
    EXPECT_EQ(halfFiles, 0) << "reads that saw a file half written";
    EXPECT_EQ(WaitForWriter(first), 0) << "writes reported as failed";
    EXPECT_EQ(WaitForWriter(second), 0) << "writes reported as failed";

    clsINI ini(MakePortableProfileBackend());
    ini.FileName(path);
    int missing = 0;
    for (const char writer : {'a', 'b'}) {
        for (int i = 0; i < kKeysEach; ++i) {
            missing +=
                ini.GetValue("Keys", KeyName(writer, i), "lost") == std::to_string(i) ? 0 : 1;
        }
    }
    EXPECT_EQ(missing, 0) << "keys lost";
    EXPECT_EQ(ini.GetAllSections(), (std::vector<std::string>{"Other", "Keys"}));
    EXPECT_EQ(ini.GetValue("Other", "Keep", ""), "1");
}

} // namespace

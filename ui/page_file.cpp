/*
 * Names, sweeps and protects the temporary HTML page of each running process. The process id in
 * the file name ties a file to its process: the sweep parses the id back and deletes a file only
 * when no process with that id is found. The path of this process's own page sits in one static
 * string that the exit handler reads, so a later call with another folder changes which file is
 * removed at exit.
 */
#include "ui/page_file.h"

#include <QCoreApplication>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kvd::ui {
namespace {

constexpr std::string_view kPrefix = "~temp-";
constexpr std::string_view kSuffix = ".html";

bool ProcessRuns(long long processId) {
#ifdef _WIN32
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(processId));
    if (process == nullptr) {
        return GetLastError() == ERROR_ACCESS_DENIED; // runs, as another user
    }
    // A timeout of zero only polls. A process handle is signalled once the process has ended, so
    // WAIT_TIMEOUT means it still runs.
    const bool runs = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    CloseHandle(process);
    return runs;
#else
    // Signal 0 delivers nothing and only tests that the process exists; EPERM means it exists but
    // belongs to another user.
    return ::kill(static_cast<pid_t>(processId), 0) == 0 || errno == EPERM;
#endif
}

std::string& OwnPageFile() {
    static std::string path;
    return path;
}

void RemoveOwnPageFile() {
    std::error_code ignored;
    std::filesystem::remove(OwnPageFile(), ignored);
}

} // namespace

std::string PageFileFor(const std::string& tempFolder, long long processId) {
    return tempFolder + std::string(kPrefix) + std::to_string(processId) + std::string(kSuffix);
}

bool IsPageFileName(const std::string& name, long long& processId) {
    // Prefix and suffix take 11 characters, so "~temp-.html" is refused here and first below
    // points at a real character of the id.
    if (name.size() <= kPrefix.size() + kSuffix.size() || !name.starts_with(kPrefix) ||
        !name.ends_with(kSuffix)) {
        return false;
    }
    const char* first = name.data() + kPrefix.size();
    const char* last = name.data() + name.size() - kSuffix.size();
    const auto [end, error] = std::from_chars(first, last, processId);
    // The whole middle part must be the number: "~temp-12a.html" stops at the 'a', and an id too
    // large for long long sets error. from_chars accepts a minus sign, hence the test of the first
    // character.
    return error == std::errc() && end == last && *first != '-' && *first != '+';
}

void RemoveStalePageFiles(const std::string& tempFolder) {
    std::error_code ec;
    // With ec, a folder that cannot be opened gives an empty loop instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(tempFolder, ec)) {
        long long processId = 0;
        if (IsPageFileName(entry.path().filename().string(), processId) &&
            !ProcessRuns(processId)) {
            std::error_code ignored;
            std::filesystem::remove(entry.path(), ignored);
        }
    }
}

std::string ThisEditorsPageFile(const std::string& tempFolder) {
    RemoveStalePageFiles(tempFolder);
    // This call also constructs the static string before atexit is reached. Exit work runs in
    // reverse order, so the handler still finds the string alive.
    const bool first = OwnPageFile().empty();
    OwnPageFile() = PageFileFor(tempFolder, QCoreApplication::applicationPid());
    if (first) {
        std::atexit(RemoveOwnPageFile);
    }
    return OwnPageFile();
}

void MakePageFilePrivate(const std::string& pageFile) {
#ifdef _WIN32
    (void)pageFile; // the user's own folder keeps it
#else
    constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;
    struct stat info {};
    if (::lstat(pageFile.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode)) {
            return; // a link is written at its target, which is the user's own affair
        }
        if (info.st_uid == ::geteuid()) {
            if ((info.st_mode & 07777) != kOwnerOnly) {
                ::chmod(pageFile.c_str(), kOwnerOnly);
            }
            return;
        }
        ::unlink(pageFile.c_str());
    }
    // O_EXCL makes the open fail if something has taken the name since the check above, and giving
    // the mode at creation leaves no moment when others could read the file.
    const int fd =
        ::open(pageFile.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kOwnerOnly);
    if (fd >= 0) {
        ::close(fd);
    }
#endif
}

} // namespace kvd::ui

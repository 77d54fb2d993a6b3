#pragma once
// Runs a program and collects its exit status and standard error, optionally as an unprivileged
// user: tests run as root in CI, and root may write any file, so permission rules are tried as
// the user "nobody" through setpriv.

#ifndef _WIN32

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

constexpr unsigned kNobody = 65534;

struct ProgramResult {
    int exitCode = -1; // -1 when ended by a signal
    int signal = 0;
    std::string err;
};

struct RunOptions {
    bool unprivileged = false;
    long long fileSizeLimit = -1; // bytes a written file may reach, -1 for no limit
};

inline bool RunsAsRoot() {
    return ::geteuid() == 0;
}

// Whether RunOptions::unprivileged can be honoured here.
inline bool CanRunUnprivileged() {
    return !RunsAsRoot() || std::filesystem::exists("/usr/bin/setpriv") ||
           std::filesystem::exists("/bin/setpriv");
}

// Makes a file or folder the unprivileged user's own, so that only its permission bits count.
inline void GiveToUnprivilegedUser(const std::filesystem::path& path) {
    if (RunsAsRoot()) {
        [[maybe_unused]] const int ignored = ::lchown(path.c_str(), kNobody, kNobody);
    }
}

inline ProgramResult RunProgram(std::vector<std::string> args, const RunOptions& options = {}) {
    if (options.unprivileged && RunsAsRoot()) {
        args.insert(args.begin(), {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
    }
    int errPipe[2];
    ProgramResult result;
    if (::pipe(errPipe) != 0) {
        return result;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(errPipe[1], 2);
        ::close(errPipe[0]);
        ::close(errPipe[1]);
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 0);
        if (options.fileSizeLimit >= 0) {
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{static_cast<rlim_t>(options.fileSizeLimit),
                               static_cast<rlim_t>(options.fileSizeLimit)};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        std::vector<char*> argv;
        for (auto& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(errPipe[1]);
    char buffer[4096];
    ssize_t n = 0;
    while ((n = ::read(errPipe[0], buffer, sizeof buffer)) > 0) {
        result.err.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(errPipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status)) {
        result.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.signal = WTERMSIG(status);
    }
    return result;
}

} // namespace testing_support

#endif

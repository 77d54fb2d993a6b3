#pragma once
// Runs a program and collects its exit status and standard error, optionally as an unprivileged
// user: tests run as root in CI, and root may write any file, so permission rules are tried as
// the user "nobody" through setpriv.

#ifndef _WIN32

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace kvd::test {

constexpr unsigned kNobody = 65534;

struct ProgramResult {
    int exitCode = -1; // -1 when ended by a signal
    int signal = 0;
    std::string out; // standard output, when it is not sent to a file
    std::string err;
};

struct RunOptions {
    bool unprivileged = false;
    long long fileSizeLimit = -1;         // bytes a written file may reach, -1 for no limit
    std::string input = "/dev/null";      // the file standard input reads
    std::string output;                   // the file standard output goes to; empty: collected
    bool appendOutput = false;            // output is opened for appending, as >> does
    std::vector<std::string> environment; // NAME=VALUE set for the program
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

// A program started and not yet waited for: its process and the pipes of its output.
struct StartedProgram {
    pid_t process = -1;
    int out = -1;
    int err = -1;
};

inline StartedProgram StartProgram(std::vector<std::string> args, const RunOptions& options = {}) {
    if (options.unprivileged && RunsAsRoot()) {
        args.insert(args.begin(), {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
    }
    if (!options.environment.empty()) {
        args.insert(args.begin(), options.environment.begin(), options.environment.end());
        args.insert(args.begin(), "env");
    }
    int outPipe[2];
    int errPipe[2];
    if (::pipe(outPipe) != 0 || ::pipe(errPipe) != 0) {
        return {};
    }
    const pid_t child = ::fork();
    if (child == 0) {
        const int in = ::open(options.input.c_str(), O_RDONLY);
        ::dup2(in, 0);
        const int out =
            options.output.empty()
                ? outPipe[1]
                : ::open(options.output.c_str(), O_WRONLY | (options.appendOutput ? O_APPEND : 0));
        ::dup2(out, 1);
        ::dup2(errPipe[1], 2);
        for (const int fd : {outPipe[0], outPipe[1], errPipe[0], errPipe[1]}) {
            ::close(fd);
        }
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
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    return {child, outPipe[0], errPipe[0]};
}

// Collects the output of a started program until it ends.
inline ProgramResult FinishProgram(const StartedProgram& program) {
    ProgramResult result;
    if (program.process < 0) {
        return result;
    }
    // Both pipes at once, so that a program filling one never waits on the other.
    pollfd fds[2] = {{program.out, POLLIN, 0}, {program.err, POLLIN, 0}};
    std::string* into[2] = {&result.out, &result.err};
    for (int open = 2; open > 0;) {
        if (::poll(fds, 2, -1) < 0) {
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd >= 0 && (fds[i].revents & (POLLIN | POLLHUP | POLLERR))) {
                char buffer[65536];
                const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
                if (n > 0) {
                    into[i]->append(buffer, static_cast<std::size_t>(n));
                } else {
                    ::close(fds[i].fd);
                    fds[i].fd = -1;
                    --open;
                }
            }
        }
    }
    int status = 0;
    ::waitpid(program.process, &status, 0);
    if (WIFEXITED(status)) {
        result.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.signal = WTERMSIG(status);
    }
    return result;
}

inline ProgramResult RunProgram(std::vector<std::string> args, const RunOptions& options = {}) {
    return FinishProgram(StartProgram(std::move(args), options));
}

} // namespace kvd::test

#endif

/*
 * Starts a program with posix_spawnp and waits for it to end, turning each failure on the way into
 * false.
 */
#include "system/run_program.h"

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace kvd::system {

bool RunQuietly(const std::vector<std::string>& arguments) {
    if (arguments.empty() || arguments.front().empty()) {
        return false;
    }
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments) {
        // The pointers borrow the strings' own buffers, so arguments must stay unchanged until the
        // spawn; the cast only satisfies the C signature.
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) {
        return false;
    }
    bool ready = posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0) == 0;
    for (const int fd : {1, 2}) {
        ready =
            ready && posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", O_WRONLY, 0) == 0;
    }
    pid_t child = -1;
    const bool started =
        ready && posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    // Destroyed before the result is tested, so both outcomes release it.
    posix_spawn_file_actions_destroy(&actions);
    if (!started) {
        return false;
    }
    int status = 0;
    // A signal can interrupt the wait; trying again keeps the child from being left unreaped.
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    // A program ended by a signal has no exit status and counts as failed.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace kvd::system

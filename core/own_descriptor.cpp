#include "core/own_descriptor.h"

#include <cerrno>
#include <string>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kvd::core {
#ifdef __linux__
namespace {

// The number a file name spells, or -1 when it spells none.
int DescriptorNumber(const std::string& name) {
    if (name.empty() || name.size() > 9) {
        return -1;
    }
    int number = 0;
    for (const char c : name) {
        if (c < '0' || c > '9') {
            return -1;
        }
        number = number * 10 + (c - '0');
    }
    return number;
}

} // namespace
#endif

bool NamesOwnDescriptor(const std::filesystem::path& path, int& descriptor) {
#ifdef __linux__
    const int number = DescriptorNumber(path.filename().string());
    if (number < 0) {
        return false;
    }
    // Compared by identity, so that every spelling counts: /dev/fd is a link to /proc/self/fd,
    // which is a link to /proc/<pid>/fd.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    struct stat parent {};
    if (::stat(folder.c_str(), &parent) != 0) {
        return false;
    }
    for (const char* own : {"/proc/self/fd", "/proc/thread-self/fd"}) {
        struct stat info {};
        if (::stat(own, &info) == 0 && info.st_dev == parent.st_dev &&
            info.st_ino == parent.st_ino) {
            descriptor = number;
            return true;
        }
    }
#else
    (void)path;
    (void)descriptor;
#endif
    return false;
}

int DuplicateForWriting(int descriptor) {
#ifdef _WIN32
    (void)descriptor;
    errno = EBADF;
    return -1;
#else
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags < 0) {
        return -1;
    }
    if ((flags & O_ACCMODE) == O_RDONLY) {
        errno = EBADF;
        return -1;
    }
    return ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
#endif
}

} // namespace kvd::core

#pragma once
// Paths that name an open descriptor of the running process itself: /dev/stdout, /dev/stderr,
// /dev/fd/N, /proc/self/fd/N. The system shows them as symbolic links, but following one opens
// the file behind it afresh: a file the shell opened for appending would be replaced, and behind
// a pipe there is nothing to open. A write to one goes through the descriptor instead.

#include <filesystem>

namespace kvd::core {

// Whether path, as it stands (its last link not followed), is an entry of this process's
// folder of open descriptors; if so, gives its number. Always false where the system has no
// such folder.
bool NamesOwnDescriptor(const std::filesystem::path& path, int& descriptor);

// A descriptor of our own for writing to descriptor: the same open file, with its offset and
// append mode, which closing ours leaves open. -1 with errno set when descriptor is not open or
// not open for writing (EBADF).
int DuplicateForWriting(int descriptor);

} // namespace kvd::core

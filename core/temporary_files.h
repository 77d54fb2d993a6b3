#pragma once
// Temporary files beside a target: names that fit the file system whatever the target's name,
// exclusive creation, a list of the files still open, so that a program ended by a signal can
// remove them, and the removal of those that a killed program could not.

#include <string>

namespace kvd::core {

// The longest file name (not path) that common file systems take, in bytes.
constexpr std::size_t kMaxFileNameBytes = 255;

// Who makes a temporary file. Its name says so, so that a later write of the same target can
// tell the files of a process that has ended from those of one at work.
struct TemporaryOwner {
    std::string host; // as HostName() gives it
    unsigned long long process = 0;
};

TemporaryOwner ThisProcess();

// A name in the target's folder that no other writer uses: the target's name, the owner and a
// clock stamp. A long target name is cut, at a character boundary, and marked with a hash of
// the whole name, so that the temporary name still fits and still says whose it is; the
// target's own name is never cut.
std::string TemporaryNameBeside(const std::string& target, const TemporaryOwner& owner,
                                unsigned attempt);

// Creates a temporary file beside target with the given permission bits (less the umask) and
// lists it for RemoveListedTemporaryFiles. Returns the descriptor, or -1 with errno set.
int CreateTemporaryBeside(const std::string& target, unsigned mode, std::string& temporary);

// Takes a removed or renamed temporary file off the list.
void UnlistTemporaryFile(const std::string& temporary);

// Removes every listed temporary file. Safe to call from a signal handler.
void RemoveListedTemporaryFiles();

// Removes the temporary files beside target that were made for it, on this host, by processes
// that no longer run. Any other file stays, whatever its name.
void RemoveTemporariesOfEndedProcesses(const std::string& target);

} // namespace kvd::core

#pragma once
// Temporary files beside a target: names that fit the file system whatever the target's name,
// exclusive creation, and a list of the files still open, so that a program ended by a signal can
// remove them.

#include <string>

namespace kvd::core {

// The longest file name (not path) that common file systems take, in bytes.
constexpr std::size_t kMaxFileNameBytes = 255;

// A name in the target's folder that no other writer uses. A long target name is cut, at a
// character boundary, so that the temporary name still fits; the target's own name is never cut.
std::string TemporaryNameBeside(const std::string& target, unsigned attempt);

// Creates a temporary file beside target with the given permission bits (less the umask) and
// lists it for RemoveListedTemporaryFiles. Returns the descriptor, or -1 with errno set.
int CreateTemporaryBeside(const std::string& target, unsigned mode, std::string& temporary);

// Takes a removed or renamed temporary file off the list.
void UnlistTemporaryFile(const std::string& temporary);

// Removes every listed temporary file. Safe to call from a signal handler.
void RemoveListedTemporaryFiles();

} // namespace kvd::core

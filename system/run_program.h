#pragma once
// Runs a helper program of the desktop and waits for it, without a shell: the arguments go to
// the program as they are. Its input and output are the null device.

#include <string>
#include <vector>

namespace kvd::system {

// arguments[0] is the program, looked up in PATH. True when it ran and exited with status 0;
// false when it is not installed, could not start or failed.
bool RunQuietly(const std::vector<std::string>& arguments);

} // namespace kvd::system

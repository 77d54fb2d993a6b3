#pragma once
// Which process on which host made a file, and whether that process still runs: what a writer
// needs to tell the temporary files of a killed writer from those of one at work.

#include <string>

namespace kvd::core {

// This host's name as a file name may hold it: letters, digits, '.', '-' and '_' only (others
// become '_'), at most 64 bytes, never empty.
const std::string& HostName();

unsigned long long ThisProcessId();

// Whether the process with this id on this host runs. An id that cannot be asked about counts
// as running, so that nothing of a process at work is ever taken for left over.
bool ProcessRuns(unsigned long long id);

} // namespace kvd::core

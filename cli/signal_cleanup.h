#pragma once
// A run ended by Ctrl+C, a hang-up or a kill still removes the temporary file of its output.

namespace kvd::cli {

// Installs handlers for SIGINT, SIGTERM and (where it exists) SIGHUP that remove the listed
// temporary files and then end the program by the same signal.
void RemoveTemporaryFilesOnSignals();

} // namespace kvd::cli

#include "cli/signal_cleanup.h"

#include "core/temporary_files.h"

#include <csignal>

namespace kvd::cli {
namespace {

extern "C" void RemoveAndEnd(int signal) {
    kvd::core::RemoveListedTemporaryFiles();
    // The default action ends the program, so the parent sees which signal did it.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

} // namespace

void RemoveTemporaryFilesOnSignals() {
    for (const int signal : {SIGINT, SIGTERM
#ifdef SIGHUP
                             ,
                             SIGHUP
#endif
         }) {
        std::signal(signal, RemoveAndEnd);
    }
}

} // namespace kvd::cli

#include "core/end_signals_held.h"

#include <initializer_list>

#ifndef _WIN32
#include <pthread.h>
#endif

namespace kvd::core {

EndSignalsHeld::EndSignalsHeld() {
#ifndef _WIN32
    sigset_t ending;
    sigemptyset(&ending);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        sigaddset(&ending, signal);
    }
    held_ = ::pthread_sigmask(SIG_BLOCK, &ending, &previous_) == 0;
#endif
}

EndSignalsHeld::~EndSignalsHeld() {
#ifndef _WIN32
    // A signal that came meanwhile is delivered here, before this returns.
    if (held_) {
        ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
#endif
}

} // namespace kvd::core

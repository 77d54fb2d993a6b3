#pragma once
// The signals by which a user ends a program (SIGINT, SIGTERM and SIGHUP), held back over a step
// that must not stop half way, such as rewriting a file in place: one that comes meanwhile takes
// effect as soon as the step is done. Held in the calling thread only, so every other thread of
// the program must hold them too or have ended (kvd-convert joins its workers before it writes
// the output). Nothing is held where the system has no signal masks.

#ifndef _WIN32
#include <signal.h>
#endif

namespace kvd::core {

class EndSignalsHeld {
public:
    EndSignalsHeld();
    EndSignalsHeld(const EndSignalsHeld&) = delete;
    EndSignalsHeld& operator=(const EndSignalsHeld&) = delete;
    ~EndSignalsHeld();

private:
#ifndef _WIN32
    sigset_t previous_{};
    bool held_ = false;
#endif
};

} // namespace kvd::core

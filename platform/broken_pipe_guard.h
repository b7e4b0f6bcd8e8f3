// Writes to a pipe whose reader has gone fail with EPIPE instead of ending the program.
#pragma once

#include <signal.h>

#include <ctime>

namespace varnix::platform {

// Keeps SIGPIPE from ending the program while it lives: the signal is blocked, and one raised
// by the writes meanwhile (the writer sets `broken` after an EPIPE) is taken before it is
// unblocked again. A SIGPIPE that was pending before is left pending.
struct BrokenPipeGuard {
    sigset_t pipeSignal{};
    sigset_t previous{};
    bool wasPending = false;
    bool broken = false;

    BrokenPipeGuard() {
        sigemptyset(&pipeSignal);
        sigaddset(&pipeSignal, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
        sigset_t pending;
        sigpending(&pending);
        wasPending = sigismember(&pending, SIGPIPE) == 1;
    }
    ~BrokenPipeGuard() {
        if (broken && !wasPending) {
            timespec now{};
            sigtimedwait(&pipeSignal, nullptr, &now);
        }
        pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    }
    BrokenPipeGuard(const BrokenPipeGuard&) = delete;
    BrokenPipeGuard& operator=(const BrokenPipeGuard&) = delete;
};

} // namespace varnix::platform

#include "platform/interrupt.h"

#include <csignal>

namespace varnix::platform {
namespace {

static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");
static_assert(std::atomic<int>::is_always_lock_free, "set from a signal handler");

constexpr int StopSignals[] = {SIGINT, SIGTERM, SIGHUP};

void OnStopSignal(int signal) {
    int none = 0;
    if (!InterruptSignal.compare_exchange_strong(none, signal) || InterruptRequested) {
        std::signal(signal, SIG_DFL);
        std::raise(signal); // delivered when the handler returns
        return;
    }
    InterruptRequested = true;
}

} // namespace

void CatchInterrupts() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // One handler at a time, so that two signals at once are a first and a second.
    for (int signal : StopSignals) sigaddset(&action.sa_mask, signal);
    action.sa_flags = SA_RESTART;
    for (int signal : StopSignals) sigaction(signal, &action, nullptr);
}

} // namespace varnix::platform

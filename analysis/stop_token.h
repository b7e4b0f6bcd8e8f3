// A request to stop a run, seen by the run that heeds it (analysis/run_request.h). Whoever may
// ask for the stop owns an atomic flag and hands the run a token of it; asking is setting the
// flag, which a signal handler may do too. A token made without a flag never asks.
#pragma once

#include <atomic>

namespace varnix {

class StopToken {
public:
    StopToken() = default;
    explicit StopToken(const std::atomic<bool>& flag) : Flag(&flag) {}

    bool StopRequested() const { return Flag != nullptr && Flag->load(std::memory_order_relaxed); }

private:
    const std::atomic<bool>* Flag = nullptr;
};

} // namespace varnix

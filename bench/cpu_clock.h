// The processor time of the whole process (all its threads) as a std::chrono clock: on a
// machine shared with other work it leaves out the time the benchmark waited for a core,
// which the wall clock counts.
#pragma once

#include <time.h>

#include <chrono>

namespace varnix::bench {

struct ProcessCpuClock {
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<ProcessCpuClock>;
    static constexpr bool is_steady = true;

    static time_point now() {
        timespec time{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
        return time_point(std::chrono::seconds(time.tv_sec) +
                          std::chrono::nanoseconds(time.tv_nsec));
    }
};

} // namespace varnix::bench

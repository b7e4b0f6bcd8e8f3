#include "platform/random_seed.h"

#include <sys/random.h>
#include <time.h>

namespace varnix::platform {

namespace {

std::uint64_t Nanoseconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1000000000u +
           static_cast<std::uint64_t>(now.tv_nsec);
}

} // namespace

std::uint64_t RandomSeed() {
    std::uint64_t entropy = 0;
    if (getrandom(&entropy, sizeof entropy, GRND_NONBLOCK) != sizeof entropy) entropy = 0;
    // The two clocks differ in their high bits; rotating one keeps their low bits apart.
    const std::uint64_t wall = Nanoseconds(CLOCK_REALTIME);
    const std::uint64_t steady = Nanoseconds(CLOCK_MONOTONIC);
    return entropy ^ wall ^ (steady << 32 | steady >> 32);
}

} // namespace varnix::platform

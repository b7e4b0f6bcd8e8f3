// A seed for the deal generator that differs from run to run: the clock mixed with bytes from
// the system's entropy source.
#pragma once

#include <cstdint>

namespace varnix::platform {

// 64 bits taken from the wall clock, the monotonic clock and getrandom. When the entropy
// source is unavailable the clocks alone make the seed.
std::uint64_t RandomSeed();

} // namespace varnix::platform

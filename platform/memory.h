// The memory figures that the program checks before it takes memory: the largest free
// block and the total free memory. Linux gives a process what it asks for, so both are
// reported as plenty; a test lowers them to reach the low-memory paths.
#pragma once

#include <cstdint>
#include <functional>

namespace varnix::platform {

constexpr std::int64_t PlentyOfMemory = std::int64_t{1} << 30;

std::int64_t LargestFreeBlock();
std::int64_t TotalFreeMemory();

// Test hook: while set, both figures are what the hook returns (it is asked once for each
// figure requested, so it can count the requests); an empty hook gives plenty again.
void SetFreeMemoryHook(std::function<std::int64_t()> hook);

// Test hook: both figures fixed at `bytes`.
void SetFreeMemory(std::int64_t bytes);

} // namespace varnix::platform

/*
 * Both figures come from FreeMemory, which asks the hook when one is set. A fixed figure is itself
 * a hook, so whichever setter ran last decides, and an empty hook undoes either.
 */
#include "platform/memory.h"

#include <utility>

namespace varnix::platform {
namespace {

std::function<std::int64_t()> FreeMemoryHook;

std::int64_t FreeMemory() {
    return FreeMemoryHook ? FreeMemoryHook() : PlentyOfMemory;
}

} // namespace

std::int64_t LargestFreeBlock() {
    return FreeMemory();
}

std::int64_t TotalFreeMemory() {
    return FreeMemory();
}

void SetFreeMemoryHook(std::function<std::int64_t()> hook) {
    FreeMemoryHook = std::move(hook);
}

void SetFreeMemory(std::int64_t bytes) {
    SetFreeMemoryHook([bytes] { return bytes; });
}

} // namespace varnix::platform

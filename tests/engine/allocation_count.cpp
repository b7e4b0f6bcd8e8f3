#include "tests/engine/allocation_count.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> Counting{false};
std::atomic<long> Allocations{0};

} // namespace

void* operator new(std::size_t size) {
    if (Counting) ++Allocations;
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace varnix::test {

void CountAllocations(bool on) {
    Counting = on;
}

long AllocationsCounted() {
    return Allocations;
}

} // namespace varnix::test

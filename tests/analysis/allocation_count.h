// Counting the allocations of this test program: allocation_count.cpp replaces the global
// operator new, and counts its calls while counting is on.
#pragma once

namespace varnix::test {

void CountAllocations(bool on);
long AllocationsCounted();

} // namespace varnix::test

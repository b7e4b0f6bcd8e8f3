// Counting the ways to choose: the numbering of rank patterns and hands, the deals of an exact
// run, the boards and hands of a heads-up count.
#pragma once

#include <cstdint>

namespace varnix {

// n choose k; 0 when k is below 0 or above n. Exact while the result and each partial product
// fit in 64 bits, as they do for anything chosen from one deck.
constexpr std::int64_t Choose(int n, int k) {
    if (k < 0 || k > n) return 0;
    std::int64_t result = 1;
    for (int i = 1; i <= k; ++i) result = result * (n - k + i) / i;
    return result;
}

} // namespace varnix

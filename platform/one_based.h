// Fixed arrays indexed from 1, so that code can use the numbering of players (1..10), card
// slots (1..35), hand categories (1..9) and the rest exactly as the program's screens and
// files number them, without subtracting 1 by hand.
#pragma once

#include <cstdio>
#include <cstdlib>

#if !defined(NDEBUG) && !defined(VARNIX_CHECKED)
#define VARNIX_CHECKED 1
#endif

namespace varnix {

[[noreturn]] inline void OneBasedIndexFault(int index, int size) {
    std::fprintf(stderr, "varnix: index %d outside 1..%d\n", index, size);
    std::abort();
}

// An aggregate of N elements, valid indices 1..N. Bounds are checked in checked builds
// (debug and sanitizer builds); release builds index directly.
template <typename T, int N>
struct OneBased {
    static_assert(N > 0);
    T Items[N];

    static constexpr int Size = N;

    constexpr T& operator[](int i) {
#if VARNIX_CHECKED
        if (i < 1 || i > N) OneBasedIndexFault(i, N);
#endif
        return Items[i - 1];
    }
    constexpr const T& operator[](int i) const {
#if VARNIX_CHECKED
        if (i < 1 || i > N) OneBasedIndexFault(i, N);
#endif
        return Items[i - 1];
    }

    constexpr T* begin() {
        return Items;
    }
    constexpr T* end() {
        return Items + N;
    }
    constexpr const T* begin() const {
        return Items;
    }
    constexpr const T* end() const {
        return Items + N;
    }

    friend constexpr bool operator==(const OneBased&, const OneBased&) = default;
};

} // namespace varnix

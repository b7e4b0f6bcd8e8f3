// The deal generator: xoshiro256** seeded through splitmix64, and uniform whole numbers 1..n
// drawn from 32-bit halves of its words without modulo bias and without division.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

namespace varnix {

struct RandomGenerator {
    std::uint64_t State[4];
    std::uint32_t Spare; // upper half of the last word, drawn next when HasSpare is set
    bool HasSpare;
};

// One step of splitmix64: spreads any seed, zero included, over a full 64-bit word.
constexpr std::uint64_t SplitMix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
}

constexpr void SeedRandom(RandomGenerator& generator, std::uint64_t seed) {
    for (std::uint64_t& word : generator.State) word = SplitMix64(seed);
    generator.Spare = 0;
    generator.HasSpare = false;
}

constexpr std::uint64_t NextWord(RandomGenerator& generator) {
    std::uint64_t* s = generator.State;
    const std::uint64_t result = std::rotl(s[1] * 5, 7) * 9;
    const std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = std::rotl(s[3], 45);
    return result;
}

// 32 random bits: the lower half of a fresh word, then its upper half.
constexpr std::uint32_t NextHalf(RandomGenerator& generator) {
    if (generator.HasSpare) {
        generator.HasSpare = false;
        return generator.Spare;
    }
    const std::uint64_t word = NextWord(generator);
    generator.Spare = static_cast<std::uint32_t>(word >> 32);
    generator.HasSpare = true;
    return static_cast<std::uint32_t>(word);
}

// A range 1..N with its rejection bound 2^32 mod N, worked out once per N.
struct UniformRange {
    std::uint32_t N;
    std::uint32_t Threshold;
};

constexpr UniformRange MakeUniformRange(std::uint32_t n) {
    return {n, static_cast<std::uint32_t>(0u - n) % n};
}

// The ranges of every deck size, so that a shuffle never divides.
inline constexpr std::array<UniformRange, 53> DeckRanges = [] {
    std::array<UniformRange, 53> ranges{};
    for (std::uint32_t n = 1; n <= 52; ++n) ranges[n] = MakeUniformRange(n);
    return ranges;
}();

// A whole number in 1..N, every value equally likely: the high half of x * N for a random
// 32-bit x, drawn again in the rare case that the low half falls below the threshold.
constexpr int DrawUniform(RandomGenerator& generator, const UniformRange& range) {
    for (;;) {
        const std::uint64_t product = std::uint64_t{NextHalf(generator)} * range.N;
        if (static_cast<std::uint32_t>(product) >= range.Threshold) {
            return static_cast<int>(product >> 32) + 1;
        }
    }
}

} // namespace varnix

// The deal generator: xoshiro256** seeded through splitmix64; uniform whole numbers 1..n drawn
// from 32-bit halves of its words, and the shrinking ranges of a partial Fisher-Yates shuffle
// drawn several from one word, all without modulo bias and without division.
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

// The draws of a partial Fisher-Yates shuffle, from the ranges size, size - 1, ..., are made
// eight from one 64-bit word: a shuffle of n draws takes w = ceil(n / 8) words, and word k (from
// 0) gives draws k, k + w, k + 2w, ... (from 0), so that the words' chains of products run side
// by side in the order of the draws. Each draw from a range of r is the high half of the 128-bit
// product x * r, whose low half is the x of the word's next draw. The draws of a word are the
// digits of one number R from 0 to p - 1, p the product of their ranges, as x * p = R * 2^64 +
// the last x; R is exactly uniform when the last x is at least 2^64 mod p, as for a single
// bounded draw, and a word whose last x falls below that is drawn again (once all the words of
// the shuffle are drawn, in word order), which happens less than once in 2^18 words since p is
// at most 52^8. So every draw is exactly uniform, and a deal of ten players takes five words for
// its 35 draws.
constexpr int DrawsPerWord = 8;
constexpr int DrawWordsMax = 7; // for the 52 draws of a whole deck

constexpr int DrawWords(int draws) {
    return (draws + DrawsPerWord - 1) / DrawsPerWord;
}

__extension__ using WideProduct = unsigned __int128;

// Whether the draws whose ranges multiply to `product` are exactly uniform with this last x:
// 2^64 mod product is below product, so it is worked out only in the rare case that x is.
constexpr bool DrawAccepted(std::uint64_t x, std::uint64_t product) {
    return x >= product || x >= (0 - product) % product;
}

// Draw i (from 0) of a shuffle from `size` cards: its range, and a word's next x.
constexpr int DrawRange(int size, int i) {
    return size - i;
}

constexpr unsigned DrawNext(std::uint64_t& x, int range) {
    const WideProduct wide = WideProduct{x} * static_cast<std::uint64_t>(range);
    x = static_cast<std::uint64_t>(wide);
    return static_cast<unsigned>(wide >> 64);
}

// Whether word k of a shuffle of `count` draws from `size` cards, whose first x is `x`, is
// exactly uniform; its draws go to draws[k], draws[k + words], ...
constexpr bool DrawWord(std::uint64_t x, int size, int count, int k, std::uint8_t* draws) {
    const int words = DrawWords(count);
    std::uint64_t product = 1;
    for (int i = k; i < count; i += words) {
        draws[i] = static_cast<std::uint8_t>(DrawNext(x, DrawRange(size, i)));
        product *= static_cast<std::uint64_t>(DrawRange(size, i));
    }
    return DrawAccepted(x, product);
}

// The words of a shuffle, words[0 .. DrawWords(count) - 1], with every word that is drawn again
// replaced, and its draws into draws[0 .. count - 1].
constexpr void DrawShuffleWords(RandomGenerator& generator, int size, int count,
                                std::uint64_t* words, std::uint8_t* draws) {
    for (int k = 0; k < DrawWords(count); ++k) {
        while (!DrawWord(words[k], size, count, k, draws)) words[k] = NextWord(generator);
    }
}

// The deal stream: how the deals of a sampled run follow from its seed, through the block
// seeds (engine/deal_blocks.h), this generator and the draws above. A program that deals other
// cards from the same seed has another number; the reports of sampled runs give it, and a merge
// takes the parts of its own stream alone. Stream 1 drew each card from a 32-bit half of a
// word, stream 2 draws eight from a word.
constexpr int DealStream = 2;

// For i = 1 .. count, one position j drawn uniformly from i .. size, handed to exchange(i, j)
// in order once all are drawn. count is at most size.
template <typename Exchange>
constexpr void DrawFisherYates(RandomGenerator& generator, int size, int count, Exchange exchange) {
    std::uint64_t words[DrawWordsMax];
    for (int k = 0; k < DrawWords(count); ++k) words[k] = NextWord(generator);
    std::uint8_t draws[DrawWordsMax * DrawsPerWord];
    DrawShuffleWords(generator, size, count, words, draws);
    for (int i = 1; i <= count; ++i) exchange(i, i + draws[i - 1]);
}

} // namespace varnix

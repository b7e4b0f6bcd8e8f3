#include "engine/deck.h"

#include <utility>

#include "platform/random_seed.h"

namespace varnix {

void BuildDeck() {
    BuildDeck(GameDeck, FixedSeed ? *FixedSeed : platform::RandomSeed());
}

void BuildDeck(Deck& deck, std::uint64_t seed) {
    int i = 1;
    for (std::uint8_t suit = SuitHearts; suit <= SuitSpades; ++suit) {
        for (std::uint8_t rank = 1; rank <= RankAce; ++rank) deck.Cards[i++] = {rank, suit, 0, 0};
    }
    deck.Size = DeckCount;
    SeedRandom(deck.Random, seed);
    ShuffleThreeTimes(deck);
}

void ShuffleDeck() {
    ShuffleDeck(GameDeck);
}

void ShuffleDeck(Deck& deck) {
    const int n = deck.Size;
    // A single card has no other position to be exchanged with.
    if (n >= 2) {
        // The generator works on a copy: card stores could otherwise alias its state and force
        // it through memory on every draw.
        RandomGenerator random = deck.Random;
        const UniformRange range = DeckRanges[n];
        for (int i = 1; i <= n; ++i) {
            int j;
            do j = DrawUniform(random, range);
            while (j == i);
            std::swap(deck.Cards[i], deck.Cards[j]);
        }
        deck.Random = random;
    }
    deck.Pos = 1;
}

void ShuffleThreeTimes(Deck& deck) {
    ShuffleDeck(deck);
    ShuffleDeck(deck);
    ShuffleDeck(deck);
}

void RemoveFromDeck(std::uint8_t rank, std::uint8_t suit) {
    RemoveFromDeck(GameDeck, rank, suit);
}

void RemoveFromDeck(Deck& deck, std::uint8_t rank, std::uint8_t suit) {
    if (rank == 0 || suit == 0) return;
    for (int i = 1; i <= deck.Size; ++i) {
        if (deck.Cards[i].Rank == rank && deck.Cards[i].Suit == suit) {
            std::swap(deck.Cards[i], deck.Cards[deck.Size]);
            --deck.Size;
            return;
        }
    }
}

} // namespace varnix

// The deck: 52 cards, the dealable part at the front, the fixed cards behind it, and the
// generator that shuffles it.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/cards.h"
#include "engine/random.h"

namespace varnix {

constexpr int DeckCount = 52;

// One deck with its own generator. GameDeck is the deck of the screens; deals played
// elsewhere (another thread) shuffle a copy with a generator seeded apart.
struct Deck {
    OneBased<Card, DeckCount> Cards;
    std::uint8_t Size; // cards at the front that may be dealt
    std::uint8_t Pos;  // the next card to deal
    RandomGenerator Random;
};

inline Deck GameDeck{.Cards = {}, .Size = DeckCount, .Pos = 1, .Random = {}};
inline auto& DeckCards = GameDeck.Cards;
inline std::uint8_t& DeckSize = GameDeck.Size;
inline std::uint8_t& DealPos = GameDeck.Pos;

// When set, BuildDeck seeds the generator with this instead of platform::RandomSeed, so that
// runs can be repeated (tests, the batch tool).
inline std::optional<std::uint64_t> FixedSeed;

// The 52 cards in suit-major order, the generator seeded from platform::RandomSeed (or
// FixedSeed), three shuffles.
void BuildDeck();
void BuildDeck(Deck& deck, std::uint64_t seed);

// One pass over the first Size cards: each position i exchanged with a position j drawn
// uniformly from 1..Size, drawn again while j = i. The cards behind stay put. Pos := 1.
void ShuffleDeck();
void ShuffleDeck(Deck& deck);

// ShuffleDeck three times: the shuffling of BuildDeck and of the deals that display mode 1
// draws and that the literal evaluator plays.
void ShuffleThreeTimes(Deck& deck);

// The first `count` cards (at most Size) become a uniformly random draw from the dealable
// part, in order: a partial Fisher-Yates shuffle, position i exchanged with a position drawn
// from i..Size (DrawFisherYates). Whatever the order of the dealable part before, every
// sequence of `count` of its cards is equally likely. The cards behind stay put. Pos := 1.
// Each card drawn is also handed to take(i, card) at once, so that a dealer can put it in
// its place without a second pass.
template <typename Take>
void DrawOpenCards(Deck& deck, int count, Take take) {
    RandomGenerator random = deck.Random; // a copy, as in ShuffleDeck
    DrawFisherYates(random, deck.Size, count, [&](int i, int j) {
        const Card card = deck.Cards[j];
        deck.Cards[j] = deck.Cards[i];
        deck.Cards[i] = card;
        take(i, card);
    });
    deck.Random = random;
    deck.Pos = 1;
}

inline void DrawOpenCards(Deck& deck, int count) {
    DrawOpenCards(deck, count, [](int, const Card&) {});
}

// Moves that card behind the dealable part; nothing happens when rank or suit is 0 or the
// card is already out of the dealable part.
void RemoveFromDeck(std::uint8_t rank, std::uint8_t suit);
void RemoveFromDeck(Deck& deck, std::uint8_t rank, std::uint8_t suit);

} // namespace varnix

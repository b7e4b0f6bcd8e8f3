// The deck, its generator and the synchronisation of fixed cards.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <utility>

#include "engine/deck.h"
#include "engine/random.h"
#include "tests/engine/engine_test_support.h"

namespace varnix {
namespace {

using test::CardOf;
using test::PlaceCard;
using test::ResetEngine;

// Checks the deck from the random words up to the cards left to deal once some are fixed.
// Generator tests compare words, halves and ranges with known values, and the shuffle is held
// against a plain version run from the same generator state. The remaining tests put cards into
// slots and synchronise, hole cards first and board second, because the hole step starts again
// from the whole deck. Positions 1 to Size can be dealt, and fixed cards wait behind them.
std::set<std::pair<int, int>> CardsIn(const Deck& deck, int from, int to) {
    std::set<std::pair<int, int>> cards;
    // Rank and suit alone identify a card, so marks play no part, and a duplicate shows up as a
    // set smaller than the range.
    for (int i = from; i <= to; ++i) cards.insert({deck.Cards[i].Rank, deck.Cards[i].Suit});
    return cards;
}

TEST(RandomGenerator, MatchesTheReferenceSequences) {
    std::uint64_t seed = 0;
    EXPECT_EQ(SplitMix64(seed), 0xE220A8397B1DCDAFu);

    RandomGenerator generator{{1, 2, 3, 4}, 0, false};
    // The words agree with xoshiro256**: the second state word 2 times 5 is 10, rotated left by 7
    // it is 1280, and times 9 it is 11520. The next word is 0 because the step leaves that state
    // word at 0.
    EXPECT_EQ(NextWord(generator), 11520u);
    EXPECT_EQ(NextWord(generator), 0u);
    EXPECT_EQ(NextWord(generator), 1509978240u);
    EXPECT_EQ(NextWord(generator), 1215971899390074240u);
}

TEST(RandomGenerator, HalvesComeLowerFirstAndEveryHalfIsUsed) {
    RandomGenerator words{}, halves{};
    SeedRandom(words, 77);
    SeedRandom(halves, 77);
    for (int i = 0; i < 10; ++i) {
        const std::uint64_t word = NextWord(words);
        // Two generators with one seed run side by side, one read by words and one by halves. The
        // cast keeps the lower 32 bits; the upper ones must come next, not be dropped.
        EXPECT_EQ(NextHalf(halves), static_cast<std::uint32_t>(word));
        EXPECT_EQ(NextHalf(halves), static_cast<std::uint32_t>(word >> 32));
    }
}

TEST(RandomGenerator, RejectionThresholdIsTwoToThe32ModN) {
    for (std::uint32_t n = 1; n <= 52; ++n) {
        EXPECT_EQ(DeckRanges[n].N, n);
        // For n = 52 the remainder is 48: rejecting 48 of the 2^32 halves leaves 82,595,524 for
        // each value, so none is favoured. For powers of two it is 0. The shift needs 64 bits, as
        // 2^32 does not fit in 32.
        EXPECT_EQ(DeckRanges[n].Threshold, (std::uint64_t{1} << 32) % n) << n;
    }
}

TEST(RandomGenerator, UniformDrawsCoverTheRangeEvenly) {
    RandomGenerator generator{};
    SeedRandom(generator, 5);
    constexpr int N = 52, PerValue = 20000;
    std::array<int, N + 1> counts{};
    for (int i = 0; i < N * PerValue; ++i) {
        const int j = DrawUniform(generator, DeckRanges[N]);
        // These stop the test before a draw outside 1 to 52 could be used as an index into counts,
        // whose entry 0 stays unused.
        ASSERT_GE(j, 1);
        ASSERT_LE(j, N);
        ++counts[j];
    }
    double chiSquare = 0;
    for (int j = 1; j <= N; ++j) {
        const double d = counts[j] - PerValue;
        chiSquare += d * d / PerValue;
    }
    EXPECT_LT(chiSquare, 100.0); // 51 degrees of freedom: 100 is far out in the tail
}

TEST(Deck, BuildDeckHoldsEveryCardOnceAndDealsFromTheTop) {
    ResetEngine(11);
    EXPECT_EQ(DeckSize, 52);
    EXPECT_EQ(DealPos, 1);
    EXPECT_EQ(CardsIn(GameDeck, 1, 52).size(), 52u);
    for (const Card& card : DeckCards) {
        EXPECT_GE(card.Rank, 1);
        EXPECT_LE(card.Rank, 13);
        // Suits are numbered 3 to 6, so code that turns a suit into an index has to subtract 3
        // first.
        EXPECT_GE(card.Suit, 3);
        EXPECT_LE(card.Suit, 6);
        EXPECT_EQ(card.BoardMark, 0);
        EXPECT_EQ(card.Placed, 0);
    }
}

TEST(Deck, TheSeedDecidesTheOrder) {
    Deck a{}, b{}, c{};
    BuildDeck(a, 1234);
    BuildDeck(b, 1234);
    BuildDeck(c, 1235);
    EXPECT_EQ(a.Cards, b.Cards);
    EXPECT_NE(a.Cards, c.Cards);

    // Without a fixed seed, each BuildDeck call has to find a new one, so two builds in a row
    // should differ.
    FixedSeed.reset();
    BuildDeck();
    const auto first = DeckCards;
    BuildDeck();
    EXPECT_NE(DeckCards, first); // seeded from the clock and the system
}

// The rule in its plainest form, from the same generator state.
void ShuffleByTheRule(Deck& deck) {
    const UniformRange range = MakeUniformRange(deck.Size);
    for (int i = 1; i <= deck.Size; ++i) {
        int j;
        // A draw equal to i is thrown away and repeated, so each step really exchanges two cards.
        // The size must be at least 2, or this loop would never end.
        do j = DrawUniform(deck.Random, range);
        while (j == i);
        std::swap(deck.Cards[i], deck.Cards[j]);
    }
    deck.Pos = 1;
}

TEST(Deck, ShuffleFollowsTheRuleDrawForDraw) {
    for (int size : {52, 50, 35, 17}) {
        Deck fast{}, plain{};
        BuildDeck(fast, 99 + size);
        fast.Size = static_cast<std::uint8_t>(size);
        // A position other than 1 makes it visible that the shuffle sets it back.
        fast.Pos = 9;
        // The copy takes the generator along with the cards, so it has to come after the size is
        // set and before the first shuffle.
        plain = fast;
        for (int pass = 0; pass < 3000; ++pass) {
            ShuffleDeck(fast);
            ShuffleByTheRule(plain);
            ASSERT_EQ(fast.Cards, plain.Cards) << "size " << size << " pass " << pass;
        }
        EXPECT_EQ(fast.Pos, 1);
        // Equal cards alone would not show that both used up the same number of draws. The spare
        // half and the next word must agree too, or later shuffles would drift apart.
        EXPECT_EQ(fast.Random.HasSpare, plain.Random.HasSpare);
        EXPECT_EQ(NextWord(fast.Random), NextWord(plain.Random));
    }
}

TEST(Deck, ShuffleMovesEveryPosition) {
    // Each pass exchanges position i with another one, so one pass never leaves the deck as
    // it was, and over many passes every card reaches every position.
    Deck deck{};
    BuildDeck(deck, 3);
    std::array<std::array<bool, 53>, 53> seen{};
    for (int pass = 0; pass < 20000; ++pass) {
        const auto before = deck.Cards;
        ShuffleDeck(deck);
        ASSERT_NE(deck.Cards, before);
        for (int i = 1; i <= 52; ++i) {
            // Numbers the cards from 1 to 52: suit 3 with rank 1 gives 1, suit 4 with rank 2 gives
            // 15, suit 6 with rank 13 gives 52.
            seen[(deck.Cards[i].Suit - 3) * 13 + deck.Cards[i].Rank][i] = true;
        }
    }
    for (int card = 1; card <= 52; ++card) {
        for (int i = 1; i <= 52; ++i) EXPECT_TRUE(seen[card][i]) << card << " at " << i;
    }
}

TEST(Deck, FixedCardsLeaveTheDealablePartAndStayBehindIt) {
    ResetEngine(21);
    PlaceCard(HoleSlot(1, 1), CardOf("As"));
    PlaceCard(HoleSlot(4, 3), CardOf("2h"));
    SyncHoleCards();
    SyncBoardCards();
    EXPECT_EQ(DeckSize, 50);
    // Each card taken out moves to the last dealable position before the size shrinks, so the
    // first fixed card ends at 52 and the second at 51.
    EXPECT_TRUE(SameCard(DeckCards[52], CardOf("As")));
    EXPECT_TRUE(SameCard(DeckCards[51], CardOf("2h")));
    for (int pass = 0; pass < 1000; ++pass) {
        ShuffleDeck();
        ASSERT_TRUE(SameCard(DeckCards[52], CardOf("As")));
        ASSERT_TRUE(SameCard(DeckCards[51], CardOf("2h")));
    }
    EXPECT_EQ(CardsIn(GameDeck, 1, 52).size(), 52u);

    RemoveFromDeck(RankAce, SuitSpades); // already out
    EXPECT_EQ(DeckSize, 50);
    // A zero rank or suit, as in an empty slot, names no card of the deck, so the call must leave
    // the size alone.
    RemoveFromDeck(0, SuitSpades);
    RemoveFromDeck(RankAce, 0);
    EXPECT_EQ(DeckSize, 50);
}

TEST(Deck, SyncHoleCardsStartsFromTheWholeDeckAgain) {
    ResetEngine(22);
    PlaceCard(BoardSlot + 2, CardOf("Kd"));
    SyncHoleCards();
    SyncBoardCards();
    EXPECT_EQ(DeckSize, 51);
    CardSlots[BoardSlot + 2].Card = {};
    SyncHoleCards();
    // The king is back before the board step has run, which shows that the hole step restores the
    // deck by itself.
    EXPECT_EQ(DeckSize, 52);
    SyncBoardCards();
    EXPECT_EQ(DeckSize, 52);
    EXPECT_EQ(CardsIn(GameDeck, 1, 52).size(), 52u);
}

TEST(Setup, SyncCopiesTheSlotsIntoTheSetup) {
    ResetEngine(23);
    PlaceCard(HoleSlot(2, 1), CardOf("Qc"));
    PlaceCard(HoleSlot(2, 3), CardOf("9d"));
    PlaceCard(HoleSlot(10, 2), CardOf("3s"));
    PlaceCard(BoardSlot + 1, CardOf("Ah"));
    PlaceCard(BoardSlot + 5, CardOf("7h"));
    SyncHoleCards();
    SyncBoardCards();

    EXPECT_EQ(SetupHands[2][1], CardSlots[HoleSlot(2, 1)].Card);
    EXPECT_EQ(SetupHands[2][2], Card{});
    EXPECT_EQ(SetupHands[2][3], CardSlots[HoleSlot(2, 3)].Card);
    EXPECT_EQ(SetupHands[10][2].Placed, MarkSet);
    EXPECT_EQ(SetupHands[1], FiveCardHand{});
    // The working hands start as a copy of the setup, open positions included.
    EXPECT_EQ(WorkHands, SetupHands);
    for (int c = 1; c <= 5; ++c) EXPECT_EQ(FixedBoard[c], CardSlots[BoardSlot + c].Card);
    EXPECT_EQ(FixedBoard[1].BoardMark, MarkSet);
    // An empty board slot must not carry the mark, otherwise it would look like a fixed card.
    EXPECT_EQ(FixedBoard[2].BoardMark, 0);
    EXPECT_EQ(FixedBoard[5].BoardMark, MarkSet);
    // Three hole cards and two board cards are fixed, so 52 - 5 = 47 remain to be dealt.
    EXPECT_EQ(DeckSize, 47);
    const auto dealable = CardsIn(GameDeck, 1, 47);
    for (const char* fixed : {"Qc", "9d", "3s", "Ah", "7h"}) {
        const Card card = CardOf(fixed);
        EXPECT_EQ(dealable.count({card.Rank, card.Suit}), 0u) << fixed;
    }
}

} // namespace
} // namespace varnix

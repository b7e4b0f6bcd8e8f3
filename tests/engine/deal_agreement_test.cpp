// The fast engine against the literal evaluator over seeded random deals: random players and
// fixed cards, and setups built for ties (equal hole ranks in other suits, paired and suited
// boards, hole cards of one rank). Every deal is handed to both evaluators; its best hands
// (the kept cards), combos, scores and winners, and all totals, must be identical. Whole deals
// agree as well: those with every card (as display mode 1 deals them) with the literal deal,
// dealt from the same stream, and the others with the deals played on an instance of their
// own.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/best_hands.h"
#include "engine/deal.h"
#include "engine/random.h"
#include "engine/tally.h"
#include "tests/engine/engine_test_support.h"

namespace varnix {
namespace {

using test::SameTotals;
using test::TextOf;

constexpr int Scenarios = 1000;
constexpr int DealsPerScenario = 110;

enum class Kind { Random, SharedRanks, StraightBoard, PairedBoard, SuitedBoard, OneRankHole };
constexpr int KindCount = 6;

struct Picker {
    RandomGenerator Random;
    std::vector<Card> Free; // cards not placed yet

    int Below(int n) {
        return DrawUniform(Random, MakeUniformRange(static_cast<std::uint32_t>(n))) - 1;
    }
    bool Chance(int percent) { return Below(100) < percent; }

    // The free card of that rank and suit, or any free card when it is taken.
    Card Take(int rank, int suit) {
        auto it = std::find_if(Free.begin(), Free.end(),
                               [&](const Card& c) { return c.Rank == rank && c.Suit == suit; });
        if (it == Free.end()) it = Free.begin() + Below(static_cast<int>(Free.size()));
        const Card card = *it;
        Free.erase(it);
        return card;
    }
    Card TakeAny() { return Take(0, 0); }
    Card TakeRank(int rank) { return Take(rank, SuitHearts + Below(4)); }
};

void Place(int slot, const Card& card) {
    test::PlaceCard(slot, card);
}

// Fills CardSlots and PlayerActive for one scenario.
void BuildScenario(Picker& pick, Kind kind, int players) {
    pick.Free.clear();
    for (std::uint8_t suit = SuitHearts; suit <= SuitSpades; ++suit)
        for (std::uint8_t rank = 1; rank <= RankAce; ++rank)
            pick.Free.push_back({rank, suit, 0, 0});
    test::UsePlayers(players);

    switch (kind) {
    case Kind::Random: {
        const int percent = pick.Below(60);
        for (int s = 1; s <= SlotCount; ++s)
            if (pick.Chance(percent)) Place(s, pick.TakeAny());
        // A file may hold a player flagged beyond a gap: he is dealt cards but never counted.
        if (players < PlayerMax - 1 && pick.Chance(10)) PlayerActive[players + 2] = true;
        break;
    }
    case Kind::SharedRanks: {
        // Up to four players with the same three ranks in other suits.
        const int ranks[3] = {1 + pick.Below(13), 1 + pick.Below(13), 1 + pick.Below(13)};
        const int sharing = std::min(players, 2 + pick.Below(3));
        for (int p = 1; p <= sharing; ++p)
            for (int k = 1; k <= 3; ++k)
                Place(HoleSlot(p, k), pick.Take(ranks[k - 1], SuitHearts + (p + k) % 4));
        if (pick.Chance(50)) Place(BoardSlot + 1 + pick.Below(5), pick.TakeAny());
        break;
    }
    case Kind::StraightBoard: {
        // Three board cards in a row and several players holding the two that complete it.
        const int low = 1 + pick.Below(9);
        for (int c = 1; c <= 3; ++c) Place(BoardSlot + c, pick.TakeRank(low + c));
        for (int p = 1; p <= players; ++p) {
            if (!pick.Chance(60)) continue;
            Place(HoleSlot(p, 1), pick.TakeRank(low + 4 > 13 ? low : low + 4));
            Place(HoleSlot(p, 2 + pick.Below(2)), pick.TakeRank(low > 1 ? low : low + 5));
        }
        break;
    }
    case Kind::PairedBoard: {
        const int a = 1 + pick.Below(13), b = 1 + pick.Below(13);
        Place(BoardSlot + 1, pick.TakeRank(a));
        Place(BoardSlot + 2, pick.TakeRank(a));
        Place(BoardSlot + 3 + pick.Below(2), pick.TakeRank(b));
        if (pick.Chance(50)) Place(BoardSlot + 5, pick.TakeRank(b));
        break;
    }
    case Kind::SuitedBoard: {
        const int suit = SuitHearts + pick.Below(4);
        const int suited = 3 + pick.Below(3);
        for (int c = 1; c <= suited; ++c) Place(BoardSlot + c, pick.Take(1 + pick.Below(13), suit));
        for (int p = 1; p <= players; ++p) {
            if (!pick.Chance(50)) continue;
            Place(HoleSlot(p, 1), pick.Take(1 + pick.Below(13), suit));
            Place(HoleSlot(p, 3), pick.Take(1 + pick.Below(13), suit));
        }
        break;
    }
    case Kind::OneRankHole: {
        for (int p = 1; p <= players; p += 2) {
            const int rank = 1 + pick.Below(13);
            for (int k = 1; k <= 3; ++k) Place(HoleSlot(p, k), pick.TakeRank(rank));
        }
        break;
    }
    }
    test::Synchronise();
}

// What one deal leaves, as the screens and the totals see it.
struct DealRecord {
    OneBased<FiveCardHand, PlayerMax> Hands;
    OneBased<HandScore, PlayerMax> Scores;
    OneBased<std::uint8_t, PlayerMax> Combos;
    OneBased<bool, PlayerMax> Winners;
    int WinnerCount;
    int BestPlayer;
    OneBased<CardSlot, SlotCount> Slots;
    OneBased<std::string, PlayerMax> Names;
};

DealRecord Record(const DealResults& results) {
    DealRecord r{results.WorkHands,   results.Scores,     results.BestCombo, results.WinnerFlags,
                 results.WinnerCount, results.BestPlayer, CardSlots,         HandNames};
    return r;
}

// The differences between two records, "" when there are none.
std::string Compare(const DealRecord& literal, const DealRecord& fast, bool displayed) {
    std::string out;
    for (int p = 1; p <= PlayerMax; ++p) {
        if (literal.Hands[p] != fast.Hands[p]) {
            out += "player " + std::to_string(p) + " hand " + TextOf(literal.Hands[p]) + "/ " +
                   TextOf(fast.Hands[p]) + "\n";
        }
        if (p > PlayerCount) continue;
        const int category = literal.Scores[p].Value / 100;
        if (literal.Scores[p].Value != fast.Scores[p].Value ||
            ((category == 3 || category == 7) &&
             literal.Scores[p].Second != fast.Scores[p].Second)) {
            out += "player " + std::to_string(p) + " score " +
                   std::to_string(literal.Scores[p].Value) + "/" +
                   std::to_string(fast.Scores[p].Value) + "\n";
        }
        if (literal.Combos[p] != fast.Combos[p]) out += "player " + std::to_string(p) + " combo\n";
        if (displayed && literal.Names[p] != fast.Names[p])
            out += "player " + std::to_string(p) + " name\n";
    }
    if (literal.Winners != fast.Winners || literal.WinnerCount != fast.WinnerCount ||
        literal.BestPlayer != fast.BestPlayer) {
        out += "winners\n";
    }
    if (literal.Slots != fast.Slots) out += "card slots\n";
    return out;
}

TEST(DealAgreement, FastEngineMatchesTheLiteralEvaluator) {
    Picker pick{};
    SeedRandom(pick.Random, 424242);
    int deals = 0, sharedWins = 0, flushes = 0;
    std::array<int, KindCount> kinds{};

    for (int scenario = 1; scenario <= Scenarios; ++scenario) {
        const auto kind = static_cast<Kind>(pick.Below(KindCount));
        const int players = 1 + pick.Below(PlayerMax);
        test::ResetEngine(1000 + scenario);
        // Deals with every card put every card in its slot and keep the hand names.
        const bool displayed = pick.Chance(10);
        const DealDetail detail = displayed ? DealDetail::EveryCard : DealDetail::TotalsOnly;
        BuildScenario(pick, kind, players);
        ++kinds[static_cast<int>(kind)];
        const std::string where = "scenario " + std::to_string(scenario) + " kind " +
                                  std::to_string(static_cast<int>(kind)) + " players " +
                                  std::to_string(players);

        const Deck startDeck = GameDeck;
        const auto startSlots = CardSlots;

        // Each deal dealt once and handed to both evaluators.
        Totals literalTotals{}, fastTotals{};
        for (int d = 0; d < DealsPerScenario; ++d) {
            DrawOpenCards(GameDeck, OpenCardCount());
            WorkHands = SetupHands;
            DealHoleCards(detail);
            DealBoardCards();
            const DealResults dealt = GameResults;
            const auto dealtSlots = CardSlots;

            SelectBestHands(displayed ? HandNaming::Named : HandNaming::Unnamed);
            const DealRecord literal = Record(GameResults);
            TallyDeal(GameResults, literalTotals);

            GameResults = dealt;
            CardSlots = dealtSlots;
            EvaluateDeal(GameResults);
            KeepBestHands(GameResults);
            if (displayed) NameHands();
            const std::string diff = Compare(literal, Record(GameResults), displayed);
            ASSERT_EQ(diff, "") << where << " deal " << d + 1 << "\nboard "
                                << TextOf(GameResults.Board);
            TallyDeal(GameResults, fastTotals);
            sharedWins += GameResults.WinnerCount > 1 ? 1 : 0;
            for (int p = 1; p <= PlayerCount; ++p) flushes += Scores[p].Value / 100 == 6 ? 1 : 0;
        }
        ASSERT_TRUE(SameTotals(fastTotals, literalTotals)) << where;
        deals += DealsPerScenario;

        // Whole deals from the same deck: with every card the deck is shuffled as the literal deal
        // shuffles it...
        GameDeck = startDeck;
        CardSlots = startSlots;
        GameTotals = {};
        if (displayed) {
            std::vector<DealRecord> literal;
            for (int d = 0; d < DealsPerScenario; ++d) {
                ASSERT_TRUE(PlayDealLiteral(detail));
                literal.push_back(Record(GameResults));
            }
            const Totals literalDeals = GameTotals;
            GameDeck = startDeck;
            CardSlots = startSlots;
            GameTotals = {};
            for (int d = 0; d < DealsPerScenario; ++d) {
                ASSERT_TRUE(PlayDeal(detail));
                ASSERT_EQ(Compare(literal[d], Record(GameResults), true), "") << where;
            }
            ASSERT_TRUE(SameTotals(GameTotals, literalDeals)) << where;
            continue;
        }
        // ...and the other deals deal as an instance of their own does.
        for (int d = 0; d < DealsPerScenario; ++d) ASSERT_TRUE(PlayDeal());
        Deck deck = startDeck;
        DealResults results{};
        Totals totals{};
        for (int d = 0; d < DealsPerScenario; ++d) PlayDealOn(deck, results, totals);
        ASSERT_TRUE(SameTotals(totals, GameTotals)) << where;
        ASSERT_EQ(deck.Cards, GameDeck.Cards) << where;
        ASSERT_EQ(results.WinnerFlags, GameResults.WinnerFlags) << where;
    }
    EXPECT_GE(deals, 100000);
    for (int count : kinds) EXPECT_GT(count, 100);
    EXPECT_GT(sharedWins, deals / 50); // the tie setups do tie
    EXPECT_GT(flushes, deals / 50);
}

} // namespace
} // namespace varnix

// Engine state for the tests of every layer above the engine: cards written as text, the
// engine as start-up leaves it, players and fixed cards set up as the workbench does.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/cards.h"
#include "engine/deal_results.h"
#include "engine/deck.h"
#include "engine/game_data.h"
#include "engine/run_fields.h"
#include "engine/setup.h"
#include "engine/tally.h"

namespace varnix::test {

// "As" is the Ace of spades, "Td" the Ten of diamonds, "2h" the Two of hearts; "--" no card.
inline Card CardOf(std::string_view text) {
    if (text == "--") return {};
    const std::string_view ranks = "23456789TJQKA";
    const std::string_view suits = "hdcs";
    const auto rank = ranks.find(text.at(0));
    const auto suit = suits.find(text.at(1));
    if (text.size() != 2 || rank == std::string_view::npos || suit == std::string_view::npos) {
        ADD_FAILURE() << "bad card text " << text;
        return {};
    }
    return {static_cast<std::uint8_t>(rank + 1), static_cast<std::uint8_t>(suit + SuitHearts), 0,
            0};
}

// Up to five cards separated by blanks: "As Ks Qs Js Ts".
inline FiveCardHand HandOf(std::string_view text) {
    FiveCardHand hand{};
    int k = 1;
    while (!text.empty()) {
        hand[k++] = CardOf(text.substr(0, 2));
        text.remove_prefix(text.size() > 2 ? 3 : 2);
    }
    return hand;
}

inline std::string TextOf(const Card& card) {
    if (card.Rank == 0) return "--";
    const std::string ranks = "?23456789TJQKA";
    const std::string suits = "???hdcs";
    std::string text{ranks.at(card.Rank), suits.at(card.Suit)};
    if (card.BoardMark) text += '*';
    if (card.Placed) text += '+';
    return text;
}

inline std::string TextOf(const FiveCardHand& hand) {
    std::string text;
    for (const Card& card : hand) text += TextOf(card) + " ";
    return text;
}

// The start-up state, no screen, the deck built from a fixed seed.
inline void ResetEngine(std::uint64_t seed = 1) {
    ResetDefaults();
    PlayerCount = 0;
    GameResults = {};
    for (std::string& name : HandNames) name.clear();
    FixedSeed = seed;
    BuildDeck();
    CountPlayers();
}

// Players 1..n active, the others out.
inline void UsePlayers(int n) {
    for (int p = 1; p <= PlayerMax; ++p) PlayerActive[p] = p <= n;
    CountPlayers();
}

// A card as the card picker places it in a slot.
inline void PlaceCard(int slot, Card card) {
    if (card.Rank != 0) card.Placed = MarkSet;
    CardSlots[slot].Card = card;
}

// Hole cards of player p, e.g. "As Kd --".
inline void FixHole(int p, std::string_view cards) {
    const FiveCardHand hand = HandOf(cards);
    for (int k = 1; k <= 3; ++k) PlaceCard(HoleSlot(p, k), hand[k]);
}

// The five community cards, e.g. "Ah Kh Qh -- --".
inline void FixBoard(std::string_view cards) {
    const FiveCardHand hand = HandOf(cards);
    for (int c = 1; c <= 5; ++c) PlaceCard(BoardSlot + c, hand[c]);
}

// What a run does before its first deal.
inline void Synchronise() {
    SyncHoleCards();
    SyncBoardCards();
    CountPlayers();
}

// Every counter and balance of two totals, of 32 or 64 bits, with the first difference named.
template <typename CountA, typename CountB>
::testing::AssertionResult SameTotals(const TotalsOf<CountA>& a, const TotalsOf<CountB>& b) {
    auto differ = [](const std::string& what) {
        return ::testing::AssertionFailure() << what << " differs";
    };
    if (a.DealsDone != b.DealsDone) return differ("DealsDone");
    for (int p = 1; p <= PlayerMax; ++p) {
        const std::string player = " of player " + std::to_string(p);
        if (a.Wins[p] != b.Wins[p]) return differ("Wins" + player);
        if (a.Losses[p] != b.Losses[p]) return differ("Losses" + player);
        if (a.Balance[p] != b.Balance[p]) return differ("Balance" + player);
        for (int h = 1; h <= CategoryCount; ++h) {
            const std::string cell = player + ", category " + std::to_string(h);
            if (a.WinningHands[h][p] != b.WinningHands[h][p]) return differ("WinningHands" + cell);
            if (a.ResultantHands[h][p] != b.ResultantHands[h][p]) {
                return differ("ResultantHands" + cell);
            }
            for (int q = 1; q <= ComboCount; ++q) {
                const std::string combo = cell + ", combo " + std::to_string(q);
                if (a.ComboWinning[p][q][h] != b.ComboWinning[p][q][h]) {
                    return differ("ComboWinning" + combo);
                }
                if (a.ComboResultant[p][q][h] != b.ComboResultant[p][q][h]) {
                    return differ("ComboResultant" + combo);
                }
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// Every number of run totals in the order of ForEachRunField, each named by its field and
// place ("wins[2]").
struct RunNumber {
    std::string Name;
    std::int64_t Whole;
    double Real;
};

template <typename Field>
void AddRunNumbers(const std::string& name, const Field& field, std::vector<RunNumber>& numbers) {
    if constexpr (std::is_arithmetic_v<Field>) {
        numbers.push_back({name, std::is_integral_v<Field> ? static_cast<std::int64_t>(field) : 0,
                           std::is_integral_v<Field> ? 0.0 : static_cast<double>(field)});
    } else {
        std::size_t i = 0;
        for (const auto& item : field) {
            AddRunNumbers(name + "[" + std::to_string(i++) + "]", item, numbers);
        }
    }
}

inline std::vector<RunNumber> RunNumbers(const RunTotals& totals) {
    std::vector<RunNumber> numbers;
    ForEachRunField(totals, [&](const char* name, std::int64_t, const auto& field) {
        AddRunNumbers(name, field, numbers);
    });
    return numbers;
}

// Every field of two run totals (engine/run_fields.h), with the first difference named.
inline ::testing::AssertionResult SameRunTotals(const RunTotals& a, const RunTotals& b) {
    const std::vector<RunNumber> left = RunNumbers(a), right = RunNumbers(b);
    for (std::size_t i = 0; i < std::min(left.size(), right.size()); ++i) {
        const RunNumber &x = left[i], &y = right[i];
        if (x.Name != y.Name || x.Whole != y.Whole || x.Real != y.Real) {
            return ::testing::AssertionFailure()
                   << x.Name << " differs: " << x.Whole << " " << x.Real << " against " << y.Name
                   << " " << y.Whole << " " << y.Real;
        }
    }
    if (left.size() != right.size()) {
        return ::testing::AssertionFailure()
               << "the totals hold " << left.size() << " and " << right.size() << " numbers";
    }
    return ::testing::AssertionSuccess();
}

} // namespace varnix::test

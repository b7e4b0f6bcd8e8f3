// The setups that the engine's benchmarks play: ten or two players with no card fixed, two
// players with their hole cards fixed, and six players with a hero's hand and a flop.
#pragma once

#include <cstdint>

#include "engine/cards.h"
#include "engine/deck.h"
#include "engine/game_data.h"
#include "engine/setup.h"

namespace varnix::bench {

enum class Setup { TenPlayersOpen, TwoPlayersOpen, TwoPlayersHoleFixed, SixPlayersHeroAndFlop };

inline Card C(int rank, int suit) {
    return {static_cast<std::uint8_t>(rank), static_cast<std::uint8_t>(suit), 0, MarkSet};
}

inline void Fix(int slot, Card card) {
    CardSlots[slot].Card = card;
}

// The setup in the game's globals, synchronised and counted, the game's deck freshly built
// from a fixed seed.
inline void Prepare(Setup setup) {
    ResetDefaults();
    int players = 10;
    switch (setup) {
    case Setup::TenPlayersOpen: break;
    case Setup::TwoPlayersOpen: players = 2; break;
    case Setup::TwoPlayersHoleFixed:
        players = 2;
        Fix(HoleSlot(1, 1), C(RankAce, SuitSpades));
        Fix(HoleSlot(1, 2), C(RankKing, SuitSpades));
        Fix(HoleSlot(1, 3), C(7, SuitHearts));
        Fix(HoleSlot(2, 1), C(RankQueen, SuitDiamonds));
        Fix(HoleSlot(2, 2), C(RankQueen, SuitClubs));
        Fix(HoleSlot(2, 3), C(4, SuitClubs));
        break;
    case Setup::SixPlayersHeroAndFlop:
        players = 6;
        Fix(HoleSlot(1, 1), C(RankAce, SuitHearts));
        Fix(HoleSlot(1, 2), C(RankJack, SuitHearts));
        Fix(HoleSlot(1, 3), C(RankTen, SuitClubs));
        Fix(BoardSlot + 1, C(RankKing, SuitHearts));
        Fix(BoardSlot + 2, C(RankQueen, SuitSpades));
        Fix(BoardSlot + 3, C(4, SuitHearts));
        break;
    }
    for (int p = 1; p <= PlayerMax; ++p) PlayerActive[p] = p <= players;
    // A fresh deck first: the syncs then take the fixed cards out of its dealable part.
    FixedSeed = 20240601;
    BuildDeck();
    SyncHoleCards();
    SyncBoardCards();
    CountPlayers();
}

} // namespace varnix::bench

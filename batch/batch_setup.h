// The live setup that the command line asks for: the start-up defaults or a loaded results
// file, then the players, hole cards and community cards of the command line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "batch/batch_options.h"
#include "engine/game_data.h"
#include "engine/three_card_hands.h"

namespace varnix::batch {

// Where the totals start from.
struct StartingPoint {
    std::string File;          // the loaded file, "" for none
    varnix::Totals FileTotals; // its totals
    int FilePlayers = 0;       // the players it counted
    // Of the whole state it held (setup, totals, the rest of the record): a run that is cut
    // into parts checks by it that every part started from the same file.
    std::uint64_t FileDigest = 0;
};

struct SetupOutcome {
    int ExitCode = ExitOk; // ExitFailed: the file could not be loaded; ExitRefused: the setup
    std::string Message;   // why not, one line
    StartingPoint Start;
};

// The players at the table: --players; else the highest player given a hand, or with a
// loaded file the file's players when that is more; else, with no hand and no file, 10.
int SeatedPlayers(const BatchOptions& options, const StartingPoint& start);

// Sets the live state: defaults (slot positions of the trials screen) or the loaded file
// (its positions kept), the players, the cards of --hole and --board placed in their slots as
// the card picker places them, then the setup synchronised with a deck built from `seed`, the
// dead cards of --dead out of its dealable part, the players counted, and the range players
// in SetupRanges with the hands that the setup leaves them. A card given twice (the dead cards
// included), a player beyond the players at the table, open positions that need more cards
// than are left and a range that cannot be read or leaves no hand are refused; a hand ranking
// that an N% range needs and that cannot be read fails.
SetupOutcome PrepareSetup(const BatchOptions& options, std::uint64_t seed);

// The cards that the open positions of the players at the table and of the board need, in the
// live setup (a range player's three positions among them).
int OpenPositions();

// The hands of the range whose three cards are all in the dealable part of GameDeck: the hands
// that neither a fixed card of the live setup nor a dead card rules out.
std::vector<HandIndex> DealableHands(const HandRange& range);

} // namespace varnix::batch

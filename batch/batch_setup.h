// The setup that the command line asks for, as a setup value: the start-up defaults or a loaded
// results file, then the players, hole cards, community cards and dead cards of the command
// line; and the results file that a run saves.
#pragma once

#include <cstdint>
#include <string>

#include "analysis/deal_setup.h"
#include "batch/batch_options.h"
#include "batch/batch_session.h"
#include "engine/game_data.h"
#include "results/results_record.h"

namespace varnix::batch {

// Where the totals start from.
struct StartingPoint {
    std::string File;            // the loaded file, "" for none
    varnix::Totals FileTotals{}; // its totals
    int FilePlayers = 0;         // the players it counted
    // Of the whole state it held (setup, totals, the rest of the record): a run that is cut
    // into parts checks by it that every part started from the same file.
    std::uint64_t FileDigest = 0;
    // The whole state that a save starts from: the file's, or the start-up state with the slot
    // positions of the trials screen and the largest deal target.
    ResultsState State;
};

// The setup that a run plays, and where its totals start from.
struct PreparedSetup {
    StartingPoint Start;
    DealSetup Setup;
};

// The start-up state, or the results file's; a file that cannot be loaded ends the program
// (BatchError, ExitFailed).
StartingPoint StartFrom(const std::string& load);

// The setup of the draft, or why it is refused, with the session's hand ranking when a range
// needs it; a ranking that cannot be read ends the program (BatchError, ExitFailed).
Outcome<DealSetup> BuildSetup(const SetupDraft& draft, BatchSession& session);

// The players at the table: --players; else the highest player given a hand, or with a
// loaded file the file's players when that is more; else, with no hand and no file, 10.
int SeatedPlayers(const BatchOptions& options, const StartingPoint& start);

// The setup of the options over the starting point (StartFrom of --load): the file's players
// and cards (a player beyond the players at the table leaves with his cards, as on the trials
// screen), then those of --hole, the hands and --board, and the dead cards of --dead, built and
// checked (BuildDealSetup); a hole hand for a player beyond the players at the table and
// --target-se with one player are refused too (BatchError, ExitRefused).
PreparedSetup PrepareSetup(const BatchOptions& options, BatchSession& session);
PreparedSetup PrepareSetup(const BatchOptions& options); // in a session of its own

// The results file that a run with these totals saves: the starting state with the setup and
// the totals put in, the slots' cards as the card picker places them.
ResultsState SavedState(const StartingPoint& start, const DealSetup& setup,
                        const WideTotals& totals);

} // namespace varnix::batch

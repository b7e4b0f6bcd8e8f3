#include "batch/batch_setup.h"

#include <algorithm>

#include "analysis/hand_range_text.h"
#include "analysis/model_setup.h"
#include "analysis/quoted.h"
#include "batch/results_files.h"
#include "engine/tally.h"
#include "results/slot_positions.h"

namespace varnix::batch {
namespace {

// The start-up state: no totals, every player in, no card, the largest deal target, the slots
// where the trials screen shows them.
ResultsState StartUpState() {
    ResultsState state{};
    for (bool& active : state.PlayerActive) active = true;
    for (int s = 1; s <= SlotCount; ++s) {
        const SlotPosition position = TrialsSlotPosition(s);
        state.CardSlots[s].X = position.X;
        state.CardSlots[s].Y = position.Y;
    }
    state.DealsMax = DealsLimit;
    state.DealsTarget = DealsLimit;
    return state;
}

ModelSetup ModelOf(const ResultsState& state) {
    return {state.PlayerActive, state.SetupHands, state.FixedBoard, {}};
}

// FNV-1a over the bytes of the state's record, as a results file holds it.
std::uint64_t StateDigest(const ResultsState& state) {
    std::uint64_t digest = 0xcbf29ce484222325;
    for (const std::uint8_t byte : EncodeResultsRecord(state)) {
        digest = (digest ^ byte) * 0x100000001b3;
    }
    return digest;
}

HoleCards Padded(const std::vector<Card>& cards) {
    HoleCards hole{};
    for (std::size_t k = 0; k < hole.size() && k < cards.size(); ++k) hole[k] = cards[k];
    return hole;
}

} // namespace

StartingPoint StartFrom(const std::string& load) {
    StartingPoint start;
    if (load.empty()) {
        start.State = StartUpState();
        return start;
    }
    Outcome<ResultsState> loaded = LoadResultsFile(load);
    if (!loaded) {
        throw BatchError{ExitFailed, "cannot load " + Quoted(load, '\'') + ": " + loaded.Reason};
    }
    start.State = std::move(*loaded);
    start.File = load;
    start.FileTotals = TotalsOfState(start.State);
    start.FileDigest = StateDigest(start.State);
    start.FilePlayers = DraftOfModel(ModelOf(start.State)).Players;
    return start;
}

Outcome<DealSetup> BuildSetup(const SetupDraft& draft, BatchSession& session) {
    std::shared_ptr<const HandRanking> ranking;
    for (int p = 1; p <= draft.Players && !ranking; ++p) {
        const SeatDraft& seat = draft.Seats[p];
        if (!NeedsHandRanking(seat.Range)) continue;
        const auto& loaded = session.Ranking();
        if (!loaded) {
            throw BatchError{ExitFailed,
                             HoleHandName(seat.Origin, seat.Range) + ": " + loaded.Reason};
        }
        ranking = *loaded;
    }
    return BuildDealSetup(draft, std::move(ranking));
}

int SeatedPlayers(const BatchOptions& options, const StartingPoint& start) {
    if (options.Players) return *options.Players;
    int highest = 0;
    for (const HoleOption& hole : options.Holes) highest = std::max(highest, hole.Player);
    if (!start.File.empty()) return std::max(highest, start.FilePlayers);
    return highest != 0 ? highest : PlayerMax;
}

PreparedSetup PrepareSetup(const BatchOptions& options) {
    BatchSession session;
    return PrepareSetup(options, session);
}

PreparedSetup PrepareSetup(const BatchOptions& options, BatchSession& session) {
    PreparedSetup prepared{StartFrom(options.Load), {}};
    const StartingPoint& start = prepared.Start;
    SetupDraft draft;
    if (!start.File.empty()) {
        draft = DraftOfModel(ModelOf(start.State), " of " + ShownText(start.File));
    }
    const int players = SeatedPlayers(options, start);
    draft.Players = players;
    // A player who leaves the table takes his cards with him, as on the trials screen.
    for (int p = players + 1; p <= PlayerMax; ++p) draft.Seats[p] = {};
    for (const HoleOption& hole : options.Holes) {
        if (hole.Player > players) {
            throw BatchError{ExitRefused, hole.Origin + ": player " + std::to_string(hole.Player) +
                                              " is beyond the " + std::to_string(players) +
                                              " players at the table (--players)"};
        }
        draft.Seats[hole.Player] = {Padded(hole.Cards), hole.Range, hole.Origin};
    }
    if (options.Board) {
        const std::vector<Card>& board = *options.Board;
        for (int c = 1; c <= 5; ++c) {
            draft.Board[c] = c <= static_cast<int>(board.size()) ? board[c - 1] : Card{};
        }
        draft.BoardOrigin = "--board";
    }
    draft.Dead = options.Dead;
    Outcome<DealSetup> built = BuildSetup(draft, session);
    if (!built) throw BatchError{ExitRefused, built.Reason};
    if (options.TargetSe && players < 2) {
        throw BatchError{ExitRefused, "--target-se: with one player no wins are counted"};
    }
    prepared.Setup = std::move(*built);
    return prepared;
}

ResultsState SavedState(const StartingPoint& start, const DealSetup& setup,
                        const WideTotals& totals) {
    ResultsState state = start.State;
    const ModelSetup model = ModelOfSetup(setup);
    state.PlayerActive = model.PlayerActive;
    for (int s = 1; s <= SlotCount; ++s) state.CardSlots[s].Card = model.SlotCards[s];
    state.SetupHands = model.SetupHands;
    state.FixedBoard = model.FixedBoard;
    Totals saved{};
    MergeTotals(saved, totals);
    PutTotals(saved, state);
    return state;
}

} // namespace varnix::batch

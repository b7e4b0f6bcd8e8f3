#include "analysis/street_analysis.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "analysis/block_setup.h"
#include "analysis/exact_enumeration.h"
#include "analysis/suit_symmetry.h"
#include "engine/combinations.h"
#include "engine/deal_blocks.h"
#include "engine/parallel_run.h"

namespace varnix {

// What the boards of a street analysis are played from, read once.
struct StreetBoards {
    DealSetup Setup;
    std::vector<int> Slots; // the community positions (1..5) that the street's cards take
    bool EveryBoard = false;
    // Every way of the street: the first board of each class that the suit changes map on each
    // other, and the boards of its class.
    std::vector<std::uint64_t> Boards;
    std::vector<std::int64_t> ClassBoards;
    // Boards drawn: the setup as the deals draw it.
    std::optional<BlockSetup> Draw;
};

namespace {

constexpr std::uint64_t Bit(int code) {
    return std::uint64_t{1} << code;
}

// The random deals played on the boards are drawn apart from those that draw the boards.
constexpr std::uint64_t InnerStream = 0x57EE7B0A4D5EED01ull;

// The most boards drawn: past this a board of few deals would cost more in its setup than in its
// deals.
constexpr std::int64_t DrawnBoardsMost = std::int64_t{1} << 20;

// The boards played between two looks at the progress, about: a block of deals.
constexpr std::int64_t BlockDealsAimed = 1 << 16;

int FixedCommunityCards(const DealSetup& setup) {
    return static_cast<int>(
        std::ranges::count_if(setup.Board, [](const Card& c) { return c.Rank != 0; }));
}

// The community positions that the street's cards take: the first open ones. The order of the
// community cards changes no hand.
std::vector<int> StreetSlots(const DealSetup& setup, int cards) {
    std::vector<int> slots;
    for (int c = 1; c <= 5 && static_cast<int>(slots.size()) < cards; ++c) {
        if (setup.Board[c].Rank == 0) slots.push_back(c);
    }
    return slots;
}

// The setup once the street has come: its cards on their positions, out of the deck and out of
// the ranges; none when that leaves a range no hand.
std::optional<DealSetup> SetupOnBoard(const DealSetup& setup, const std::vector<int>& slots,
                                      std::uint64_t cards) {
    DealSetup board = setup;
    std::size_t i = 0;
    for (std::uint64_t rest = cards; rest != 0; rest &= rest - 1) {
        board.Board[slots[i++]] = CardOfCode(std::countr_zero(rest));
    }
    std::erase_if(board.Deck, [&](const Card& card) { return (cards & Bit(CardCode(card))) != 0; });
    for (RangeSeat& seat : board.Ranges) {
        std::erase_if(seat.Hands, [&](HandIndex hand) { return (CodesOf(hand) & cards) != 0; });
        if (seat.Hands.empty()) return std::nullopt;
    }
    return board;
}

// The deals that a count holds, as a number to weigh a board by.
double DealsOf(const ExactCount& count) {
    if (count.Deals) return static_cast<double>(*count.Deals);
    if (count.Text.empty()) throw std::logic_error("a board whose deals were not counted");
    return std::stod(count.Text);
}

// Calls take(set) for every set of k (at most 3) of the codes, in lexicographic order.
template <typename Take>
void ForEachSet(const std::vector<int>& codes, int k, const Take& take) {
    const int n = static_cast<int>(codes.size());
    int chosen[3] = {0, 1, 2};
    if (k > n) return;
    for (;;) {
        std::uint64_t set = 0;
        for (int i = 0; i < k; ++i) set |= Bit(codes[static_cast<std::size_t>(chosen[i])]);
        take(set);
        int i = k - 1;
        while (i >= 0 && chosen[i] == n - k + i) --i;
        if (i < 0) return;
        ++chosen[i];
        for (int j = i + 1; j < k; ++j) chosen[j] = chosen[j - 1] + 1;
    }
}

// Every way of the street, one board of each class with the boards of its class: a board is
// first in its class when no change of the group makes a smaller set of it, and its class has
// as many boards as the group has changes over those that keep it.
void ListStreetBoards(const DealSetup& setup, int cards, bool suitSymmetry, StreetBoards& boards) {
    const std::vector<SuitChange> group =
        suitSymmetry ? SetupSymmetries(setup) : std::vector<SuitChange>{{{0, 1, 2, 3}}};
    std::vector<int> codes;
    for (const Card& card : setup.Deck) codes.push_back(CardCode(card));
    ForEachSet(codes, cards, [&](std::uint64_t board) {
        std::int64_t keepers = 1;
        for (std::size_t g = 1; g < group.size(); ++g) {
            const std::uint64_t changed = ChangeSuits(board, group[g]);
            if (changed < board) return;
            keepers += changed == board ? 1 : 0;
        }
        boards.Boards.push_back(board);
        boards.ClassBoards.push_back(static_cast<std::int64_t>(group.size()) / keepers);
    });
}

// The deals of a board, about: those of any board without ranges, with ranges the mean over
// the ways of the street (each deal of the setup gives its street in as many ways as the open
// community positions hold the street's cards); nothing when too many to count.
std::optional<double> TypicalBoardDeals(const DealSetup& setup, const StreetBoards& boards,
                                        int cards) {
    if (setup.Ranges.empty()) {
        std::uint64_t first = 0;
        for (std::size_t i = 0; i < static_cast<std::size_t>(cards); ++i) {
            first |= Bit(CardCode(setup.Deck[i]));
        }
        const ExactCount count = ExactDealCount(*SetupOnBoard(setup, boards.Slots, first));
        if (!count.Deals) return std::nullopt;
        return static_cast<double>(*count.Deals);
    }
    const ExactCount count = ExactDealCount(setup);
    if (!count.Deals) return std::nullopt;
    const int open = 5 - FixedCommunityCards(setup);
    return static_cast<double>(*count.Deals) * static_cast<double>(Choose(open, cards)) /
           static_cast<double>(Choose(static_cast<int>(setup.Deck.size()), cards));
}

// Ranges that share cards so often that their hands are drawn again and again are refused, as
// for a sampled run, since boards are drawn and played by random deals; when every board is
// played, the deals of each must be counted to weigh it.
bool RangesRefused(const DealSetup& setup, const RunRequest& request, PlannedStreet& planned) {
    if (setup.Ranges.size() >= 2) {
        RunRequest trial = request;
        trial.Mode = RunMode::Sampled;
        planned.Ranges = PlanRequest(setup, trial);
        planned.Ranges.ExactTakesIt = false;
        if (planned.Ranges.Refusal != RunRefusal::None) return true;
    }
    if (request.Mode == RunMode::Exact && !setup.Ranges.empty()) {
        planned.Ranges.Count = ExactDealCount(setup);
        const ExactCount& count = planned.Ranges.Count;
        if (count.Text.empty()) {
            planned.Ranges.Refusal = RunRefusal::ExactTooLarge;
        } else if (count.Deals && *count.Deals == 0) {
            planned.Ranges.Refusal = RunRefusal::RangesNeverApart;
        }
    }
    return planned.Ranges.Refusal != RunRefusal::None;
}

// ---- the figures of the boards ----

struct PlayerSums {
    double Equity = 0; // of the weights times his equity on the board (0 to 1)
    double Best = 0;   // of the weights of the boards with nobody above him
    std::array<double, StreetBins> Bins{};
    std::array<std::int64_t, StreetBins> BinBoards{};
};

// The figures of some boards, added up.
struct StreetSums {
    double Weight = 0;
    std::int64_t Boards = 0; // the ways of the street (every board), or the boards drawn
    std::int64_t ExactBoards = 0;
    std::int64_t SampledBoards = 0;
    double SampledVariance = 0; // e (1 - e) of each player on each sampled board
    std::array<PlayerSums, PlayerMax> Players{};

    void Add(const StreetSums& other) {
        Weight += other.Weight;
        Boards += other.Boards;
        ExactBoards += other.ExactBoards;
        SampledBoards += other.SampledBoards;
        SampledVariance += other.SampledVariance;
        for (std::size_t p = 0; p < Players.size(); ++p) {
            PlayerSums& into = Players[p];
            const PlayerSums& from = other.Players[p];
            into.Equity += from.Equity;
            into.Best += from.Best;
            for (std::size_t b = 0; b < StreetBins; ++b) {
                into.Bins[b] += from.Bins[b];
                into.BinBoards[b] += from.BinBoards[b];
            }
        }
    }
};

// A board's deals into the sums, its weight its chance (up to a factor common to all boards),
// standing for `boards` boards. The players' equities are compared and binned exactly, by their
// pot shares: every player is in every deal.
void TakeBoard(const RunTotals& board, double weight, std::int64_t boards, bool exact, int players,
               StreetSums& sums) {
    const std::int64_t pot = board.Totals.DealsDone * PotUnits;
    if (pot == 0) return;
    std::int64_t top = 0;
    for (int p = 1; p <= players; ++p) top = std::max(top, board.PotShares[p]);
    sums.Weight += weight;
    sums.Boards += boards;
    (exact ? sums.ExactBoards : sums.SampledBoards) += 1;
    for (int p = 1; p <= players; ++p) {
        const std::int64_t shares = board.PotShares[p];
        const double equity = static_cast<double>(shares) / static_cast<double>(pot);
        PlayerSums& player = sums.Players[static_cast<std::size_t>(p - 1)];
        player.Equity += weight * equity;
        if (shares == top) player.Best += weight;
        const auto bin = static_cast<std::size_t>(
            std::min<std::int64_t>(StreetBins - 1, shares * StreetBins / pot));
        player.Bins[bin] += weight;
        player.BinBoards[bin] += boards;
        if (!exact) sums.SampledVariance += equity * (1 - equity);
    }
}

// Every deal of the board, in pieces with a look at the stop between them.
void PlayBoardExactly(const DealSetup& setup, bool suitSymmetry, StopToken stop,
                      RunTotals& totals) {
    const ExactEnumeration enumeration(setup, suitSymmetry);
    const std::int64_t positions = enumeration.Positions();
    for (std::int64_t done = 0; done < positions; done += ExactPiecePositions) {
        if (done > 0 && stop.StopRequested()) throw BlockGivenUp{};
        enumeration.Play({done, std::min(ExactPiecePositions, positions - done)}, totals);
    }
}

// Board `index` of the analysis: its deals into `totals`, its figures into `sums`.
void PlayBoard(const PlannedStreet& planned, std::uint64_t cards, std::int64_t classBoards,
               std::int64_t index, StopToken stop, RunTotals& totals, StreetSums& sums) {
    const StreetBoards& boards = *planned.Boards;
    const auto setup = SetupOnBoard(boards.Setup, boards.Slots, cards);
    if (!setup) return;
    const ExactCount count = ExactDealCount(*setup);
    if (count.Deals && *count.Deals == 0) return;
    RunTotals board{};
    const bool exact = count.Deals && *count.Deals <= planned.ExactUpTo && !count.Crowded;
    if (exact) {
        PlayBoardExactly(*setup, planned.Request.SuitSymmetry, stop, board);
    } else {
        const BlockSetup blocks = ReadBlockSetup(*setup);
        Deck deck = BlockDeck(blocks, planned.Request.Seed ^ InnerStream, index);
        PlayBlock(blocks, deck, planned.InnerDeals, board);
    }
    const double weight =
        boards.EveryBoard ? static_cast<double>(classBoards) * DealsOf(count) : 1.0;
    TakeBoard(board, weight, classBoards, exact, boards.Setup.Players, sums);
    MergeRunTotals(totals, board);
}

// Board `index` of the boards drawn: the street's cards of a deal of the setup, which draws
// every deal alike, ranges and all.
std::uint64_t DrawnBoard(const StreetBoards& boards, std::uint64_t seed, std::int64_t index) {
    const BlockSetup& draw = *boards.Draw;
    Deck deck = BlockDeck(draw, seed, index);
    DealtCards dealt = draw.Fixed;
    if (draw.RangeCount > 0) {
        RangeDealer(deck).Deal(draw, deck, dealt);
    } else {
        DealOpenCards(draw, deck, dealt);
    }
    std::uint64_t cards = 0;
    for (int slot : boards.Slots) cards |= Bit(CardCode(dealt[BoardSlot + slot]));
    return cards;
}

StreetAnalysis FiguresOf(const PlannedStreet& planned, const StreetSums& sums) {
    StreetAnalysis analysis;
    analysis.Next = planned.Next;
    analysis.Cards = planned.Cards;
    analysis.EveryBoard = planned.Boards->EveryBoard;
    analysis.Boards = sums.Boards;
    analysis.BoardsPlayed = sums.ExactBoards + sums.SampledBoards;
    analysis.BoardsPlanned = planned.BoardsPlanned;
    analysis.ExactBoards = sums.ExactBoards;
    analysis.SampledBoards = sums.SampledBoards;
    analysis.InnerDeals = planned.InnerDeals;
    analysis.Seed = planned.Request.Seed;
    analysis.Threads = planned.Threads;
    const int players = planned.Boards->Setup.Players;
    if (sums.SampledBoards > 0) {
        analysis.InnerError =
            100 * std::sqrt(sums.SampledVariance /
                            static_cast<double>(sums.SampledBoards * players * planned.InnerDeals));
    }
    const double weight = sums.Weight > 0 ? sums.Weight : 1;
    for (int p = 1; p <= players; ++p) {
        const PlayerSums& from = sums.Players[static_cast<std::size_t>(p - 1)];
        StreetPlayer player;
        player.Player = p;
        player.EquityPercent = 100 * from.Equity / weight;
        player.BestPercent = 100 * from.Best / weight;
        for (std::size_t b = 0; b < StreetBins; ++b) {
            player.BinPercent[b] = 100 * from.Bins[b] / weight;
            player.BinBoards[b] = from.BinBoards[b];
        }
        analysis.Players.push_back(player);
    }
    return analysis;
}

} // namespace

std::optional<Street> NextStreet(const DealSetup& setup) {
    const int fixed = FixedCommunityCards(setup);
    if (fixed < 3) return Street::Flop;
    if (fixed == 3) return Street::Turn;
    if (fixed == 4) return Street::River;
    return std::nullopt;
}

const char* StreetName(Street street) {
    switch (street) {
    case Street::Flop: return "flop";
    case Street::Turn: return "turn";
    case Street::River: return "river";
    }
    return "";
}

int StreetCards(const DealSetup& setup) {
    const int fixed = FixedCommunityCards(setup);
    return fixed < 3 ? 3 - fixed : fixed < 5 ? 1 : 0;
}

PlannedStreet PlanStreet(const DealSetup& setup, const RunRequest& request) {
    PlannedStreet planned;
    planned.Request = request;
    const std::optional<Street> next = NextStreet(setup);
    if (!next) {
        planned.Refusal = StreetRefusal::BoardComplete;
        return planned;
    }
    if (setup.Players < 2) {
        planned.Refusal = StreetRefusal::OnePlayer;
        return planned;
    }
    if (RangesRefused(setup, request, planned)) {
        planned.Refusal = StreetRefusal::Ranges;
        return planned;
    }
    planned.Next = *next;
    planned.Cards = StreetCards(setup);
    planned.Threads = std::clamp(request.Threads, 1, HardwareThreads());

    auto boards = std::make_shared<StreetBoards>();
    boards->Setup = setup;
    boards->Slots = StreetSlots(setup, planned.Cards);
    boards->EveryBoard = request.Mode == RunMode::Exact;
    const std::optional<double> typical = TypicalBoardDeals(setup, *boards, planned.Cards);
    if (boards->EveryBoard) {
        ListStreetBoards(setup, planned.Cards, request.SuitSymmetry, *boards);
        planned.BoardsPlanned = static_cast<std::int64_t>(boards->Boards.size());
        planned.InnerDeals = StreetBoardDeals;
        const std::int64_t ways = Choose(static_cast<int>(setup.Deck.size()), planned.Cards);
        planned.ExactUpTo =
            std::max(StreetBoardDeals, StreetExactDeals / std::max<std::int64_t>(1, ways));
    } else {
        // As many boards as random deals on each, about, so that the spread between the boards
        // and each board's own error shrink together.
        const auto root = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(request.Deals)));
        planned.InnerDeals = std::clamp<std::int64_t>(
            static_cast<std::int64_t>(std::bit_floor(std::max<std::uint64_t>(root, 1))), 1 << 10,
            1 << 16);
        planned.ExactUpTo = planned.InnerDeals;
        const double perBoard = std::min(static_cast<double>(planned.InnerDeals),
                                         typical.value_or(static_cast<double>(planned.InnerDeals)));
        planned.BoardsPlanned = std::min(
            DrawnBoardsMost,
            static_cast<std::int64_t>(std::ceil(static_cast<double>(request.Deals) / perBoard)));
        boards->Draw = ReadBlockSetup(setup);
    }
    const double perBoard = typical && *typical <= static_cast<double>(planned.ExactUpTo)
                                ? *typical
                                : static_cast<double>(planned.InnerDeals);
    planned.PlannedDeals =
        static_cast<std::int64_t>(perBoard * static_cast<double>(planned.BoardsPlanned));
    planned.Boards = std::move(boards);
    return planned;
}

StreetAnalysis PlayPlannedStreet(const PlannedStreet& planned, const RunProgressCallback& progress,
                                 StopToken stop) {
    const StreetBoards& boards = *planned.Boards;
    const int players = boards.Setup.Players;
    // Blocks of boards of about a block of deals each, enough of them for every thread.
    const double perBoard = static_cast<double>(std::max<std::int64_t>(
        1, planned.PlannedDeals / std::max<std::int64_t>(1, planned.BoardsPlanned)));
    const std::int64_t share =
        std::max<std::int64_t>(1, planned.BoardsPlanned / (4 * std::int64_t{planned.Threads}));
    RunPlan plan{
        planned.Threads, planned.BoardsPlanned,
        std::clamp<std::int64_t>(
            static_cast<std::int64_t>(static_cast<double>(BlockDealsAimed) / perBoard), 1, share)};
    plan.Players = players;

    // The sums of each block, added up in block order as the run adds the blocks.
    std::mutex lock;
    std::map<std::int64_t, StreetSums> done;
    StreetSums sums;
    std::int64_t added = 0;
    const BlockFunction play = [&](int, const RunBlock& block, RunTotals& totals) {
        StreetSums blockSums;
        for (std::int64_t i = block.First; i < block.First + block.Count; ++i) {
            if (i > block.First && stop.StopRequested()) throw BlockGivenUp{};
            if (boards.EveryBoard) {
                const auto at = static_cast<std::size_t>(i);
                PlayBoard(planned, boards.Boards[at], boards.ClassBoards[at], i, stop, totals,
                          blockSums);
            } else {
                PlayBoard(planned, DrawnBoard(boards, planned.Request.Seed, i), 1, i, stop, totals,
                          blockSums);
            }
        }
        std::lock_guard guard(lock);
        done.emplace(block.Number, blockSums);
    };
    const ProgressFunction blockAdded = [&](const RunProgress& point) {
        {
            std::lock_guard guard(lock);
            const auto block = done.find(PlannedBlock(plan, added).Number);
            sums.Add(block->second);
            done.erase(block);
        }
        ++added;
        if (progress) {
            const std::int64_t deals = point.Totals.Totals.DealsDone;
            progress({deals, std::max(deals, planned.PlannedDeals), point.Totals});
        }
        return !stop.StopRequested();
    };
    const RunTotals totals = ParallelRun(plan, play, blockAdded);
    StreetAnalysis analysis = FiguresOf(planned, sums);
    analysis.Totals = totals;
    analysis.Stopped = added < PlannedBlocks(plan);
    return analysis;
}

Outcome<StreetAnalysis> AnalyseStreet(const DealSetup& setup, const RunRequest& request,
                                      const RunProgressCallback& progress, StopToken stop) {
    const PlannedStreet planned = PlanStreet(setup, request);
    switch (planned.Refusal) {
    case StreetRefusal::None: break;
    case StreetRefusal::BoardComplete:
        return Outcome<StreetAnalysis>::Refused("the board is complete: no street is left to come");
    case StreetRefusal::OnePlayer:
        return Outcome<StreetAnalysis>::Refused("with one player no wins are counted");
    case StreetRefusal::Ranges:
        return Outcome<StreetAnalysis>::Refused(RunRefusalReason(planned.Ranges.Refusal));
    }
    return Given(PlayPlannedStreet(planned, progress, stop));
}

} // namespace varnix

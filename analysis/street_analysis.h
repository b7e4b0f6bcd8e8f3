// Equity over the next street: for each player, his equity on each board that the next street
// can bring, over everything that is still open once it has come. Every way the street can come
// (each weighed by the deals that give it), or boards of it drawn as the deals draw them; on each
// board an exact run, or a sample of random deals where the board has too many to play them all.
// The mean of a player's equity over the boards is his equity; beside it come the share of the
// boards on which nobody has a higher equity, and how his equity spreads over ten bins of ten
// points.
//
// A street analysis reads nothing but its arguments, as a request does (analysis/run_request.h):
// its boards are played on threads, whose number changes none of its figures, and a stop ends it
// after the boards played so far.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "analysis/deal_setup.h"
#include "analysis/run_request.h"
#include "analysis/stop_token.h"
#include "engine/tally.h"

namespace varnix {

enum class Street : std::uint8_t { Flop, Turn, River };

// The street that comes next on the setup's board: the flop while fewer than three community
// cards are fixed, then the turn, then the river; none when all five are.
std::optional<Street> NextStreet(const DealSetup& setup);

// "flop", "turn" or "river".
const char* StreetName(Street street);

// The cards that the next street deals: those that make up the flop's three, else one.
int StreetCards(const DealSetup& setup);

// Bins of ten points of equity: bin b holds 10 b up to 10 b + 10 per cent, the last one 100 too.
constexpr int StreetBins = 10;

// A board of more deals than this is played exactly only when the street has few boards: every
// board's exact run together plays at most about this many deals.
constexpr std::int64_t StreetExactDeals = std::int64_t{1} << 29;

// The random deals of a board that is not played exactly, when every board is played.
constexpr std::int64_t StreetBoardDeals = 1 << 14;

struct StreetPlayer {
    int Player = 0;
    // The mean of his equity on the boards, each by its chance: his equity, in per cent.
    double EquityPercent = 0;
    // The chance of a board on which no other player has a higher equity, in per cent.
    double BestPercent = 0;
    // The chance that his equity on the board falls in each bin, in per cent.
    std::array<double, StreetBins> BinPercent{};
    // The boards of each bin (every way the street can come, or the boards drawn).
    std::array<std::int64_t, StreetBins> BinBoards{};
};

struct StreetAnalysis {
    Street Next = Street::Flop;
    int Cards = 0;           // of the street
    bool EveryBoard = false; // every way the street can come; else boards drawn at random
    // The ways the street can come that some deal gives, or the boards drawn.
    std::int64_t Boards = 0;
    // Of them, those played: every way of the street but one of each class that a change of
    // suits maps on each other (they have the same figures), or every board drawn.
    std::int64_t BoardsPlayed = 0;
    std::int64_t BoardsPlanned = 0; // that were to be played
    std::int64_t ExactBoards = 0;   // played exactly: every deal of the board once
    std::int64_t SampledBoards = 0; // played by InnerDeals random deals
    std::int64_t InnerDeals = 0;    // of a board that is not played exactly
    // The standard error of the equity of a board played by random deals, in points: at most
    // sqrt(e (1 - e) / InnerDeals) for an equity e, whose root mean square over the players and
    // the sampled boards this is. 0 when every board was played exactly.
    double InnerError = 0;
    RunTotals Totals{};   // of the deals played, each once, balances settled
    bool Stopped = false; // by the StopToken, before all its boards
    std::uint64_t Seed = 0;
    int Threads = 1;
    std::vector<StreetPlayer> Players; // 1 .. the players at the table
};

// Why a street analysis cannot be made.
enum class StreetRefusal : std::uint8_t {
    None,
    BoardComplete, // all five community cards are fixed: no street is left to come
    OnePlayer,     // one player wins nothing: there is no equity to spread
    Ranges,        // the ranges cannot be dealt (Ranges.Refusal tells why, with its facts)
};

struct StreetBoards;

// A street analysis made ready to play.
struct PlannedStreet {
    StreetRefusal Refusal = StreetRefusal::None;
    // With Refusal Ranges: RangesNeverApart, RangesCollide (boards are drawn, and played, by
    // random deals) or ExactTooLarge (the deals of the boards are too many to weigh them).
    PlannedRun Ranges;
    // When it can be played:
    RunRequest Request;
    Street Next = Street::Flop;
    int Cards = 0;
    int Threads = 1;
    std::int64_t BoardsPlanned = 0;
    std::int64_t InnerDeals = 0;   // of a board not played exactly
    std::int64_t ExactUpTo = 0;    // a board of at most this many deals is played exactly
    std::int64_t PlannedDeals = 0; // about: boards of ranges differ
    std::shared_ptr<const StreetBoards> Boards;
};

// The analysis that the request asks for: Exact plays every way the street can come, Sampled
// draws boards at random, about Deals / InnerDeals of them, InnerDeals growing with the deals
// (as the square root, from 1024 to 65536) so that the boards and each board's own error shrink
// together. Part and TargetSe are not heeded; the suit symmetry is.
PlannedStreet PlanStreet(const DealSetup& setup, const RunRequest& request);

// Plays an analysis that PlanStreet did not refuse; the progress tells the deals played and
// planned after each block of boards.
StreetAnalysis PlayPlannedStreet(const PlannedStreet& planned,
                                 const RunProgressCallback& progress = {}, StopToken stop = {});

// Both at once; a refusal as its reason.
Outcome<StreetAnalysis> AnalyseStreet(const DealSetup& setup, const RunRequest& request,
                                      const RunProgressCallback& progress = {},
                                      StopToken stop = {});

} // namespace varnix

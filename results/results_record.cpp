#include "results/results_record.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/play_rules.h"
#include "platform/screen.h"
#include "results/real48.h"

namespace varnix {
namespace {

// The offsets of the record's fields.
constexpr std::size_t PlayerFlagOffset(int p) {
    // Numbers start at 1 here and in the functions below; a 0 would wrap round to a huge
    // std::size_t.
    return p - 1;
}
constexpr std::size_t SlotOffset(int s) {
    // Six bytes a slot: column, row and the four bytes of its card. Slot 35, the last, starts at
    // 10 + 6 * 34 = 214 and ends just before the wins at 220.
    return 10 + 6 * (s - 1);
}
constexpr std::size_t WinsOffset(int p) {
    return 220 + 4 * (p - 1);
}
constexpr std::size_t LossesOffset(int p) {
    return 260 + 4 * (p - 1);
}
constexpr std::size_t BalanceOffset(int p) {
    return 300 + 6 * (p - 1);
}
constexpr std::size_t DealsDoneOffset = 360;
constexpr std::size_t DealsMaxOffset = 364;
constexpr std::size_t DealsTargetOffset = 368;
constexpr std::size_t SetupCardOffset(int p, int k) {
    return 372 + 20 * (p - 1) + 4 * (k - 1);
}
constexpr std::size_t BoardCardOffset(int c) {
    return 572 + 4 * (c - 1);
}
constexpr std::size_t ReservedCountOffset(int p) {
    return 592 + 4 * (p - 1);
}
constexpr std::size_t WinningOffset(int h, int p) {
    // The category is the outer index and the player the inner one, while the combo tables below
    // have the player outermost. Category 2, player 3 lies at 632 + 40 + 8 = 680.
    return 632 + 40 * (h - 1) + 4 * (p - 1);
}
constexpr std::size_t ResultantOffset(int h, int p) {
    return 992 + 40 * (h - 1) + 4 * (p - 1);
}
constexpr std::size_t ComboWinningOffset(int p, int q, int h) {
    // A player takes 108 bytes: three combos of 36, each with nine counts of four bytes. Player 2,
    // combo 3, category 1 lies at 1352 + 108 + 72 = 1532.
    return 1352 + 108 * (p - 1) + 36 * (q - 1) + 4 * (h - 1);
}
constexpr std::size_t ComboResultantOffset(int p, int q, int h) {
    return 2432 + 108 * (p - 1) + 36 * (q - 1) + 4 * (h - 1);
}
constexpr std::size_t ReservedBytesOffset = 3512;

// Ties the strides above to the engine's constants: a change to one of these three that moves the
// end of the last table away from 3512 stops the build instead of letting fields overlap.
static_assert(ComboResultantOffset(PlayerMax, ComboCount, CategoryCount) + 4 ==
              ReservedBytesOffset);

// ---- writing ----

void PutInt32(ResultsRecord& record, std::size_t at, std::int32_t value) {
    // Shifting unsigned bits gives the same byte order on any machine and keeps negative values
    // intact: -2 is stored as FE FF FF FF.
    auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) record[at + i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

void PutCard(ResultsRecord& record, std::size_t at, const Card& card) {
    record[at] = card.Rank;
    record[at + 1] = card.Suit;
    record[at + 2] = card.BoardMark;
    record[at + 3] = card.Placed;
}

void PutReal(ResultsRecord& record, std::size_t at, double value) {
    // Six bytes hold fewer bits than a double, so a balance can come back slightly rounded.
    Real48 real = DoubleToReal48(value);
    std::copy(real.begin(), real.end(), record.begin() + static_cast<long>(at));
}

// ---- reading ----

std::int32_t GetInt32(std::span<const std::uint8_t> bytes, std::size_t at) {
    std::uint32_t bits = 0;
    // Starts from the byte at the highest offset, so that the one at the lowest offset ends up in
    // the lowest bits, the mirror of PutInt32.
    for (int i = 3; i >= 0; --i) bits = (bits << 8) | bytes[at + i];
    return static_cast<std::int32_t>(bits);
}

Card GetCard(std::span<const std::uint8_t> bytes, std::size_t at) {
    // The braces fill the fields by position, so this order has to match the one PutCard writes.
    return Card{bytes[at], bytes[at + 1], bytes[at + 2], bytes[at + 3]};
}

double GetReal(std::span<const std::uint8_t> bytes, std::size_t at) {
    Real48 real;
    std::copy_n(bytes.begin() + static_cast<long>(at), real.size(), real.begin());
    return Real48ToDouble(real);
}

// ---- checks ----

bool ValidCard(const Card& card) {
    bool suitKnown = card.Suit == 0 || (card.Suit >= SuitHearts && card.Suit <= SuitSpades);
    // BoardMark and Placed are not looked at, so whatever bytes they hold pass.
    return card.Rank <= RankAce && suitKnown && (card.Rank == 0) == (card.Suit == 0);
}

bool OnScreen(const CardSlot& slot) {
    return slot.X >= 1 && slot.X <= platform::ScreenWidth && slot.Y >= 1 &&
           slot.Y <= platform::ScreenHeight;
}

bool NoCardFixedTwice(const ResultsState& state) {
    OneBased<bool, 52> fixed{};
    auto take = [&](const Card& card) {
        // Empty places may repeat, so they are passed over without a mark.
        if (card.Rank == 0) return true;
        // Maps the card to 1..52: suit 5 with rank 13 gives 2 * 13 + 13 = 39, and suit 6 with rank
        // 13 gives 52, the last place.
        int index = (card.Suit - SuitHearts) * 13 + card.Rank;
        // The exchange sets the mark and returns the old one, so a card gives true when first met
        // and false the second time.
        return !std::exchange(fixed[index], true);
    };
    for (int p = 1; p <= PlayerMax; ++p) {
        // The first three of a hand's five places count here; the other two are not compared,
        // though LoadableResults still checks their ranks and suits.
        for (int k = 1; k <= 3; ++k) {
            if (!take(state.SetupHands[p][k])) return false;
        }
    }
    for (const Card& card : state.FixedBoard) {
        if (!take(card)) return false;
    }
    return true;
}

// The players that take part are players 1..n: no player takes part after one who does not.
bool PlayersInOrder(const ResultsState& state) {
    for (int p = 2; p <= PlayerMax; ++p) {
        if (state.PlayerActive[p] && !state.PlayerActive[p - 1]) return false;
    }
    return true;
}

// Counts that play could have made: DealsDone of 0..DealsLimit and every win, loss and
// category count of a player or a pair of 0..DealsDone (one deal adds at most one to each);
// DealsMax and DealsTarget, where runs stop, of 0..DealsLimit. Then no run can take a
// counter past its range. The reserved row is nothing's count and is left as it stands.
bool CountsFromPlay(const ResultsState& state) {
    const std::int32_t deals = state.DealsDone;
    auto fromPlay = [deals](std::int32_t count) { return count >= 0 && count <= deals; };
    auto limit = [](std::int32_t count) { return count >= 0 && count <= DealsLimit; };
    if (!limit(deals) || !limit(state.DealsMax) || !limit(state.DealsTarget)) return false;
    for (int p = 1; p <= PlayerMax; ++p) {
        if (!fromPlay(state.Wins[p]) || !fromPlay(state.Losses[p])) return false;
        for (int h = 1; h <= CategoryCount; ++h) {
            if (!fromPlay(state.WinningHands[h][p]) || !fromPlay(state.ResultantHands[h][p]))
                return false;
            for (int q = 1; q <= ComboCount; ++q) {
                if (!fromPlay(state.ComboWinning[p][q][h]) ||
                    !fromPlay(state.ComboResultant[p][q][h]))
                    return false;
            }
        }
    }
    return true;
}

// Balances that play could have made: each deal takes one unit from every player and gives
// the pot to its winners, so a player's balance moves by -1 to PlayerMax - 1 units a deal and
// the balances of all players always sum to 0. The sum is allowed what adding the shares of
// two billion deals one by one in doubles (2e-8 of the balances' size at the worst seen) and
// the six-byte reals' rounding leave, with room to spare.
bool BalancesFromPlay(const ResultsState& state) {
    constexpr double SumTolerance = 0x1p-20;
    const double deals = state.DealsDone;
    double sum = 0;
    double size = 0;
    for (double balance : state.Balance) {
        if (!(balance >= -deals && balance <= (PlayerMax - 1) * deals)) return false;
        sum += balance;
        size += std::fabs(balance);
    }
    return std::fabs(sum) <= SumTolerance * size;
}

} // namespace

ResultsState LiveResultsState() {
    // The values go in by position, so they must follow the member order of ResultsState. Wins and
    // Losses share a type, and swapping them would compile unnoticed.
    return ResultsState{PlayerActive,   CardSlots,    Wins,           Losses,       Balance,
                        DealsDone,      DealsMax,     DealsTarget,    SetupHands,   FixedBoard,
                        ReservedCounts, WinningHands, ResultantHands, ComboWinning, ComboResultant};
}

Totals TotalsOfState(const ResultsState& state) {
    Totals totals{};
    totals.DealsDone = state.DealsDone;
    totals.Wins = state.Wins;
    totals.Losses = state.Losses;
    totals.Balance = state.Balance;
    totals.WinningHands = state.WinningHands;
    totals.ResultantHands = state.ResultantHands;
    totals.ComboWinning = state.ComboWinning;
    totals.ComboResultant = state.ComboResultant;
    return totals;
}

void PutTotals(const Totals& totals, ResultsState& state) {
    state.DealsDone = totals.DealsDone;
    state.Wins = totals.Wins;
    state.Losses = totals.Losses;
    state.Balance = totals.Balance;
    state.WinningHands = totals.WinningHands;
    state.ResultantHands = totals.ResultantHands;
    state.ComboWinning = totals.ComboWinning;
    state.ComboResultant = totals.ComboResultant;
}

// Takes the state as it stands, without a check. A new member of ResultsState needs a line here as
// well as in LiveResultsState, the encoder and the decoder.
void SetLiveResultsState(const ResultsState& state) {
    PlayerActive = state.PlayerActive;
    CardSlots = state.CardSlots;
    Wins = state.Wins;
    Losses = state.Losses;
    Balance = state.Balance;
    DealsDone = state.DealsDone;
    DealsMax = state.DealsMax;
    DealsTarget = state.DealsTarget;
    SetupHands = state.SetupHands;
    FixedBoard = state.FixedBoard;
    ReservedCounts = state.ReservedCounts;
    WinningHands = state.WinningHands;
    ResultantHands = state.ResultantHands;
    ComboWinning = state.ComboWinning;
    ComboResultant = state.ComboResultant;
}

ResultsRecord EncodeResultsRecord(const ResultsState& state) {
    // Starting from zeros is what fills the reserved bytes from 3512 on, since nothing below
    // writes there.
    ResultsRecord record{};
    for (int p = 1; p <= PlayerMax; ++p) record[PlayerFlagOffset(p)] = state.PlayerActive[p];
    for (int s = 1; s <= SlotCount; ++s) {
        const CardSlot& slot = state.CardSlots[s];
        record[SlotOffset(s)] = slot.X;
        record[SlotOffset(s) + 1] = slot.Y;
        PutCard(record, SlotOffset(s) + 2, slot.Card);
    }
    for (int p = 1; p <= PlayerMax; ++p) PutInt32(record, WinsOffset(p), state.Wins[p]);
    for (int p = 1; p <= PlayerMax; ++p) PutInt32(record, LossesOffset(p), state.Losses[p]);
    for (int p = 1; p <= PlayerMax; ++p) PutReal(record, BalanceOffset(p), state.Balance[p]);
    PutInt32(record, DealsDoneOffset, state.DealsDone);
    PutInt32(record, DealsMaxOffset, state.DealsMax);
    PutInt32(record, DealsTargetOffset, state.DealsTarget);
    for (int p = 1; p <= PlayerMax; ++p) {
        for (int k = 1; k <= 5; ++k) PutCard(record, SetupCardOffset(p, k), state.SetupHands[p][k]);
    }
    for (int c = 1; c <= 5; ++c) PutCard(record, BoardCardOffset(c), state.FixedBoard[c]);
    for (int p = 1; p <= PlayerMax; ++p)
        PutInt32(record, ReservedCountOffset(p), state.ReservedCounts[p]);
    for (int h = 1; h <= CategoryCount; ++h) {
        for (int p = 1; p <= PlayerMax; ++p) {
            PutInt32(record, WinningOffset(h, p), state.WinningHands[h][p]);
            PutInt32(record, ResultantOffset(h, p), state.ResultantHands[h][p]);
        }
    }
    for (int p = 1; p <= PlayerMax; ++p) {
        for (int q = 1; q <= ComboCount; ++q) {
            for (int h = 1; h <= CategoryCount; ++h) {
                PutInt32(record, ComboWinningOffset(p, q, h), state.ComboWinning[p][q][h]);
                PutInt32(record, ComboResultantOffset(p, q, h), state.ComboResultant[p][q][h]);
            }
        }
    }
    return record;
}

std::optional<ResultsState> DecodeResultsRecord(std::span<const std::uint8_t> bytes) {
    // The getters index without a bounds check, so short input has to be turned away before the
    // first of them runs. Bytes past the record are ignored.
    if (bytes.size() < ResultsRecordSize) return std::nullopt;
    ResultsState state{};
    // A byte other than 0 counts as set, and encoding the state again writes it as 1.
    for (int p = 1; p <= PlayerMax; ++p) state.PlayerActive[p] = bytes[PlayerFlagOffset(p)] != 0;
    for (int s = 1; s <= SlotCount; ++s) {
        state.CardSlots[s] = CardSlot{bytes[SlotOffset(s)], bytes[SlotOffset(s) + 1],
                                      GetCard(bytes, SlotOffset(s) + 2)};
    }
    for (int p = 1; p <= PlayerMax; ++p) state.Wins[p] = GetInt32(bytes, WinsOffset(p));
    for (int p = 1; p <= PlayerMax; ++p) state.Losses[p] = GetInt32(bytes, LossesOffset(p));
    for (int p = 1; p <= PlayerMax; ++p) state.Balance[p] = GetReal(bytes, BalanceOffset(p));
    state.DealsDone = GetInt32(bytes, DealsDoneOffset);
    state.DealsMax = GetInt32(bytes, DealsMaxOffset);
    state.DealsTarget = GetInt32(bytes, DealsTargetOffset);
    for (int p = 1; p <= PlayerMax; ++p) {
        for (int k = 1; k <= 5; ++k) state.SetupHands[p][k] = GetCard(bytes, SetupCardOffset(p, k));
    }
    for (int c = 1; c <= 5; ++c) state.FixedBoard[c] = GetCard(bytes, BoardCardOffset(c));
    for (int p = 1; p <= PlayerMax; ++p)
        state.ReservedCounts[p] = GetInt32(bytes, ReservedCountOffset(p));
    for (int h = 1; h <= CategoryCount; ++h) {
        for (int p = 1; p <= PlayerMax; ++p) {
            state.WinningHands[h][p] = GetInt32(bytes, WinningOffset(h, p));
            state.ResultantHands[h][p] = GetInt32(bytes, ResultantOffset(h, p));
        }
    }
    for (int p = 1; p <= PlayerMax; ++p) {
        for (int q = 1; q <= ComboCount; ++q) {
            for (int h = 1; h <= CategoryCount; ++h) {
                state.ComboWinning[p][q][h] = GetInt32(bytes, ComboWinningOffset(p, q, h));
                state.ComboResultant[p][q][h] = GetInt32(bytes, ComboResultantOffset(p, q, h));
            }
        }
    }
    // Waits until the whole state is filled, since some checks compare fields with one another,
    // such as the counts with DealsDone.
    if (!LoadableResults(state)) return std::nullopt;
    return state;
}

bool LoadableResults(const ResultsState& state) {
    if (!state.PlayerActive[1]) return false;
    for (const CardSlot& slot : state.CardSlots) {
        if (!OnScreen(slot) || !ValidCard(slot.Card)) return false;
    }
    for (const FiveCardHand& hand : state.SetupHands) {
        if (!std::all_of(hand.begin(), hand.end(), ValidCard)) return false;
    }
    if (!std::all_of(state.FixedBoard.begin(), state.FixedBoard.end(), ValidCard)) return false;
    return PlayersInOrder(state) && NoCardFixedTwice(state) && CountsFromPlay(state) &&
           BalancesFromPlay(state) && !BrokenPlayRule(TotalsOfState(state), 0, Seating::AsTheyCame);
}

} // namespace varnix

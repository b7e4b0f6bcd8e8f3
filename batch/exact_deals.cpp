#include "batch/exact_deals.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <vector>

#include "engine/best_hands.h"
#include "engine/deck.h"
#include "engine/game_data.h"
#include "engine/hand_strength.h"
#include "engine/tally.h"

namespace varnix::batch {
namespace {

struct HoleSpot {
    int Player;
    int Position;
};

// The current setup as the enumeration reads it.
struct ExactSetup {
    std::vector<Card> Cards;        // the dealable cards, in suit-major order
    std::vector<int> OpenBoard;     // community positions left open
    std::vector<HoleSpot> OpenHole; // hole positions left open, in dealing order
    std::vector<int> FixedPlayers;  // active players whose three cards are all fixed
    std::vector<int> OpenPlayers;   // the other active players
    int Left() const { return static_cast<int>(Cards.size() - OpenBoard.size()); }
};

ExactSetup ReadSetup() {
    ExactSetup setup;
    for (int i = 1; i <= DeckSize; ++i) setup.Cards.push_back(DeckCards[i]);
    std::ranges::sort(setup.Cards, [](const Card& a, const Card& b) {
        return a.Suit != b.Suit ? a.Suit < b.Suit : a.Rank < b.Rank;
    });
    for (int c = 1; c <= 5; ++c) {
        if (FixedBoard[c].Rank == 0) setup.OpenBoard.push_back(c);
    }
    for (int p = 1; p <= PlayerCount; ++p) {
        bool open = false;
        for (int k = 1; k <= 3; ++k) {
            if (SetupHands[p][k].Rank != 0) continue;
            setup.OpenHole.push_back({p, k});
            open = true;
        }
        (open ? setup.OpenPlayers : setup.FixedPlayers).push_back(p);
    }
    return setup;
}

// n choose k, for n up to 52.
std::int64_t Choose(int n, int k) {
    if (k < 0 || k > n) return 0;
    std::int64_t result = 1;
    for (int i = 1; i <= k; ++i) result = result * (n - k + i) / i;
    return result;
}

// A whole number of any size, as decimal limbs of nine digits, least significant first.
struct BigCount {
    std::vector<std::uint32_t> Limbs{1};

    void MultiplyBy(std::uint64_t factor) {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : Limbs) {
            const std::uint64_t product = limb * factor + carry;
            limb = static_cast<std::uint32_t>(product % 1000000000);
            carry = product / 1000000000;
        }
        while (carry != 0) {
            Limbs.push_back(static_cast<std::uint32_t>(carry % 1000000000));
            carry /= 1000000000;
        }
    }

    std::string Text() const {
        std::string text = std::to_string(Limbs.back());
        for (auto limb = Limbs.rbegin() + 1; limb != Limbs.rend(); ++limb) {
            const std::string digits = std::to_string(*limb);
            text += std::string(9 - digits.size(), '0') + digits;
        }
        return text;
    }

    std::optional<std::int64_t> AtMost(std::int64_t limit) const {
        if (Limbs.size() > 2) return std::nullopt;
        const std::int64_t value =
            Limbs[0] + (Limbs.size() == 2 ? std::int64_t{Limbs[1]} * 1000000000 : 0);
        return value <= limit ? std::optional(value) : std::nullopt;
    }
};

// The ways of dealing the open hole positions from the cards that the board leaves (called
// only for a run, whose whole count is at most DealsLimit).
std::int64_t HoleWays(const ExactSetup& setup) {
    std::int64_t ways = 1;
    const int left = setup.Left();
    for (std::size_t i = 0; i < setup.OpenHole.size(); ++i) ways *= left - static_cast<int>(i);
    return ways;
}

// The community cards of board number `index` in the lexicographic order of the sets of
// indices into setup.Cards.
std::vector<int> BoardAt(std::int64_t index, int n, int k) {
    std::vector<int> chosen;
    int next = 0;
    for (int i = 0; i < k; ++i) {
        for (;;) {
            const std::int64_t starting = Choose(n - next - 1, k - i - 1);
            if (index < starting) break;
            index -= starting;
            ++next;
        }
        chosen.push_back(next++);
    }
    return chosen;
}

// The next set in lexicographic order; false after the last one.
bool NextBoard(std::vector<int>& chosen, int n) {
    const int k = static_cast<int>(chosen.size());
    for (int i = k - 1; i >= 0; --i) {
        if (chosen[i] < n - k + i) {
            ++chosen[i];
            for (int j = i + 1; j < k; ++j) chosen[j] = chosen[j - 1] + 1;
            return true;
        }
    }
    return false;
}

// Hole deal number `index`: digit i picks the digit-th of the cards still free for open
// position i; the last position counts fastest.
void SetHoleDigits(std::int64_t index, int left, std::vector<int>& digits) {
    for (int i = static_cast<int>(digits.size()) - 1; i >= 0; --i) {
        const int radix = left - i;
        digits[static_cast<std::size_t>(i)] = static_cast<int>(index % radix);
        index /= radix;
    }
}

// Steps to the next hole deal; returns the first position that changed, or -1 after the last
// deal (the digits are then back at zero).
int NextHoleDigits(std::vector<int>& digits, int left) {
    for (int i = static_cast<int>(digits.size()) - 1; i >= 0; --i) {
        auto& digit = digits[static_cast<std::size_t>(i)];
        if (++digit < left - i) return i;
        digit = 0;
    }
    return -1;
}

// The index of the n-th set bit of mask (n from 0).
int NthBit(std::uint64_t mask, int n) {
    for (; n > 0; --n) mask &= mask - 1;
    return std::countr_zero(mask);
}

// One stream's enumeration state, aligned apart from the other streams'.
class alignas(64) Enumeration {
public:
    explicit Enumeration(const ExactSetup& setup)
        : Setup(setup), Hands(SetupHands), Digits(setup.OpenHole.size()),
          Free(setup.OpenHole.size() + 1) {}

    void Play(std::int64_t first, std::int64_t count, RunTotals& totals) {
        const int n = static_cast<int>(Setup.Cards.size());
        const int k = static_cast<int>(Setup.OpenBoard.size());
        const std::int64_t holeWays = HoleWays(Setup);
        std::vector<int> board = BoardAt(first / holeWays, n, k);
        std::int64_t holeIndex = first % holeWays;
        Totals counted{};
        while (count > 0) {
            SetBoard(board);
            SetHoleDigits(holeIndex, Setup.Left(), Digits);
            int changed = 0;
            do {
                DealHole(changed);
                PlayDeal(counted, totals);
                --count;
            } while (count > 0 && (changed = NextHoleDigits(Digits, Setup.Left())) >= 0);
            holeIndex = 0;
            NextBoard(board, n);
        }
        MergeTotals(totals.Totals, counted);
    }

private:
    void Evaluate(int p) {
        const BestHand best = BestHandOf(Board, Hands[p]);
        Results.Strength[p] = best.Strength;
        Results.Scores[p] = ScoreOf(best.Strength);
        Results.BestCombo[p] = best.Combo;
    }

    // The community cards of the set, the players with fixed cards evaluated on them once.
    void SetBoard(const std::vector<int>& board) {
        Results.Board = FixedBoard;
        std::uint64_t free = (std::uint64_t{1} << Setup.Cards.size()) - 1;
        for (std::size_t i = 0; i < board.size(); ++i) {
            Card card = Setup.Cards[static_cast<std::size_t>(board[i])];
            card.BoardMark = MarkSet;
            Results.Board[Setup.OpenBoard[i]] = card;
            free &= ~(std::uint64_t{1} << board[i]);
        }
        PrepareBoard(Results.Board, Board);
        for (int p : Setup.FixedPlayers) Evaluate(p);
        Free[0] = free;
    }

    // The open hole positions from `changed` on take the cards their digits pick.
    void DealHole(int changed) {
        for (std::size_t i = static_cast<std::size_t>(changed); i < Digits.size(); ++i) {
            const int index = NthBit(Free[i], Digits[i]);
            Free[i + 1] = Free[i] & ~(std::uint64_t{1} << index);
            const HoleSpot spot = Setup.OpenHole[i];
            Hands[spot.Player][spot.Position] = Setup.Cards[static_cast<std::size_t>(index)];
        }
    }

    void PlayDeal(Totals& counted, RunTotals& totals) {
        for (int p : Setup.OpenPlayers) Evaluate(p);
        FindWinners(Results);
        CountUp(counted.DealsDone);
        TallyDeal(Results, counted);
        TallyPotShares(Results, totals);
    }

    const ExactSetup& Setup;
    OneBased<FiveCardHand, PlayerMax> Hands;
    PreparedBoard Board{};
    DealResults Results{};
    std::vector<int> Digits;         // of the hole deal being played
    std::vector<std::uint64_t> Free; // the cards still free before each open hole position
};

// The deals of the exact run of this setup.
ExactCount CountOf(const ExactSetup& setup) {
    BigCount count;
    count.MultiplyBy(static_cast<std::uint64_t>(
        Choose(static_cast<int>(setup.Cards.size()), static_cast<int>(setup.OpenBoard.size()))));
    for (std::size_t i = 0; i < setup.OpenHole.size(); ++i) {
        count.MultiplyBy(static_cast<std::uint64_t>(setup.Left() - static_cast<int>(i)));
    }
    return {count.Text(), count.AtMost(DealsLimit)};
}

} // namespace

ExactCount ExactDealCount() {
    return CountOf(ReadSetup());
}

RunTotals ExactRun(int threads, const ProgressFunction& progress, std::optional<DealRange> deals) {
    const ExactSetup setup = ReadSetup();
    const auto count = CountOf(setup).Deals;
    if (!count) throw std::logic_error("varnix-batch: an exact run of more deals than the limit");
    const DealRange range = deals.value_or(DealRange{0, *count});
    if (range.First < 0 || range.Count < 0 || range.First + range.Count > *count) {
        throw std::logic_error("varnix-batch: exact deals beyond the enumeration");
    }
    const RunPlan plan{threads, range.Count, DefaultBlockDeals};
    std::vector<Enumeration> enumerations(static_cast<std::size_t>(PlayingThreads(plan)),
                                          Enumeration(setup));
    const BlockFunction play = [&](int worker, const RunBlock& block, RunTotals& totals) {
        enumerations[static_cast<std::size_t>(worker)].Play(range.First + block.First, block.Count,
                                                            totals);
    };
    return ParallelRun(plan, play, progress);
}

} // namespace varnix::batch

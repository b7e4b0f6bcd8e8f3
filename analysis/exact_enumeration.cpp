#include "analysis/exact_enumeration.h"

#include <algorithm>
#include <array>
#include <bit>
#include <bitset>
#include <limits>
#include <numeric>
#include <stdexcept>
#include <vector>

#include "analysis/block_setup.h"
#include "analysis/suit_symmetry.h"
#include "engine/best_hands.h"
#include "engine/combinations.h"
#include "engine/deal_blocks.h"
#include "engine/deal_counts.h"
#include "engine/deck.h"
#include "engine/hand_strength.h"
#include "engine/random.h"
#include "engine/tally.h"

namespace varnix {

// A range player's hand as the enumeration deals it.
struct ExactHand {
    HandCards Cards;
    std::array<int, 3> Held; // the codes of Cards
    std::uint64_t Codes;
    Reorderings Reorder; // how the changes of suits reorder it
};

// A player at the table: his fixed cards, and the positions (0..2) left open for a set of cards.
struct ExactSeat {
    int Player;
    bool Range;
    std::array<int, 3> Hole; // codes of his fixed cards, -1 for an open position
    std::array<int, 3> Open;
    int OpenCount;
    bool Classes; // his hands are tallied by suit class
};

// One step of the enumeration below the board: a range player's hand, or the cards of a
// player's open positions as a set.
struct ExactLevel {
    int Seat;
    bool Range;
    int Cards;                        // that it deals: 3 for a range
    std::int64_t Children;            // its choices
    std::int64_t Size;                // positions under one choice
    std::vector<ExactHand> Hands;     // of a range level
    std::vector<Reorderings> Reorder; // of an open level of two or three cards, by SetKey
};

struct ExactSetup {
    std::vector<int> Dealable;  // codes in held order
    std::vector<int> BoardOpen; // slots of the open community positions
    DealtCards Fixed;
    int Players;
    std::vector<ExactSeat> Seats; // players 1 .. Players
    std::vector<ExactLevel> Levels;
    std::vector<SuitChange> Group; // the identity first
    // With more than one change, the boards that come first in their classes, each with the
    // changes that keep it (bit i: Group[i]).
    std::vector<std::uint64_t> Boards;
    std::vector<std::uint32_t> BoardKeepers;
    std::int64_t BoardSize; // positions under one board
    std::int64_t Positions;
    // When a board has many positions, the strengths of the pairs of the cards that the
    // players' open positions and ranges may hold are worked out once per board.
    bool PairTable;
    std::vector<int> TableCodes; // the dealable cards and the open players' fixed ones
    bool Classes;                // some seat's hands are tallied by suit class
};

namespace {

constexpr std::uint64_t Bit(int code) {
    return std::uint64_t{1} << code;
}

// Beyond this the row of positions would take too long to walk, however few of them are
// deals (ranges that share most of their cards).
constexpr double PositionsLimit = 1e12;

// The positions of a board from which on the pair strengths are worked out for the whole board
// (about a thousand pairs) rather than for each hand.
constexpr std::int64_t PairTableBoardSize = 2048;

// The k-set number `index` of 0 .. n - 1 in lexicographic order.
void SetAt(std::int64_t index, int n, int k, int* chosen) {
    int next = 0;
    for (int i = 0; i < k; ++i) {
        for (;;) {
            const std::int64_t starting = Choose(n - next - 1, k - i - 1);
            if (index < starting) break;
            index -= starting;
            ++next;
        }
        chosen[i] = next++;
    }
}

// The next set in lexicographic order; false after the last one.
bool NextSet(int* chosen, int n, int k) {
    for (int i = k - 1; i >= 0; --i) {
        if (chosen[i] < n - k + i) {
            ++chosen[i];
            for (int j = i + 1; j < k; ++j) chosen[j] = chosen[j - 1] + 1;
            return true;
        }
    }
    return false;
}

// The index of a set of two or three cards in an open level's reorderings.
int SetKey(const int* codes, int count) {
    return count == 3 ? HandIndexOf(codes[0], codes[1], codes[2]) : codes[0] * 52 + codes[1];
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

// What the count of the deals needs of the setup.
struct Shape {
    int Dealable;
    int Board;                                         // open community positions
    std::vector<int> OpenSets;                         // open positions of each open player
    std::vector<const std::vector<HandIndex>*> Ranges; // in player order
};

Shape ShapeOf(const DealSetup& deal) {
    Shape shape{static_cast<int>(deal.Deck.size()), 0, {}, {}};
    for (const Card& card : deal.Board) shape.Board += card.Rank == 0 ? 1 : 0;
    for (int p = 1; p <= deal.Players; ++p) {
        if (const RangeSeat* seat = RangeOf(deal, p)) {
            shape.Ranges.push_back(&seat->Hands);
            continue;
        }
        int open = 0;
        for (const Card& card : deal.Hole[p]) open += card.Rank == 0 ? 1 : 0;
        if (open > 0) shape.OpenSets.push_back(open);
    }
    return shape;
}

// The ways of dealing the open players' sets from the cards that the board and the ranges leave.
BigCount OpenWays(const Shape& shape) {
    BigCount ways;
    int free = shape.Dealable - shape.Board - 3 * static_cast<int>(shape.Ranges.size());
    for (int open : shape.OpenSets) {
        ways.MultiplyBy(static_cast<std::uint64_t>(Choose(free, open)));
        free -= open;
    }
    return ways;
}

// The hands of the last range that share no card with `used`, by inclusion and exclusion over
// the used cards: those that hold one of them, two, or three.
struct RangeCounter {
    std::int64_t Total = 0;
    std::array<std::int64_t, CardCodeCount> One{};
    std::vector<std::int64_t> Two = std::vector<std::int64_t>(CardCodeCount * CardCodeCount);
    std::bitset<HandCount> Hands;

    explicit RangeCounter(const std::vector<HandIndex>& range) {
        for (HandIndex hand : range) {
            const HandCodes& c = CodesOfHand(hand);
            ++Total;
            Hands.set(hand);
            for (int i = 0; i < 3; ++i) {
                ++One[c[static_cast<std::size_t>(i)]];
                for (int j = 0; j < 3; ++j) {
                    if (i != j)
                        ++Two[c[static_cast<std::size_t>(i)] * CardCodeCount +
                              c[static_cast<std::size_t>(j)]];
                }
            }
        }
    }

    std::int64_t Apart(const std::vector<int>& used) const {
        std::int64_t apart = Total;
        for (std::size_t i = 0; i < used.size(); ++i) {
            apart -= One[static_cast<std::size_t>(used[i])];
            for (std::size_t j = i + 1; j < used.size(); ++j) {
                apart += Two[static_cast<std::size_t>(used[i] * CardCodeCount + used[j])];
                for (std::size_t k = j + 1; k < used.size(); ++k) {
                    apart -= Hands[HandIndexOf(used[i], used[j], used[k])] ? 1 : 0;
                }
            }
        }
        return apart;
    }
};

// The ways of giving each range player a hand of his range, no card twice; counting stops once
// past `limit`. The largest range is counted last, by RangeCounter.
std::int64_t DisjointHands(std::vector<const std::vector<HandIndex>*> ranges, std::int64_t limit) {
    if (ranges.empty()) return 1;
    std::ranges::sort(ranges, {}, [](const auto* range) { return range->size(); });
    const RangeCounter last(*ranges.back());
    ranges.pop_back();
    std::int64_t ways = 0;
    std::vector<int> used;
    const auto walk = [&](auto&& self, std::size_t level, std::uint64_t taken) -> void {
        if (level == ranges.size()) {
            ways += last.Apart(used);
            return;
        }
        for (HandIndex hand : *ranges[level]) {
            if (ways > limit) return;
            const std::uint64_t codes = CodesOf(hand);
            if ((codes & taken) != 0) continue;
            const HandCodes& c = CodesOfHand(hand);
            used.insert(used.end(), c.begin(), c.end());
            self(self, level + 1, taken | codes);
            used.resize(used.size() - 3);
        }
    };
    walk(walk, 0, 0);
    return ways;
}

// ---- the enumeration's setup ----

std::vector<int> DealableInHeldOrder(const DealSetup& deal) {
    std::vector<int> codes;
    for (const Card& card : deal.Deck) codes.push_back(CardCode(card));
    std::ranges::sort(codes, HeldBefore);
    return codes;
}

// The boards that come first in their classes under the group, with the changes that keep them.
void ListBoards(ExactSetup& setup) {
    const int n = static_cast<int>(setup.Dealable.size());
    const int b = static_cast<int>(setup.BoardOpen.size());
    int chosen[5] = {};
    SetAt(0, n, b, chosen);
    do {
        std::uint64_t board = 0;
        for (int i = 0; i < b; ++i)
            board |= Bit(setup.Dealable[static_cast<std::size_t>(chosen[i])]);
        std::uint32_t keepers = 1;
        bool first = true;
        for (std::size_t g = 1; g < setup.Group.size() && first; ++g) {
            const std::uint64_t changed = ChangeSuits(board, setup.Group[g]);
            first = changed >= board;
            if (changed == board) keepers |= 1u << g;
        }
        if (!first) continue;
        setup.Boards.push_back(board);
        setup.BoardKeepers.push_back(keepers);
    } while (NextSet(chosen, n, b));
}

std::int64_t Times(std::int64_t a, std::int64_t b) {
    std::int64_t product;
    if (__builtin_mul_overflow(a, b, &product)) {
        throw std::logic_error("an exact enumeration too long to count");
    }
    return product;
}

ExactSetup ReadExactSetup(const DealSetup& deal, bool suitSymmetry, bool classes) {
    ExactSetup setup{};
    setup.Dealable = DealableInHeldOrder(deal);
    for (int c = 1; c <= 5; ++c) {
        if (deal.Board[c].Rank == 0) setup.BoardOpen.push_back(BoardSlot + c);
    }
    setup.Fixed = FixedCards(deal);
    setup.Players = deal.Players;
    setup.Group = suitSymmetry ? SetupSymmetries(deal) : std::vector<SuitChange>{{{0, 1, 2, 3}}};
    const bool reorders = setup.Group.size() > 1;

    int free = static_cast<int>(setup.Dealable.size() - setup.BoardOpen.size());
    std::vector<ExactLevel> opens;
    setup.TableCodes = setup.Dealable;
    for (int p = 1; p <= setup.Players; ++p) {
        ExactSeat seat{.Player = p,
                       .Range = false,
                       .Hole = {-1, -1, -1},
                       .Open = {},
                       .OpenCount = 0,
                       .Classes = false};
        for (int k = 1; k <= 3; ++k) {
            const Card& card = deal.Hole[p][static_cast<std::size_t>(k - 1)];
            if (card.Rank != 0) seat.Hole[static_cast<std::size_t>(k - 1)] = CardCode(card);
        }
        const int index = static_cast<int>(setup.Seats.size());
        if (const RangeSeat* range = RangeOf(deal, p)) {
            seat.Range = true;
            ExactLevel level{.Seat = index,
                             .Range = true,
                             .Cards = 3,
                             .Children = static_cast<std::int64_t>(range->Hands.size()),
                             .Size = 0,
                             .Hands = {},
                             .Reorder = {}};
            constexpr int All[3] = {0, 1, 2};
            for (HandIndex hand : range->Hands) {
                const HandCards& cards = CardsOfHand(hand);
                const int codes[3] = {CardCode(cards[0]), CardCode(cards[1]), CardCode(cards[2])};
                level.Hands.push_back(
                    {cards,
                     {codes[0], codes[1], codes[2]},
                     CodesOf(hand),
                     reorders ? ReorderingsOf(codes, All, setup.Group) : Reorderings{{1}, true}});
            }
            setup.Levels.push_back(std::move(level));
            free -= 3;
        } else {
            for (int k = 1; k <= 3; ++k) {
                if (deal.Hole[p][static_cast<std::size_t>(k - 1)].Rank == 0)
                    seat.Open[static_cast<std::size_t>(seat.OpenCount++)] = k - 1;
            }
            if (seat.OpenCount > 0) {
                opens.push_back({.Seat = index,
                                 .Range = false,
                                 .Cards = seat.OpenCount,
                                 .Children = 0,
                                 .Size = 0,
                                 .Hands = {},
                                 .Reorder = {}});
                for (int code : seat.Hole) {
                    if (code >= 0) setup.TableCodes.push_back(code);
                }
            }
        }
        seat.Classes = classes && (seat.Range || seat.OpenCount > 0);
        setup.Classes = setup.Classes || seat.Classes;
        setup.Seats.push_back(seat);
    }
    for (ExactLevel& level : opens) {
        level.Children = Choose(free, level.Cards);
        free -= level.Cards;
        const ExactSeat& seat = setup.Seats[static_cast<std::size_t>(level.Seat)];
        if (reorders && level.Cards >= 2) {
            level.Reorder.resize(level.Cards == 3 ? HandCount : CardCodeCount * CardCodeCount);
            int chosen[3] = {};
            const int n = static_cast<int>(setup.Dealable.size());
            SetAt(0, n, level.Cards, chosen);
            do {
                int codes[3] = {};
                for (int i = 0; i < level.Cards; ++i)
                    codes[i] = setup.Dealable[static_cast<std::size_t>(chosen[i])];
                level.Reorder[static_cast<std::size_t>(SetKey(codes, level.Cards))] = ReorderingsOf(
                    std::span<const int>(codes, static_cast<std::size_t>(level.Cards)),
                    std::span<const int>(seat.Open.data(), static_cast<std::size_t>(level.Cards)),
                    setup.Group);
            } while (NextSet(chosen, n, level.Cards));
        }
        setup.Levels.push_back(std::move(level));
    }
    std::int64_t size = 1;
    for (auto level = setup.Levels.rbegin(); level != setup.Levels.rend(); ++level) {
        level->Size = size;
        size = Times(size, level->Children);
    }
    setup.BoardSize = size;
    setup.PairTable = size >= PairTableBoardSize;
    std::int64_t boards = 0;
    if (reorders) {
        ListBoards(setup);
        boards = static_cast<std::int64_t>(setup.Boards.size());
    } else {
        boards = Choose(static_cast<int>(setup.Dealable.size()),
                        static_cast<int>(setup.BoardOpen.size()));
    }
    setup.Positions = Times(boards, setup.BoardSize);
    return setup;
}

// ---- the walk ----

// What a walk does: play its deals, or only count them.
enum class WalkPurpose : std::uint8_t { Play, CountDeals };

// One thread's walk through a part of the row of positions, counting as PlayBlock counts, the
// suit classes of the seats' hands too where `Classes`; or, for CountDeals, only counting its
// deals, with no hand evaluated.
template <bool Classes>
class Walk {
public:
    Walk(const ExactSetup& setup, WalkPurpose purpose)
        : Setup(setup), Tables(StrengthTable()), Dealt(setup.Fixed),
          Changes(static_cast<std::uint32_t>(setup.Group.size())), Betting(setup.Players > 1),
          Counting(purpose == WalkPurpose::CountDeals) {}

    void Play(PositionRange positions, RunTotals& totals) {
        Counts = {};
        Deals = 0;
        if constexpr (Classes) {
            for (std::size_t seat = 0; seat < Setup.Seats.size(); ++seat) {
                if (Setup.Seats[seat].Classes) {
                    ClassTallies[seat] = HandClassTally(totals, Setup.Seats[seat].Player);
                }
            }
        }
        Boards(positions.First, positions.First + positions.Count);
        AddDealCounts(Counts, Setup.Players, Deals, totals);
    }

    std::int64_t DealsIn(PositionRange positions) {
        Deals = 0;
        Boards(positions.First, positions.First + positions.Count);
        return Deals;
    }

private:
    // A player's best hand, and how often each pair makes it over the changes of suits.
    struct Best {
        HandStrength Strength;
        std::uint8_t Category;
        std::uint8_t Pair;                  // 1..3, when not Reordered
        bool Reordered;                     // else the pairs are counted by Pairs
        std::array<std::uint32_t, 3> Pairs; // over the changes; they add up to Changes
        std::uint16_t Class;                // the suit class of the hand, where tallied
    };

    // How the last level's hands stood against the best hand of the other players: below it,
    // level with it or above it, in deals.
    struct Leaf {
        HandStrength Top = 0;
        int AtTop = 0; // the other players who hold it
        std::array<std::uint64_t, 3> DealsBy{};
    };

    const ExactSetup& Setup;
    const StrengthTables& Tables;
    DealtCards Dealt;
    PreparedBoard Board{};
    bool MayFlush = true;
    const std::uint32_t Changes; // Group.size()
    const bool Betting;
    const bool Counting;
    std::array<Best, PlayerMax> Seats{};
    std::array<HandStrength, CardCodeCount * CardCodeCount> PairStrengths{}; // of the board
    DealCounts Counts{};
    std::int64_t Deals = 0;
    // By seat, the tally of a seat's suit classes, null for one that is not tallied.
    std::array<std::int64_t*, PlayerMax> ClassTallies{};
    const std::uint16_t* HandClasses = SuitClassesOfHands().data();

    const ExactSeat& SeatOf(int seat) const { return Setup.Seats[static_cast<std::size_t>(seat)]; }

    // The changes of `keep` that keep `codes` too, the identity always; 0 when one of them makes
    // a set that comes before, so that the deal is not the first of its class.
    std::uint32_t Kept(std::uint32_t keep, std::uint64_t codes) const {
        std::uint32_t kept = 1;
        for (std::uint32_t rest = keep & ~1u; rest != 0; rest &= rest - 1) {
            const int g = std::countr_zero(rest);
            const std::uint64_t changed =
                ChangeSuits(codes, Setup.Group[static_cast<std::size_t>(g)]);
            if (changed < codes) return 0;
            if (changed == codes) kept |= 1u << g;
        }
        return kept;
    }

    HandStrength PairOf(const Card& a, const Card& b) const {
        return MayFlush ? PairStrength<true>(Board, a, b) : PairStrength<false>(Board, a, b);
    }

    HandStrength PairOf(int a, int b) const {
        return PairStrengths[static_cast<std::size_t>(a * CardCodeCount + b)];
    }

    // The seat's best hand from the strengths of its pairs of positions 1-2, 1-3 and 2-3: the
    // strongest, the first in PairTable order of those that make it, as BestHandOf finds them.
    [[gnu::always_inline]] void Take(int seat, HandStrength first, HandStrength second,
                                     HandStrength third, const Reorderings* reorder) {
        const unsigned best =
            std::max({unsigned{first} << 2 | 2, unsigned{second} << 2 | 1, unsigned{third} << 2});
        Best& result = Seats[static_cast<std::size_t>(seat)];
        result.Strength = static_cast<HandStrength>(best >> 2);
        result.Category = Tables.Categories[result.Strength];
        result.Pair = static_cast<std::uint8_t>(3 - (best & 3));
        result.Reordered = reorder != nullptr && !reorder->None;
        if (!result.Reordered) return;
        // The pairs that make the best hand, and the pair that each reordering keeps.
        const unsigned bestPairs = (first == result.Strength ? 1u : 0u) |
                                   (second == result.Strength ? 2u : 0u) |
                                   (third == result.Strength ? 4u : 0u);
        result.Pairs = {};
        for (int order = 0; order < 6; ++order) {
            const std::uint32_t count = reorder->Count[static_cast<std::size_t>(order)];
            if (count == 0) continue;
            result.Pairs[static_cast<std::size_t>(PairAfterReordering(bestPairs, order) - 1)] +=
                count;
        }
    }

    // The suit class of the seat's cards of these codes, where it is tallied.
    [[gnu::always_inline]] void TakeClass(int seat, int a, int b, int c) {
        if constexpr (Classes) {
            if (ClassTallies[static_cast<std::size_t>(seat)] == nullptr) return;
            Seats[static_cast<std::size_t>(seat)].Class = HandClasses[SetIndexOf(
                static_cast<unsigned>(a), static_cast<unsigned>(b), static_cast<unsigned>(c))];
        }
    }

    // From the seat's cards as they stand in Dealt.
    [[gnu::always_inline]] void TakeCards(int seat, const Reorderings* reorder) {
        const Card* hole = &Dealt[HoleSlot(SeatOf(seat).Player, 1)];
        Take(seat, PairOf(hole[0], hole[1]), PairOf(hole[0], hole[2]), PairOf(hole[1], hole[2]),
             reorder);
        TakeClass(seat, CardCode(hole[0]), CardCode(hole[1]), CardCode(hole[2]));
    }

    // From the codes of the seat's cards, by the board's pair strengths.
    [[gnu::always_inline]] void TakeCodes(int seat, const std::array<int, 3>& hole,
                                          const Reorderings* reorder) {
        Take(seat, PairOf(hole[0], hole[1]), PairOf(hole[0], hole[2]), PairOf(hole[1], hole[2]),
             reorder);
        TakeClass(seat, hole[0], hole[1], hole[2]);
    }

    // The seat's hand counted by its suit class for `deals` deals, won with `winners` winners
    // (0: not won), where it is tallied. A change of suits keeps a hand's class, so a deal that
    // stands for others counts for its own class.
    [[gnu::always_inline]] void CountClass(int seat, int winners, std::uint64_t deals) {
        if constexpr (Classes) {
            std::int64_t* tally = ClassTallies[static_cast<std::size_t>(seat)];
            if (tally == nullptr) return;
            tally[Seats[static_cast<std::size_t>(seat)].Class * OutcomeCount + winners] +=
                static_cast<std::int64_t>(deals);
        }
    }

    // The seat's hand counted for `deals` deals, won or lost. A deal that stands for its class
    // counts Changes / (the changes that keep it) deals, and its pairs as the deals of the
    // class hold his cards: Pairs[q] of the Changes changes, each deal of the class as many
    // times as changes keep it, so Pairs[q] * deals / Changes of them, a whole number.
    void CountHand(int seat, bool won, std::uint64_t deals) {
        const Best& best = Seats[static_cast<std::size_t>(seat)];
        auto& hands = Counts.Hands[SeatOf(seat).Player - 1];
        if (!best.Reordered) {
            hands[best.Pair - 1][best.Category][won] += static_cast<std::uint32_t>(deals);
            return;
        }
        for (std::size_t q = 0; q < 3; ++q) {
            hands[q][best.Category][won] +=
                static_cast<std::uint32_t>(best.Pairs[q] * deals / Changes);
        }
    }

    void SetBoard(std::uint64_t board) {
        if (Counting) return;
        std::size_t c = 0;
        for (std::uint64_t rest = board; rest != 0; rest &= rest - 1) {
            Dealt[Setup.BoardOpen[c++]] = CardOfCode(std::countr_zero(rest));
        }
        PrepareBoard(Tables, &Dealt[BoardSlot + 1], Board);
        MayFlush = Board.FlushTriples != 0;
        if (Setup.PairTable) {
            const std::vector<int>& codes = Setup.TableCodes;
            for (std::size_t i = 0; i < codes.size(); ++i) {
                if ((board & Bit(codes[i])) != 0) continue;
                const Card a = CardOfCode(codes[i]);
                for (std::size_t j = i + 1; j < codes.size(); ++j) {
                    if ((board & Bit(codes[j])) != 0) continue;
                    const HandStrength strength = PairOf(a, CardOfCode(codes[j]));
                    PairStrengths[static_cast<std::size_t>(codes[i] * CardCodeCount + codes[j])] =
                        strength;
                    PairStrengths[static_cast<std::size_t>(codes[j] * CardCodeCount + codes[i])] =
                        strength;
                }
            }
        }
        for (std::size_t seat = 0; seat < Setup.Seats.size(); ++seat) {
            if (Setup.Seats[seat].OpenCount == 0 && !Setup.Seats[seat].Range) {
                TakeCards(static_cast<int>(seat), nullptr);
            }
        }
    }

    void Boards(std::int64_t lo, std::int64_t hi) {
        const std::int64_t size = Setup.BoardSize;
        const int n = static_cast<int>(Setup.Dealable.size());
        const int b = static_cast<int>(Setup.BoardOpen.size());
        const bool listed = Changes > 1;
        int chosen[5] = {};
        std::int64_t c = lo / size;
        if (!listed) SetAt(c, n, b, chosen);
        for (const std::int64_t last = (hi - 1) / size; c <= last; ++c) {
            std::uint64_t board = 0;
            std::uint32_t keep = 1;
            if (listed) {
                board = Setup.Boards[static_cast<std::size_t>(c)];
                keep = Setup.BoardKeepers[static_cast<std::size_t>(c)];
            } else {
                for (int i = 0; i < b; ++i) {
                    board |= Bit(Setup.Dealable[static_cast<std::size_t>(chosen[i])]);
                }
                NextSet(chosen, n, b);
            }
            SetBoard(board);
            if (Setup.Levels.empty()) {
                if (Counting) {
                    Deals += static_cast<std::int64_t>(DealsOf(Changes, keep));
                } else {
                    CountDeal(keep);
                }
            } else {
                Level(0, c * size, lo, hi, board, keep);
            }
        }
    }

    static std::uint64_t DealsOf(std::uint32_t changes, std::uint32_t kept) {
        return kept == 1 ? changes : changes / static_cast<std::uint32_t>(std::popcount(kept));
    }

    // A deal of fixed players alone on this board.
    void CountDeal(std::uint32_t keep) {
        const std::uint64_t deals = DealsOf(Changes, keep);
        const std::size_t seats = Setup.Seats.size();
        HandStrength top = 0;
        for (std::size_t seat = 0; seat < seats; ++seat) top = std::max(top, Seats[seat].Strength);
        int winners = 0;
        for (std::size_t seat = 0; seat < seats; ++seat) winners += Seats[seat].Strength == top;
        for (std::size_t seat = 0; seat < seats; ++seat) {
            const bool won = Betting && Seats[seat].Strength == top;
            CountHand(static_cast<int>(seat), won, deals);
            CountClass(static_cast<int>(seat), won ? winners : 0, deals);
            if (won) {
                Counts.Wins[Setup.Seats[seat].Player - 1][winners] +=
                    static_cast<std::uint32_t>(deals);
            }
        }
        Deals += static_cast<std::int64_t>(deals);
    }

    // The last level's seat against the others, whose hands are all known.
    Leaf LeafAgainst(int leafSeat) const {
        Leaf leaf;
        for (std::size_t seat = 0; seat < Setup.Seats.size(); ++seat) {
            if (static_cast<int>(seat) == leafSeat) continue;
            if (Seats[seat].Strength > leaf.Top) {
                leaf.Top = Seats[seat].Strength;
                leaf.AtTop = 0;
            }
            leaf.AtTop += Seats[seat].Strength == leaf.Top ? 1 : 0;
        }
        return leaf;
    }

    // One deal of the last level, its seat evaluated: counted for that seat, and remembered
    // for the others by how it stood against them.
    [[gnu::always_inline]] void CountLeaf(int seat, std::uint32_t kept, Leaf& leaf) {
        const std::uint64_t deals = DealsOf(Changes, kept);
        const HandStrength strength = Seats[static_cast<std::size_t>(seat)].Strength;
        const int against = strength < leaf.Top ? 0 : strength == leaf.Top ? 1 : 2;
        const bool won = Betting && against > 0;
        const int winners = against == 1 ? leaf.AtTop + 1 : 1;
        CountHand(seat, won, deals);
        CountClass(seat, won ? winners : 0, deals);
        if (won) Counts.Wins[SeatOf(seat).Player - 1][winners] += static_cast<std::uint32_t>(deals);
        leaf.DealsBy[static_cast<std::size_t>(against)] += deals;
        Deals += static_cast<std::int64_t>(deals);
    }

    // The other seats' outcomes in the deals of the last level.
    void CountOthers(int leafSeat, const Leaf& leaf) {
        for (std::size_t seat = 0; seat < Setup.Seats.size(); ++seat) {
            if (static_cast<int>(seat) == leafSeat) continue;
            const bool onTop = Betting && Seats[seat].Strength == leaf.Top;
            for (std::size_t against = 0; against < 3; ++against) {
                const std::uint64_t deals = leaf.DealsBy[against];
                if (deals == 0) continue;
                const bool won = onTop && against < 2;
                const int winners = against == 0 ? leaf.AtTop : leaf.AtTop + 1;
                CountHand(static_cast<int>(seat), won, deals);
                CountClass(static_cast<int>(seat), won ? winners : 0, deals);
                if (won) {
                    Counts.Wins[Setup.Seats[seat].Player - 1][winners] +=
                        static_cast<std::uint32_t>(deals);
                }
            }
        }
    }

    // The choices of level `index` whose positions lie in lo .. hi - 1; the level's positions
    // start at `base`. `used` holds the cards dealt above it, `keep` the changes of suits that
    // keep the deal so far.
    void Level(std::size_t index, std::int64_t base, std::int64_t lo, std::int64_t hi,
               std::uint64_t used, std::uint32_t keep) {
        const ExactLevel& level = Setup.Levels[index];
        const std::int64_t from = std::max(lo, base);
        const std::int64_t to = std::min(hi, base + level.Children * level.Size);
        if (from >= to) return;
        const std::int64_t first = (from - base) / level.Size;
        const std::int64_t last = (to - 1 - base) / level.Size;
        const bool leaf = index + 1 == Setup.Levels.size();
        const bool played = leaf && !Counting;
        Leaf against;
        if (played) against = LeafAgainst(level.Seat);
        const auto next = [&](std::int64_t c, std::uint64_t codes, std::uint32_t kept) {
            if (played) {
                CountLeaf(level.Seat, kept, against);
            } else if (leaf) {
                Deals += static_cast<std::int64_t>(DealsOf(Changes, kept));
            } else {
                Level(index + 1, base + c * level.Size, lo, hi, used | codes, kept);
            }
        };
        if (level.Range) {
            RangeLevel(level, first, last, used, keep, next);
        } else if (leaf && keep == 1 && level.Cards == 3 && Counting) {
            // No change keeps the deal above: every set is first in its class.
            Deals += (last - first + 1) * Changes;
        } else if (leaf && keep == 1 && level.Cards == 3 && Setup.PairTable) {
            OpenHandLeaf(level, first, last, used, against);
        } else {
            OpenLevel(level, first, last, used, keep, next);
        }
        if (played) CountOthers(level.Seat, against);
    }

    // The most common last level, a fully open hand with no change of suits keeping the deal
    // above it: three loops over the cards left, the pair strengths of the board's table, and
    // the deals counted by pair, category and how they stood against the others, then added up.
    void OpenHandLeaf(const ExactLevel& level, std::int64_t first, std::int64_t last,
                      std::uint64_t used, Leaf& against) {
        int free[CardCodeCount];
        int n = 0;
        for (int code : Setup.Dealable) {
            if ((used & Bit(code)) == 0) free[n++] = code;
        }
        std::uint32_t counted[3][CategoryCount + 1][3] = {};
        int chosen[3] = {};
        SetAt(first, n, 3, chosen);
        std::int64_t left = last - first + 1;
        const HandStrength top = against.Top;
        // The class tally of the seat, and the winners of a deal by how it stood.
        [[maybe_unused]] std::int64_t* const tally =
            Classes ? ClassTallies[static_cast<std::size_t>(level.Seat)] : nullptr;
        [[maybe_unused]] const int winnersBy[3] = {0, Betting ? against.AtTop + 1 : 0,
                                                   Betting ? 1 : 0};
        const auto rowOf = [&](int i) {
            return &PairStrengths[static_cast<std::size_t>(free[i] * CardCodeCount)];
        };
        int a = chosen[0], b = chosen[1], c = chosen[2];
        for (; a < n - 2 && left > 0; ++a, b = a + 1, c = a + 2) {
            const HandStrength* rowA = rowOf(a);
            for (; b < n - 1 && left > 0; ++b, c = b + 1) {
                const HandStrength* rowB = rowOf(b);
                const unsigned ab = unsigned{rowA[free[b]]} << 2 | 2;
                const bool pairAB = free[a] % 13 == free[b] % 13;
                for (; c < n && left > 0; ++c, --left) {
                    // A rank held twice, with changes of suits that reorder it: the long way.
                    if (Changes > 1 && (pairAB || free[b] % 13 == free[c] % 13)) {
                        const std::array<int, 3> hole{free[a], free[b], free[c]};
                        const auto key =
                            static_cast<std::size_t>(HandIndexOf(hole[0], hole[1], hole[2]));
                        TakeCodes(level.Seat, hole, &level.Reorder[key]);
                        CountLeaf(level.Seat, 1, against);
                        continue;
                    }
                    const unsigned best = std::max(
                        {ab, unsigned{rowA[free[c]]} << 2 | 1, unsigned{rowB[free[c]]} << 2});
                    const auto strength = static_cast<HandStrength>(best >> 2);
                    const int stood = (strength >= top) + (strength > top);
                    ++counted[2 - (best & 3)][Tables.Categories[strength]][stood];
                    if constexpr (Classes) {
                        if (tally != nullptr) {
                            const unsigned suitClass = HandClasses[SetIndexOf(
                                static_cast<unsigned>(free[a]), static_cast<unsigned>(free[b]),
                                static_cast<unsigned>(free[c]))];
                            tally[suitClass * OutcomeCount + winnersBy[stood]] += Changes;
                        }
                    }
                }
            }
        }
        const int player = SeatOf(level.Seat).Player;
        for (int pair = 0; pair < 3; ++pair) {
            for (int category = 1; category <= CategoryCount; ++category) {
                for (int stood = 0; stood < 3; ++stood) {
                    const std::uint64_t deals =
                        std::uint64_t{counted[pair][category][stood]} * Changes;
                    if (deals == 0) continue;
                    const bool won = Betting && stood > 0;
                    Counts.Hands[player - 1][pair][category][won] +=
                        static_cast<std::uint32_t>(deals);
                    if (won) {
                        Counts.Wins[player - 1][stood == 1 ? against.AtTop + 1 : 1] +=
                            static_cast<std::uint32_t>(deals);
                    }
                    against.DealsBy[static_cast<std::size_t>(stood)] += deals;
                    Deals += static_cast<std::int64_t>(deals);
                }
            }
        }
    }

    template <typename Next>
    [[gnu::always_inline]] void RangeLevel(const ExactLevel& level, std::int64_t first,
                                           std::int64_t last, std::uint64_t used,
                                           std::uint32_t keep, const Next& next) {
        const int player = SeatOf(level.Seat).Player;
        for (std::int64_t c = first; c <= last; ++c) {
            const ExactHand& hand = level.Hands[static_cast<std::size_t>(c)];
            if ((hand.Codes & used) != 0) continue;
            const std::uint32_t kept = Kept(keep, hand.Codes);
            if (kept == 0) continue;
            if (Counting) {
                // Nothing to evaluate.
            } else if (Setup.PairTable) {
                TakeCodes(level.Seat, hand.Held, &hand.Reorder);
            } else {
                for (int k = 0; k < 3; ++k) {
                    Dealt[HoleSlot(player, k + 1)] = hand.Cards[static_cast<std::size_t>(k)];
                }
                TakeCards(level.Seat, &hand.Reorder);
            }
            next(c, hand.Codes, kept);
        }
    }

    template <typename Next>
    [[gnu::always_inline]] void OpenLevel(const ExactLevel& level, std::int64_t first,
                                          std::int64_t last, std::uint64_t used, std::uint32_t keep,
                                          const Next& next) {
        const ExactSeat& seat = SeatOf(level.Seat);
        // The cards left, in held order: a set taken in their order is in held order too.
        int free[CardCodeCount];
        int n = 0;
        for (int code : Setup.Dealable) {
            if ((used & Bit(code)) == 0) free[n++] = code;
        }
        const int cards = level.Cards;
        int chosen[3] = {};
        SetAt(first, n, cards, chosen);
        std::array<int, 3> hole = seat.Hole;
        for (std::int64_t c = first; c <= last; ++c, NextSet(chosen, n, cards)) {
            std::uint64_t set = 0;
            int ranks = 0; // a rank held twice lets a change of suits reorder the set
            bool repeated = false;
            for (int i = 0; i < cards; ++i) {
                const int code = free[chosen[i]];
                hole[static_cast<std::size_t>(seat.Open[static_cast<std::size_t>(i)])] = code;
                set |= Bit(code);
                repeated = repeated || (ranks >> (code % 13) & 1) != 0;
                ranks |= 1 << (code % 13);
            }
            const std::uint32_t kept = Kept(keep, set);
            if (kept == 0) continue;
            if (Counting) {
                next(c, set, kept);
                continue;
            }
            const Reorderings* reorder = nullptr;
            if (repeated && !level.Reorder.empty()) {
                int codes[3] = {};
                for (int i = 0; i < cards; ++i) codes[i] = free[chosen[i]];
                reorder = &level.Reorder[static_cast<std::size_t>(SetKey(codes, cards))];
            }
            if (Setup.PairTable) {
                TakeCodes(level.Seat, hole, reorder);
            } else {
                for (int i = 0; i < cards; ++i) {
                    Dealt[HoleSlot(seat.Player, seat.Open[static_cast<std::size_t>(i)] + 1)] =
                        CardOfCode(free[chosen[i]]);
                }
                TakeCards(level.Seat, reorder);
            }
            next(c, set, kept);
        }
    }
};

} // namespace

std::vector<SuitChange> SetupSymmetries(const DealSetup& setup) {
    SymmetrySetup symmetry{0, 0, 0, {}};
    for (const Card& card : setup.Deck) symmetry.Dealable |= std::uint64_t{1} << CardCode(card);
    for (const HoleCards& hole : setup.Hole) {
        for (const Card& card : hole) {
            if (card.Rank != 0) symmetry.FixedHole |= std::uint64_t{1} << CardCode(card);
        }
    }
    for (const Card& card : setup.Board) {
        if (card.Rank != 0) symmetry.FixedBoard |= std::uint64_t{1} << CardCode(card);
    }
    for (const RangeSeat& seat : setup.Ranges) symmetry.Ranges.emplace_back(seat.Hands);
    return SetupSymmetries(symmetry);
}

ExactCount ExactDealCount(const DealSetup& deal) {
    const Shape shape = ShapeOf(deal);
    const int ranged = shape.Dealable - 3 * static_cast<int>(shape.Ranges.size());
    // Every way of dealing the ranges leaves the same cards for the board and the open players.
    const BigCount open = OpenWays(shape);
    BigCount deals = open;
    deals.MultiplyBy(static_cast<std::uint64_t>(Choose(ranged, shape.Board)));
    const std::optional<std::int64_t> rest = deals.AtMost(ExactDealsLimit);
    // The ways of dealing the ranges are counted to the end where that is quick; with more
    // ranges, only until the deals are past the limit.
    const std::int64_t limit =
        shape.Ranges.size() <= 2 ? std::numeric_limits<std::int64_t>::max()
                                 : (rest ? ExactDealsLimit / std::max<std::int64_t>(1, *rest) : 0);
    const std::int64_t hands = DisjointHands(shape.Ranges, limit);
    // The row of positions holds every board and every hand of each range.
    double positions = static_cast<double>(Choose(shape.Dealable, shape.Board));
    for (const auto* range : shape.Ranges) positions *= static_cast<double>(range->size());
    positions *= static_cast<double>(open.AtMost(ExactDealsLimit).value_or(ExactDealsLimit));
    const bool crowded = positions > PositionsLimit;
    if (hands > limit) return {"", std::nullopt, crowded};
    deals.MultiplyBy(static_cast<std::uint64_t>(hands));
    return {deals.Text(), deals.AtMost(ExactDealsLimit), crowded};
}

ExactEnumeration::ExactEnumeration(const DealSetup& deal, bool suitSymmetry, bool handClasses)
    : Setup(std::make_unique<const ExactSetup>(ReadExactSetup(deal, suitSymmetry, handClasses))) {}

ExactEnumeration::~ExactEnumeration() = default;

std::int64_t ExactEnumeration::Positions() const {
    return Setup->Positions;
}

int ExactEnumeration::Symmetries() const {
    return static_cast<int>(Setup->Group.size());
}

void ExactEnumeration::Play(PositionRange positions, RunTotals& totals) const {
    if (positions.Count <= 0) return;
    if (Setup->Classes) {
        Walk<true>(*Setup, WalkPurpose::Play).Play(positions, totals);
    } else {
        Walk<false>(*Setup, WalkPurpose::Play).Play(positions, totals);
    }
}

std::int64_t ExactEnumeration::DealsIn(PositionRange positions) const {
    if (positions.Count <= 0) return 0;
    return Walk<false>(*Setup, WalkPurpose::CountDeals).DealsIn(positions);
}

int ExactEnumeration::Players() const {
    return Setup->Players;
}

std::int64_t ExactBlockPositions(std::int64_t positions) {
    constexpr std::int64_t Fewest = 1 << 16, Most = 1 << 22, Share = 1 << 14;
    const auto block = std::bit_floor(static_cast<std::uint64_t>(positions / Share));
    return std::clamp(static_cast<std::int64_t>(block), Fewest, Most);
}

std::vector<std::int64_t> ShuffledBlocks(std::int64_t blocks, std::uint64_t seed) {
    std::vector<std::int64_t> order(static_cast<std::size_t>(blocks));
    std::iota(order.begin(), order.end(), 0);
    RandomGenerator random;
    SeedRandom(random, seed);
    for (std::size_t i = order.size(); i > 1; --i) {
        const auto j = DrawUniform(random, MakeUniformRange(static_cast<std::uint32_t>(i))) - 1;
        std::swap(order[i - 1], order[static_cast<std::size_t>(j)]);
    }
    return order;
}

RunTotals ExactRun(const ExactEnumeration& enumeration, int threads,
                   const ProgressFunction& progress, std::optional<PositionRange> stretch,
                   StopToken stop, std::uint64_t orderSeed) {
    const PositionRange row = stretch.value_or(PositionRange{0, enumeration.Positions()});
    if (row.First < 0 || row.Count < 0 || row.First + row.Count > enumeration.Positions()) {
        throw std::logic_error("exact positions beyond the enumeration");
    }
    const std::int64_t block = ExactBlockPositions(enumeration.Positions());
    RunPlan plan{threads, row.Count, block};
    plan.Players = enumeration.Players();
    // The i-th block that the runner adds plays the stretch's block order[i].
    const std::vector<std::int64_t> order = ShuffledBlocks(PlannedBlocks(plan), orderSeed);
    const BlockFunction play = [&](int, const RunBlock& added, RunTotals& totals) {
        const RunBlock played = PlannedBlock(plan, order[static_cast<std::size_t>(added.Number)]);
        // In pieces, whose totals add up to the block's, with a look at the stop between them.
        for (std::int64_t done = 0; done < played.Count; done += ExactPiecePositions) {
            if (done > 0 && stop.StopRequested()) throw BlockGivenUp{};
            const std::int64_t count = std::min(ExactPiecePositions, played.Count - done);
            enumeration.Play({row.First + played.First + done, count}, totals);
        }
    };
    return ParallelRun(plan, play, progress);
}

} // namespace varnix

#include "analysis/suit_symmetry.h"

#include <algorithm>
#include <bit>
#include <bitset>

namespace varnix {
namespace {

constexpr std::uint64_t SuitCards = (std::uint64_t{1} << 13) - 1;

// Whether the change maps every hand of the range on a hand of the range.
bool KeepsRange(std::span<const HandIndex> range, const SuitChange& change) {
    std::bitset<HandCount> hands;
    for (HandIndex hand : range) hands.set(hand);
    for (HandIndex hand : range) {
        std::array<int, 3> changed{};
        int k = 0;
        for (std::uint64_t codes = ChangeSuits(CodesOf(hand), change); codes != 0;
             codes &= codes - 1) {
            changed[static_cast<std::size_t>(k++)] = std::countr_zero(codes);
        }
        if (!hands[HandIndexOf(changed[0], changed[1], changed[2])]) return false;
    }
    return true;
}

int OrderIndex(const std::array<std::uint8_t, 3>& order) {
    return static_cast<int>(std::find(Orders.begin(), Orders.end(), order) - Orders.begin());
}

} // namespace

std::uint64_t CodesOf(std::span<const int> codes) {
    std::uint64_t set = 0;
    for (int code : codes) set |= std::uint64_t{1} << code;
    return set;
}

std::uint64_t ChangeSuits(std::uint64_t cards, const SuitChange& change) {
    std::uint64_t changed = 0;
    for (int s = 0; s < 4; ++s) {
        changed |= (cards >> (13 * s) & SuitCards) << (13 * change.To[static_cast<std::size_t>(s)]);
    }
    return changed;
}

std::vector<SuitChange> SetupSymmetries(const SymmetrySetup& setup) {
    std::vector<SuitChange> group;
    SuitChange change{{0, 1, 2, 3}};
    do {
        bool keeps = ChangeSuits(setup.FixedBoard, change) == setup.FixedBoard &&
                     ChangeSuits(setup.Dealable, change) == setup.Dealable;
        // A fixed hole card keeps its place: its suit is left alone.
        for (int s = 0; s < 4; ++s) {
            const bool held = (setup.FixedHole >> (13 * s) & SuitCards) != 0;
            keeps = keeps && (!held || change.To[static_cast<std::size_t>(s)] == s);
        }
        for (std::span<const HandIndex> range : setup.Ranges) {
            keeps = keeps && KeepsRange(range, change);
        }
        if (keeps) group.push_back(change);
    } while (std::next_permutation(change.To.begin(), change.To.end()));
    return group;
}

Reorderings ReorderingsOf(std::span<const int> codes, std::span<const int> positions,
                          std::span<const SuitChange> group) {
    Reorderings reorderings{};
    for (const SuitChange& change : group) {
        // The changed cards in held order, each with the place it came from.
        std::array<int, 3> from{0, 1, 2};
        std::array<int, 3> changed{};
        for (std::size_t i = 0; i < codes.size(); ++i) {
            const int suit = codes[i] / 13;
            changed[i] = change.To[static_cast<std::size_t>(suit)] * 13 + codes[i] % 13;
        }
        // Insertion of each card among those before it, in held order.
        for (std::size_t i = 1; i < codes.size(); ++i) {
            for (std::size_t j = i; j > 0; --j) {
                const auto later = static_cast<std::size_t>(from[j]);
                const auto earlier = static_cast<std::size_t>(from[j - 1]);
                if (!HeldBefore(changed[later], changed[earlier])) break;
                std::swap(from[j], from[j - 1]);
            }
        }
        std::array<std::uint8_t, 3> order{0, 1, 2};
        for (std::size_t i = 0; i < codes.size(); ++i) {
            order[static_cast<std::size_t>(positions[i])] =
                static_cast<std::uint8_t>(positions[static_cast<std::size_t>(from[i])]);
        }
        ++reorderings.Count[static_cast<std::size_t>(OrderIndex(order))];
    }
    reorderings.None = reorderings.Count[0] == group.size();
    return reorderings;
}

int PairAfterReordering(unsigned best, int order) {
    const auto& o = Orders[static_cast<std::size_t>(order)];
    constexpr int Pairs[3][2] = {{0, 1}, {0, 2}, {1, 2}};
    for (int pair = 0; pair < 3; ++pair) {
        // The old pair of the two old positions now at the pair's positions: their sum less 1.
        const int old = o[static_cast<std::size_t>(Pairs[pair][0])] +
                        o[static_cast<std::size_t>(Pairs[pair][1])] - 1;
        if ((best >> old & 1) != 0) return pair + 1;
    }
    return 1;
}

} // namespace varnix

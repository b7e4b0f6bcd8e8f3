#include "engine/hand_ranking.h"

#include <algorithm>
#include <numeric>

namespace varnix {
namespace {

__extension__ using Wide = unsigned __int128;

} // namespace

HandRanking RankByEquity(const std::vector<ClassEquity>& equities) {
    HandRanking ranking;
    ranking.Classes.resize(equities.size());
    std::iota(ranking.Classes.begin(), ranking.Classes.end(), 0);
    // a / b > c / d exactly: a * d > c * b in 128 bits.
    const auto higher = [&](int x, int y) {
        const ClassEquity& a = equities[x];
        const ClassEquity& b = equities[y];
        return Wide{a.HalfPots} * b.Deals > Wide{b.HalfPots} * a.Deals;
    };
    std::stable_sort(ranking.Classes.begin(), ranking.Classes.end(), higher);
    for (int suitClass : ranking.Classes) {
        const ClassEquity& equity = equities[static_cast<std::size_t>(suitClass)];
        ranking.EquityPercent.push_back(static_cast<double>(equity.HalfPots) /
                                        static_cast<double>(equity.Deals) * 50);
    }
    return ranking;
}

HandRange TopPercent(const HandRanking& ranking, double percent) {
    HandRange range;
    // The cut in hands, doubled: a class is in when twice its hands before the cut reach its size.
    const double cut = 2 * percent / 100 * HandCount;
    int before = 0;
    for (int suitClass : ranking.Classes) {
        const auto hands = HandsOfSuitClass(suitClass);
        const int size = static_cast<int>(hands.size());
        if (2.0 * before + size > cut + 1e-9) break;
        for (HandIndex hand : hands) range.Hands.set(hand);
        before += size;
    }
    return range;
}

} // namespace varnix

#include "analysis/range_listing.h"

#include <numeric>

namespace varnix {

RangeListing ListRange(const DealSetup& setup, const HandRange& range, const HandRanking* ranking) {
    HandRange left;
    for (HandIndex hand : DealableHands(setup, range)) left.Hands.set(hand);
    RangeListing listing;
    listing.Hands = static_cast<std::int64_t>(left.Hands.count());
    std::vector<int> order(SuitClassCount);
    if (ranking != nullptr) {
        order = ranking->Classes;
    } else {
        std::iota(order.begin(), order.end(), 0);
    }
    for (std::size_t place = 1; place <= order.size(); ++place) {
        ListedClass listed{ranking != nullptr ? static_cast<int>(place) : 0,
                           order[place - 1],
                           ranking != nullptr ? ranking->EquityPercent[place - 1] : 0,
                           {}};
        for (HandIndex hand : HandsOfSuitClass(listed.SuitClass)) {
            if (left.Hands[hand]) listed.Hands.push_back(hand);
        }
        if (!listed.Hands.empty()) listing.Classes.push_back(std::move(listed));
    }
    return listing;
}

} // namespace varnix

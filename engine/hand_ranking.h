// The hand ranking: the suit classes of three-card hands in order of their heads-up equity,
// best first, and the top N per cent of the hands that it gives.
#pragma once

#include <string>
#include <vector>

#include "engine/heads_up_equity.h"
#include "engine/three_card_hands.h"

namespace varnix {

struct HandRanking {
    std::vector<int> Classes; // every suit class once, best first; place k is Classes[k - 1]
    // The heads-up equity of each place in per cent, that ranks it (a file's to six decimals).
    std::vector<double> EquityPercent;
    // The file it was read from, as found, and the SHA-256 of the file's bytes in hexadecimal;
    // both "" for a ranking made in memory.
    std::string File;
    std::string Digest;
};

// Classes by equity, highest first; classes of equal equity in class order.
HandRanking RankByEquity(const std::vector<ClassEquity>& equities);

// The classes from the top that hold `percent` (0..100) of the 22,100 hands, taken whole: a class
// that straddles the cut is in when at least half of its hands lie within it, so the count is
// the class boundary nearest to the cut (on a tie, the larger).
HandRange TopPercent(const HandRanking& ranking, double percent);

} // namespace varnix

// The figures worked out from the totals, for every screen and report that shows them: the
// live panels, the report pages and varnix-batch's reports. Percentages and odds are 0 when
// their count or divisor is 0.
#pragma once

#include <cstdint>

namespace varnix {

// a as a percentage of b: of the deals, of a player's deals, of the hands of a category; 0
// when either count is 0.
double PercentOf(std::int64_t a, std::int64_t b);

// The odds against an event that happened a times in b chances, as x to 1: (b - a) / a; 0
// when either count is 0 and when the event happened every time.
double OddsAgainst(std::int64_t a, std::int64_t b);

// A player's win percentage: his wins of the deals that he won or lost; 0 when he won or lost
// none or fewer than two players take part.
double WinPercentage(std::int64_t wins, std::int64_t losses, int players);

// A player's odds against winning, as x to 1: his losses per win; 0 before any deal and
// without a win.
double OddsAgainstWinning(std::int64_t wins, std::int64_t losses, std::int64_t deals);

// The standard error, in percentage points, of a win percentage of `wins` in `deals`; 0 for
// no deals.
double WinPercentError(std::int64_t wins, std::int64_t deals);

} // namespace varnix

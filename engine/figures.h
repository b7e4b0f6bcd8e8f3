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
// no deals. The same serves any share of deals counted as happened or not: the ties.
double WinPercentError(std::int64_t wins, std::int64_t deals);

// The standard error, in percentage points, of an equity over `deals` deals, from the spread of
// the pot shares over `spreadDeals` of them: `shares` and `squares` are their sums and the
// sums of their squares over those deals, in 1/PotUnits and 1/PotUnits^2 of a pot. The spread is
// that of the deals (the mean of the squares less the square of the mean), so that with no pot
// split the error is that of the win percentage. 0 for no deals; NaN when deals have no known
// spread (the deals of a results file, which keeps no squares).
double EquityPercentError(std::int64_t shares, std::int64_t squares, std::int64_t spreadDeals,
                          std::int64_t deals);

// The 95 % interval of a share in per cent, from Low to High.
struct PercentInterval {
    double Low;
    double High;
};

// The score interval (Wilson's) of a share of `percent` with standard error `error` (points)
// over `deals` deals: that of a proportion over as many deals as give this error, p (1 - p) /
// error^2, so that for a win percentage it is the interval of its deals, and it stays within 0
// to 100 where the share is at or near either end. An error of 0 on a share between the ends is
// certain (exact figures): the interval is the share itself. NaN for both ends over no deals
// or with an error that is not known.
PercentInterval ShareInterval(double percent, double error, std::int64_t deals);

} // namespace varnix

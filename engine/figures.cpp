#include "engine/figures.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/tally.h"

namespace varnix {

double PercentOf(std::int64_t a, std::int64_t b) {
    if (a == 0 || b == 0) return 0;
    return static_cast<double>(a) / static_cast<double>(b) * 100;
}

// Computed as (b - a) / a in one division rather than q / p from the probability, so that
// the figure is the nearest double to the true odds and the "wider than the field" tests of
// the report page (greater than 99.99, greater than 99999.99) are decided on the exact value.
double OddsAgainst(std::int64_t a, std::int64_t b) {
    if (a == 0 || b == 0 || a == b) return 0;
    return static_cast<double>(b - a) / static_cast<double>(a);
}

double WinPercentage(std::int64_t wins, std::int64_t losses, int players) {
    const std::int64_t decided = wins + losses;
    if (decided < 1 || players < 2) return 0;
    return PercentOf(wins, decided);
}

double OddsAgainstWinning(std::int64_t wins, std::int64_t losses, std::int64_t deals) {
    if (deals < 1 || wins < 1) return 0;
    return static_cast<double>(losses) / static_cast<double>(wins);
}

double WinPercentError(std::int64_t wins, std::int64_t deals) {
    if (deals <= 0) return 0;
    const double p = static_cast<double>(wins) / static_cast<double>(deals);
    return 100 * std::sqrt(p * (1 - p) / static_cast<double>(deals));
}

double EquityPercentError(std::int64_t shares, std::int64_t squares, std::int64_t spreadDeals,
                          std::int64_t deals) {
    if (deals <= 0) return 0;
    if (spreadDeals <= 0) return std::numeric_limits<double>::quiet_NaN();
    const double n = static_cast<double>(spreadDeals);
    const double mean = static_cast<double>(shares) / PotUnits / n;
    const double meanSquare = static_cast<double>(squares) / SquaredPotUnits / n;
    const double spread = std::max(0.0, meanSquare - mean * mean);
    return 100 * std::sqrt(spread / static_cast<double>(deals));
}

PercentInterval ShareInterval(double percent, double error, std::int64_t deals) {
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    if (deals <= 0 || !std::isfinite(error) || !std::isfinite(percent)) return {NaN, NaN};
    const double p = std::clamp(percent / 100, 0.0, 1.0);
    const double se = error / 100;
    const double variance = p * (1 - p);
    // The deals of a proportion with this error; a share at either end, which has no spread,
    // is known only as far as its deals tell.
    double n = static_cast<double>(deals);
    if (variance > 0) {
        if (se <= 0) return {percent, percent};
        n = variance / (se * se);
    }
    constexpr double Z = 1.959963984540054; // the normal quantile of 97.5 %
    const double z2 = Z * Z / n;
    const double centre = (p + z2 / 2) / (1 + z2);
    const double half = Z / (1 + z2) * std::sqrt(variance / n + z2 / (4 * n));
    // The interval holds the share, which rounding could leave just outside at either end.
    return {100 * std::clamp(centre - half, 0.0, p), 100 * std::clamp(centre + half, p, 1.0)};
}

} // namespace varnix

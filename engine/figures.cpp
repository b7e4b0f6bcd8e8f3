#include "engine/figures.h"

#include <cmath>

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

} // namespace varnix

#include "reports/report_figures.h"

namespace varnix {

double PercentOf(std::int32_t a, std::int32_t b) {
    if (a == 0 || b == 0) return 0;
    return static_cast<double>(a) / b * 100;
}

// Computed as (b - a) / a in one division rather than q / p from the probability, so that
// the figure is the nearest double to the true odds and the "wider than the field" tests of
// the page (greater than 99.99, greater than 99999.99) are decided on the exact value.
double OddsAgainst(std::int32_t a, std::int32_t b) {
    if (a == 0 || b == 0 || a == b) return 0;
    return static_cast<double>(std::int64_t{b} - a) / a;
}

} // namespace varnix

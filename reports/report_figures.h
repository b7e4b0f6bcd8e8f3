// The two formulas behind every derived figure of the reports.
#pragma once

#include <cstdint>

namespace varnix {

// a as a percentage of b; 0 when either count is 0.
double PercentOf(std::int32_t a, std::int32_t b);

// The odds against an event that happened a times in b chances, as x to 1: (b - a) / a;
// 0 when either count is 0 and when the event happened every time.
double OddsAgainst(std::int32_t a, std::int32_t b);

} // namespace varnix

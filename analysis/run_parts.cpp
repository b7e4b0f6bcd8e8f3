#include "analysis/run_parts.h"

namespace varnix {

RunPlan SampledPartPlan(int threads, std::int64_t deals, std::int64_t blockDeals, RunPart part) {
    return {threads, deals, blockDeals, part.Part - 1, part.Parts};
}

PositionRange ExactPartRange(std::int64_t positions, RunPart part) {
    const std::int64_t first = positions * (part.Part - 1) / part.Parts;
    return {first, positions * part.Part / part.Parts - first};
}

std::int64_t SampledPartDeals(std::int64_t deals, std::int64_t blockDeals, RunPart part) {
    return PlannedDeals(SampledPartPlan(1, deals, blockDeals, part));
}

} // namespace varnix

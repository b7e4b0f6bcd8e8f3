#include "batch/run_parts.h"

namespace varnix::batch {

RunPlan SampledPartPlan(int threads, std::int64_t deals, std::int64_t blockDeals, RunPart part) {
    return {threads, deals, blockDeals, part.Part - 1, part.Parts};
}

DealRange ExactPartRange(std::int64_t deals, RunPart part) {
    const std::int64_t first = deals * (part.Part - 1) / part.Parts;
    return {first, deals * part.Part / part.Parts - first};
}

std::int64_t PartDeals(bool exact, std::int64_t deals, std::int64_t blockDeals, RunPart part) {
    if (exact) return ExactPartRange(deals, part).Count;
    return PlannedDeals(SampledPartPlan(1, deals, blockDeals, part));
}

} // namespace varnix::batch

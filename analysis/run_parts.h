// A run cut into parts that are played apart, on other machines or at other times, and added
// up afterwards (--shard K/N, --merge). Part K of N of a sampled run plays blocks K - 1,
// K - 1 + N, K - 1 + 2N, ... of the run's blocks (numbered from 0); part K of an exact run
// plays the K-th of N equal stretches of the positions of its enumeration. Either way the parts
// together play every deal of the whole run once, and their totals add up to the whole run's.
#pragma once

#include <cstdint>

#include "analysis/exact_enumeration.h"
#include "engine/parallel_run.h"

namespace varnix {

// Part K of N, numbered from 1 as Slurm's --array=1-N and `seq N` number them.
struct RunPart {
    int Part = 1;
    int Parts = 1;
    friend bool operator==(const RunPart&, const RunPart&) = default;
};

constexpr int MaxParts = 10000;

// The blocks of part `part` of a sampled run of `deals` deals in blocks of `blockDeals`.
RunPlan SampledPartPlan(int threads, std::int64_t deals, std::int64_t blockDeals, RunPart part);

// Part `part` of an exact run whose enumeration has `positions` positions: positions
// (K - 1) * positions / N up to K * positions / N. The deals that it plays are those that
// these positions hold (ExactEnumeration::DealsIn).
PositionRange ExactPartRange(std::int64_t positions, RunPart part);

// The deals that the part of a sampled run plays.
std::int64_t SampledPartDeals(std::int64_t deals, std::int64_t blockDeals, RunPart part);

} // namespace varnix

// What varnix-batch reads once however many command lines it plays (each line of --spots is
// one): the hand ranking, loaded when a range or a listing first needs it.
#pragma once

#include <memory>
#include <optional>

#include "analysis/outcome.h"
#include "engine/hand_ranking.h"

namespace varnix::batch {

class BatchSession {
public:
    // The hand ranking (LoadHandRanking), loaded at the first call and given again after; or
    // why it cannot be.
    const Outcome<std::shared_ptr<const HandRanking>>& Ranking();

private:
    std::optional<Outcome<std::shared_ptr<const HandRanking>>> Loaded;
};

} // namespace varnix::batch

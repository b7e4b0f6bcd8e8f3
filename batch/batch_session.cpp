#include "batch/batch_session.h"

#include "analysis/hand_ranking_file.h"

namespace varnix::batch {

const Outcome<std::shared_ptr<const HandRanking>>& BatchSession::Ranking() {
    if (!Loaded) {
        auto loaded = LoadHandRanking();
        Loaded = loaded ? Given(std::make_shared<const HandRanking>(std::move(*loaded)))
                        : Outcome<std::shared_ptr<const HandRanking>>::Refused(loaded.Reason);
    }
    return *Loaded;
}

} // namespace varnix::batch

#include "batch/results_files.h"

#include "analysis/quoted.h"
#include "batch/io_reason.h"
#include "results/results_file.h"

namespace varnix::batch {
namespace {

Refusal ReasonOf(const ResultsFileStatus& status, const std::string& path) {
    return {status.Refused ? "not a results file that Varnix can load"
                           : FileReason(status.IoCode, path)};
}

} // namespace

Outcome<ResultsState> LoadResultsFile(const std::string& path) {
    ResultsState state{};
    if (const ResultsFileStatus status = ReadResultsFile(path, PathForm::Linux, state); !status) {
        return ReasonOf(status, path);
    }
    return Given(state);
}

Outcome<void> HoldForSave(const std::string& path, platform::ReplaceLock& lock) {
    const platform::LockAttempt attempt = platform::LockForReplace(path, lock);
    if (!attempt.Busy) return {};
    const std::string holder = attempt.Holder != 0 ? "process " + std::to_string(attempt.Holder)
                                                   : std::string("another process");
    return Refusal{"cannot save " + Quoted(path, '\'') + ": " + holder +
                   " holds it for a save of its own, and one of the two would lose the other's "
                   "deals; nothing was done: try again once it has ended"};
}

Outcome<void> SaveResultsFile(const std::string& path, const ResultsState& state) {
    if (const ResultsFileStatus status = WriteResultsFile(path, PathForm::Linux, state); !status) {
        return ReasonOf(status, path);
    }
    return {};
}

} // namespace varnix::batch

#include "batch/results_files.h"

#include "batch/io_reason.h"
#include "results/results_file.h"

namespace varnix::batch {
namespace {

std::string ReasonOf(const ResultsFileStatus& status) {
    return status.Refused ? "not a results file that Varnix can load" : IoReason(status.IoCode);
}

} // namespace

std::string LoadResultsFile(const std::string& path, ResultsState& state) {
    return ReasonOf(ReadResultsFile(path, PathForm::Linux, state));
}

std::string SaveResultsFile(const std::string& path, const ResultsState& state) {
    return ReasonOf(WriteResultsFile(path, PathForm::Linux, state));
}

} // namespace varnix::batch

#include "batch/results_files.h"

#include "results/results_file.h"

namespace varnix::batch {

std::string LoadResultsFile(const std::string& path) {
    return std::string(ResultsFileProblem(ReadResultsFile(path, PathForm::Linux)));
}

std::string SaveResultsFile(const std::string& path) {
    return std::string(ResultsFileProblem(WriteResultsFile(path, PathForm::Linux)));
}

} // namespace varnix::batch

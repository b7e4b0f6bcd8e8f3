#include "batch/results_files.h"

#include "batch/io_reason.h"
#include "platform/dos_file.h"
#include "results/results_record.h"

namespace varnix::batch {

std::string LoadResultsFile(const std::string& path) {
    platform::DosFile file;
    if (!platform::OpenLinuxFile(file, path)) return TakeIoReason();
    ResultsRecord record;
    const bool read = platform::ReadDosFile(file, record.data(), record.size());
    std::string reason = TakeIoReason();
    platform::CloseDosFile(file);
    const std::string closeReason = TakeIoReason();
    if (!read) return reason;
    if (!closeReason.empty()) return closeReason;
    const auto state = DecodeResultsRecord(record);
    if (!state) return "not a results file that Varnix can load";
    SetLiveResultsState(*state);
    return "";
}

std::string SaveResultsFile(const std::string& path) {
    const ResultsRecord record = EncodeResultsRecord(LiveResultsState());
    platform::ReplaceLinuxFile(path, record);
    return TakeIoReason();
}

} // namespace varnix::batch

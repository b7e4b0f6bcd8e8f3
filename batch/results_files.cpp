#include "batch/results_files.h"

#include "platform/dos_file.h"
#include "platform/dos_io.h"
#include "results/results_record.h"

namespace varnix::batch {
namespace {

// The pending result of the last file operation as a reason; "" when it succeeded.
std::string TakeReason() {
    switch (platform::TakeIoResult()) {
    case platform::IoOk: return "";
    case platform::IoFileNotFound: return "file not found";
    case platform::IoPathNotFound: return "directory not found";
    case platform::IoTooManyOpenFiles: return "too many open files";
    case platform::IoAccessDenied: return "access denied";
    case platform::IoReadPastEnd: return "shorter than a results file";
    case platform::IoDiskFull: return "disk full or write failed";
    default: return "the file system refused it";
    }
}

} // namespace

std::string LoadResultsFile(const std::string& path) {
    platform::DosFile file;
    if (!platform::OpenLinuxFile(file, path)) return TakeReason();
    ResultsRecord record;
    const bool read = platform::ReadDosFile(file, record.data(), record.size());
    std::string reason = TakeReason();
    platform::CloseDosFile(file);
    const std::string closeReason = TakeReason();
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
    return TakeReason();
}

} // namespace varnix::batch

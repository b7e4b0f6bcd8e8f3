#include "results/results_file.h"

#include "platform/dos_file.h"
#include "results/results_record.h"

namespace varnix {
namespace {

// The step's pending result code, taken, so that none is left for a later check.
ResultsFileStatus Taken() {
    return {platform::TakeIoResult(), false};
}

bool Open(platform::DosFile& file, const std::string& name, PathForm form) {
    return form == PathForm::Dos ? platform::OpenDosFile(file, name)
                                 : platform::OpenLinuxFile(file, name);
}

bool Replace(const std::string& name, const ResultsRecord& record, PathForm form) {
    return form == PathForm::Dos ? platform::ReplaceDosFile(name, record)
                                 : platform::ReplaceLinuxFile(name, record);
}

} // namespace

ResultsFileStatus WriteResultsFile(const std::string& name, PathForm form) {
    return WriteResultsFile(name, form, LiveResultsState());
}

ResultsFileStatus WriteResultsFile(const std::string& name, PathForm form,
                                   const ResultsState& state) {
    Replace(name, EncodeResultsRecord(state), form);
    return Taken();
}

ResultsFileStatus ReadResultsFile(const std::string& name, PathForm form) {
    ResultsState state;
    const ResultsFileStatus status = ReadResultsFile(name, form, state);
    if (status) SetLiveResultsState(state);
    return status;
}

ResultsFileStatus ReadResultsFile(const std::string& name, PathForm form, ResultsState& state) {
    platform::DosFile file;
    Open(file, name, form);
    if (const ResultsFileStatus opened = Taken(); !opened) return opened;
    ResultsRecord record;
    platform::ReadDosFile(file, record.data(), record.size());
    const ResultsFileStatus read = Taken();
    platform::CloseDosFile(file);
    const ResultsFileStatus closed = Taken();
    if (!read) return read;
    if (!closed) return closed;
    const auto decoded = DecodeResultsRecord(record);
    if (!decoded) return {platform::IoOk, true};
    state = *decoded;
    return {};
}

bool FileExists(const std::string& name) {
    platform::DosFile file;
    const bool opened = platform::OpenDosFile(file, name);
    if (opened) platform::CloseDosFile(file);
    // A failed open is an ordinary answer here, so its code is discarded.
    platform::TakeIoResult();
    return opened;
}

} // namespace varnix

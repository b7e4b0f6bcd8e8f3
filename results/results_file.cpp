#include "results/results_file.h"

#include "platform/dos_file.h"
#include "platform/dos_io.h"
#include "results/results_record.h"

namespace varnix {
namespace {

// Each step's result code is checked here, so none is left pending for a later check.
bool Checked(bool ok) {
    platform::TakeIoResult();
    return ok;
}

} // namespace

bool WriteResultsFile(const std::string& name) {
    ResultsRecord record = EncodeResultsRecord(LiveResultsState());
    return Checked(platform::ReplaceDosFile(name, record));
}

bool ReadResultsFile(const std::string& name) {
    platform::DosFile file;
    if (!Checked(platform::OpenDosFile(file, name))) return false;
    ResultsRecord record;
    bool read = Checked(platform::ReadDosFile(file, record.data(), record.size()));
    if (!Checked(platform::CloseDosFile(file)) || !read) return false;
    auto state = DecodeResultsRecord(record);
    if (!state) return false;
    SetLiveResultsState(*state);
    return true;
}

bool FileExists(const std::string& name) {
    platform::DosFile file;
    bool opened = Checked(platform::OpenDosFile(file, name));
    if (opened) Checked(platform::CloseDosFile(file));
    return opened;
}

} // namespace varnix

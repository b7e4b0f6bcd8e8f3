#include "dialogues/path_completion.h"

#include "dialogues/message_box.h"
#include "platform/dos_io.h"
#include "platform/dos_path.h"

namespace varnix {
namespace {

// "/" separates directories in the DOS view as well as "\".
bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

// The DOS drive number of a drive letter (A = 1); a character that is no letter names no
// drive.
int DriveNumber(char letter) {
    letter = platform::UpperCase(std::string_view(&letter, 1))[0];
    return letter >= 'A' && letter <= 'Z' ? letter - 'A' + 1 : 255;
}

void CutToPathMax(std::string& name) {
    if (name.size() > platform::DosPathMax) name.resize(platform::DosPathMax);
}

} // namespace

bool ReadStartDirectory() {
    auto directory = platform::DosCurrentDirectory(platform::CurrentDrive);
    platform::TakeIoResult();
    StartDirectory = directory ? *directory : std::string();
    CutToPathMax(StartDirectory);
    return !StartDirectory.empty();
}

void CompletePath(std::string& name) {
    TrimBoth(name);
    if (name.empty() || StartDirectory.empty()) return;
    if (name.size() == 1 || name[1] != ':') name.insert(0, StartDirectory.substr(0, 2));
    CutToPathMax(name);
    if (name.size() < 3 || IsSeparator(name[2])) return;

    auto directory = platform::DosCurrentDirectory(DriveNumber(name[0]));
    if (!CheckIoResult(IoReport::Shown) || !directory) {
        name.clear();
        return;
    }
    std::string inserted = directory->substr(2);
    if (inserted.empty() || inserted.back() != '\\') inserted += '\\';
    name.insert(2, inserted);
    CutToPathMax(name);
}

} // namespace varnix

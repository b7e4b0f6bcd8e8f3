// Any text as the names and masks of the DOS view, in a small tree of the scratch directory
// (names that differ only in case, a hidden file, a name longer than 8.3, links that lead
// somewhere and nowhere, a named pipe): completing a name into a full path, a file name with
// its extension, a DOS path turned into a Linux path, a name matched against a wildcard
// pattern and a directory searched with a mask. The lookups only read directories.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "dialogues/file_name_entry.h"
#include "dialogues/message_box.h"
#include "dialogues/path_completion.h"
#include "fuzz/fuzz_support.h"
#include "platform/dos_io.h"
#include "platform/dos_path.h"
#include "platform/dos_search.h"

namespace varnix::fuzz {
namespace {

// Longer than the 66 characters a completed name may have, so that inputs can go past that limit.
constexpr std::size_t TextMax = 90;

void MakeTree() {
    // Parents stand before their children, because mkdir makes one level at a time.
    const char* dirs[] = {"CUR", "CUR/Runs", "CUR/RUNS2", "CUR/Work", "CUR/WORK", "CUR/RUNS2/DEEP"};
    for (const char* dir : dirs) Require(mkdir(dir, 0755) == 0, "the tree can be made");
    const char* files[] = {"CUR/OMAHA.PKR",       "CUR/omaha.pkr",   "CUR/A.PKR",
                           "CUR/NOTES",           "CUR/README.TXT",  "CUR/.hidden",
                           "CUR/long-name.text",  "CUR/RUNS2/X.PKR", "CUR/Work/B.PKR",
                           "CUR/RUNS2/DEEP/C.PKR"};
    for (const char* file : files) {
        std::ofstream out(file);
        out << file;
        Require(out.good(), "the tree can be made");
    }
    // A link's target is looked up from the link's own directory, so OMAHA.PKR means the file in
    // CUR. Nothing is called NOWHERE, and symlink does not mind.
    Require(symlink("OMAHA.PKR", "CUR/LINK.PKR") == 0 && symlink("NOWHERE", "CUR/GONE.PKR") == 0 &&
                mkfifo("CUR/PIPE.PKR", 0644) == 0,
            "the tree can be made");
}

// The directory of the tree that the DOS view works in.
void EnterWorkingDirectory() {
    // CUR is a relative name, so the scratch directory has to be the current one when this is
    // called.
    Require(chdir("CUR") == 0, "the working directory of the tree can be entered");
}

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

std::string Trimmed(std::string text) {
    TrimBoth(text);
    return text;
}

// Completes Name, answering the error message that a drive without a directory brings.
void Complete(platform::HeadlessTerminal& terminal, std::string& name) {
    // The key has to be queued before the call, as nobody is there to press one during it.
    // Clearing the script on both sides keeps an old key from answering this message, and an
    // unused one from answering a later one.
    terminal.Script.clear();
    terminal.PushKey({' ', 0});
    CompletePath(name);
    terminal.Script.clear();
    Require(platform::PendingIoResult == platform::IoOk, "completion leaves no code pending");
}

// A completed name is empty, a bare drive, or a drive and a path from its root; completing
// it again changes nothing.
void CheckCompleted(platform::HeadlessTerminal& terminal, const std::string& name) {
    Require(name.size() <= platform::DosPathMax, "a completed name has at most 66 characters");
    // Without a start directory only the length is checked; the drive and root rules below are not
    // asked for.
    if (name.empty() || StartDirectory.empty()) return;
    Require(name.size() >= 2 && name[1] == ':', "a completed name starts with its drive");
    // The size test comes first, so a bare drive such as C: passes without its third character
    // being looked at.
    Require(name.size() == 2 || IsSeparator(name[2]), "a completed name goes from the root");
    std::string again = name;
    Complete(terminal, again);
    // The second pass may still take off what TrimBoth removes at the ends, so the result is
    // compared with the trimmed name.
    Require(again == Trimmed(name), "completing a completed name changes nothing");
}

// Both ways of completing start from the same raw text, each on its own copy, since they change
// the name in place.
void CheckCompletion(platform::HeadlessTerminal& terminal, const std::string& text) {
    std::string name = text;
    Complete(terminal, name);
    CheckCompleted(terminal, name);

    std::string fileName = text;
    // Complete has left the script empty, so this is the one key waiting.
    terminal.PushKey({' ', 0});
    CompleteFileName(fileName, ".PKR");
    terminal.Script.clear();
    // Looks for the letters a to z alone; bytes outside ASCII may stay as they are.
    Require(
        std::none_of(fileName.begin(), fileName.end(), [](char c) { return c >= 'a' && c <= 'z'; }),
        "a completed file name is in upper case");
    // A finished file name must also pass as a path, so it goes through CompletePath once more and
    // has to come back unchanged.
    CheckCompleted(terminal, fileName);
}

void CheckLinuxPath(const std::string& dosPath) {
    const auto path = platform::LinuxPathOf(dosPath);
    const int drive = platform::DriveOfPath(dosPath);
    // The equality checks both directions: a path on another drive must give no Linux form, and
    // one on the current drive or C: must give one.
    Require(path.has_value() == (drive == platform::CurrentDrive || drive == platform::DriveC),
            "a path has a Linux form exactly when it is on drive C:");
    Require(!path || (!path->empty() && path->find('\\') == std::string::npos),
            "a Linux path is not empty and has no backslash");
    Require(platform::PendingIoResult == platform::IoOk, "a path lookup leaves no code pending");
}

std::string LowerCase(std::string text) {
    for (char& c : text) {
        // Compares plain ASCII ranges, so the result depends on no locale and bytes above 127 pass
        // through unchanged.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

void CheckMatching(const std::string& pattern, const std::string& name) {
    const bool matches = platform::MatchesDosPattern(pattern, name);
    // Pattern and name are changed to opposite cases, once each way, so a matcher that folds just
    // one of the two would be caught.
    Require(matches == platform::MatchesDosPattern(LowerCase(pattern), platform::UpperCase(name)) &&
                matches ==
                    platform::MatchesDosPattern(platform::UpperCase(pattern), LowerCase(name)),
            "matching ignores case");
    // The rules above hold for any bytes; those below need a proper DOS name, so other names stop
    // here.
    if (!platform::IsDosFileName(name)) return;
    // The question marks have to match shorter names too, such as A.PKR, and "*.*" also names
    // without a dot.
    Require(platform::MatchesDosPattern(name, name) && platform::MatchesDosPattern("*.*", name) &&
                platform::MatchesDosPattern("????????.???", name),
            "a DOS name matches itself and every wildcard");
    Require(platform::MatchesDosPattern("*", name) == (name.find('.') == std::string::npos),
            "\"*\" alone finds the names without an extension");
}

void CheckSearch(const std::string& mask) {
    std::vector<platform::DosDirEntry> found;
    const int code = platform::SearchDirectory(mask, found);
    Require(platform::PendingIoResult == platform::IoOk, "a search leaves no code pending");
    // An empty list must come with an error code, and a list with entries must not.
    Require((code == platform::IoOk) == !found.empty(), "a search succeeds when it lists entries");
    // Cuts after the last separator or drive colon, so that C:RUNS2\*.PKR and C:*.PKR both leave
    // *.PKR, the part that entries are matched against.
    const std::size_t cut = mask.find_last_of("\\/:");
    const std::string pattern = cut == std::string::npos ? mask : mask.substr(cut + 1);
    std::set<std::string> names;
    for (const platform::DosDirEntry& entry : found) {
        // insert reports false for a name already there. OMAHA.PKR and omaha.pkr become the same
        // name in upper case, so the tree puts this to the test.
        Require(names.insert(entry.Name).second, "a search lists a name once");
        Require(entry.Name == platform::UpperCase(entry.Name), "names are listed in upper case");
        Require(platform::MatchesDosPattern(pattern, entry.Name),
                "a listed entry matches the mask");
        // The two dot entries are held to the checks above but not to the 8.3 form or the size.
        if (entry.Name == "." || entry.Name == "..") continue;
        Require(platform::IsDosFileName(entry.Name), "a listed entry has an 8.3 name");
        Require(entry.Directory || entry.Size >= 0, "a listed file has a size");
    }
    Require(std::is_sorted(found.begin(), found.end(),
                           [](const platform::DosDirEntry& a, const platform::DosDirEntry& b) {
                               const bool dotsA = a.Name[0] == '.', dotsB = b.Name[0] == '.';
                               // When one name starts with a dot and the other does not, the dot
                               // goes first; otherwise the names are compared byte by byte, which
                               // also puts "." before "..".
                               return dotsA != dotsB ? dotsA : a.Name < b.Name;
                           }),
            "entries come in DOS order, \".\" and \"..\" first");
}

} // namespace
} // namespace varnix::fuzz

// libFuzzer calls this once before the first input. One tree serves the whole run because the
// lookups leave it as it is, and the start directory is read last, with CUR already current.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const varnix::fuzz::InScratchDirectory scratch;
    varnix::fuzz::MakeTree();
    varnix::fuzz::EnterWorkingDirectory();
    varnix::ReadStartDirectory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace varnix;
    FuzzedDataProvider input(data, size);
    const fuzz::InScratchDirectory scratch;
    // Follows the scratch object, since each input enters CUR anew from the scratch directory.
    fuzz::EnterWorkingDirectory();
    platform::HeadlessTerminal& terminal = fuzz::FreshHeadlessConsole();
    // The provider ends a string at a backslash followed by another character and reads a doubled
    // one as a single backslash, so seeds with DOS paths need theirs doubled. Once the data runs
    // out, the remaining strings are empty.
    const std::string name = input.ConsumeRandomLengthString(fuzz::TextMax);
    const std::string pattern = input.ConsumeRandomLengthString(fuzz::TextMax);
    const std::string mask = input.ConsumeRandomLengthString(fuzz::TextMax);
    fuzz::CheckCompletion(terminal, name);
    fuzz::CheckLinuxPath(name);
    fuzz::CheckMatching(pattern, name);
    fuzz::CheckSearch(mask);
    return 0;
}

/*
 * DosCurrentDirectory turns the working directory into a DOS form, and LinuxPathOf walks a DOS
 * path down to real entries. Both split their text with SplitPath and look up name after name with
 * FindEntryName, so a DOS form is given out only if that same lookup leads back to the directory.
 * Nothing is cached: each call reads the file system as it stands. Of these functions only
 * DosCurrentDirectory sets the pending result code.
 */
#include "platform/dos_path.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/dos_io.h"
#include "platform/linux_path.h"

namespace varnix::platform {
namespace {

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

// Empty parts are dropped, so leading, doubled and trailing separators leave no trace: "\A\\B\"
// gives A and B. The parts are views into `path` and are valid only as long as its text.
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || IsSeparator(path[i])) {
            if (i > start) parts.push_back(path.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

std::optional<std::string> WorkingDirectory() {
    std::vector<char> buffer(256);
    // ERANGE means that the buffer is too short, so it doubles from 256 until the path fits; any
    // other error ends the search.
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) return std::nullopt;
        buffer.resize(buffer.size() * 2);
    }
    return std::string(buffer.data());
}

// The DOS form of an absolute Linux directory, when every name in it can be written as a
// DOS name and the DOS form leads back to the same directory.
std::optional<std::string> DosFormOf(const std::string& linuxDir) {
    std::string form = "C:";
    std::string walked = "/";
    auto parts = SplitPath(linuxDir);
    if (parts.empty()) form += "\\";
    for (auto part : parts) {
        for (char c : part) {
            if (c != '.' && !IsDosNameChar(c)) return std::nullopt;
        }
        std::string upper = UpperCase(part);
        auto back = FindEntryName(walked, upper);
        // With both "WORK" and "work" on the disk, a working directory of "work" has no DOS form,
        // since C:\WORK would open the other one.
        if (!back || *back != part) return std::nullopt;
        walked = JoinPath(walked, part);
        form += "\\" + upper;
        if (form.size() > DosPathMax) return std::nullopt;
    }
    return form;
}

} // namespace

bool IsDosNameChar(char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    // strchr also finds the terminating zero of its list, so '\0' is ruled out first.
    return c != '\0' && std::strchr("!#$%&'()-@^_`{}~", c) != nullptr;
}

std::string UpperCase(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return upper;
}

int DriveOfPath(std::string_view dosPath) {
    if (dosPath.size() < 2 || dosPath[1] != ':') return CurrentDrive;
    char letter = UpperCase(dosPath.substr(0, 1))[0];
    if (letter < 'A' || letter > 'Z') return CurrentDrive;
    return letter - 'A' + 1;
}

std::optional<std::string> DosCurrentDirectory(int drive) {
    if (drive != CurrentDrive && drive != DriveC) {
        SetIoResult(IoInvalidDrive);
        return std::nullopt;
    }
    auto cwd = WorkingDirectory();
    auto form = cwd ? DosFormOf(*cwd) : std::nullopt;
    SetIoResult(form ? IoOk : IoPathNotFound);
    return form;
}

std::optional<std::string> FindEntryName(const std::string& dir, std::string_view name) {
    if (name == "." || name == "..") return std::string(name);
    std::string base = dir.empty() ? "." : dir;
    struct stat info;
    // lstat does not follow links, so a symbolic link whose target is gone still counts as an
    // existing name.
    if (lstat(JoinPath(base, name).c_str(), &info) == 0) return std::string(name);
    DIR* listing = opendir(base.c_str());
    if (listing == nullptr) return std::nullopt;
    std::string wanted(name);
    std::optional<std::string> best;
    while (dirent* entry = readdir(listing)) {
        if (strcasecmp(entry->d_name, wanted.c_str()) != 0) continue;
        // readdir has no fixed order; keeping the smallest name makes the choice stable. For
        // "README", "Readme" wins over "readme".
        if (!best || entry->d_name < *best) best = entry->d_name;
    }
    closedir(listing);
    return best;
}

std::optional<std::string> LinuxPathOf(std::string_view dosPath) {
    int drive = DriveOfPath(dosPath);
    if (drive != CurrentDrive && drive != DriveC) return std::nullopt;
    if (dosPath.size() >= 2 && dosPath[1] == ':') dosPath.remove_prefix(2);
    std::string path = !dosPath.empty() && IsSeparator(dosPath[0]) ? "/" : "";
    bool missing = false;
    for (auto part : SplitPath(dosPath)) {
        if (part == ".") continue;
        std::optional<std::string> found;
        if (!missing) found = FindEntryName(path, part);
        // After the first missing name nothing below it is looked up: with only "Work" on the
        // disk, "C:work\new\a.txt" becomes "Work/NEW/A.TXT".
        missing = !found;
        path = JoinPath(path, found ? *found : UpperCase(part));
    }
    // "C:" or "." alone leaves no parts, which means the working directory.
    return path.empty() ? "." : path;
}

} // namespace varnix::platform

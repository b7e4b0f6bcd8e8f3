/*
 * SearchDirectory splits a mask into directory and pattern, reads the directory, and keeps the
 * names that pass both ListedName and MatchesDosPattern. EntryFor then looks up size, kind and
 * time of the survivors, and the result is sorted for display. Matching compares two strings of
 * eleven characters place by place, so wildcards need no backtracking. Result codes are returned
 * to the caller here, not left pending.
 */
#include "platform/dos_search.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <ctime>
#include <optional>
#include <set>

#include "platform/dos_io.h"
#include "platform/dos_path.h"
#include "platform/linux_path.h"

namespace varnix::platform {
namespace {

constexpr std::size_t NameLength = 8;
constexpr std::size_t ExtensionLength = 3;

// The eleven-character form that DOS compares: the name padded to eight places, the
// extension to three. In a pattern "*" fills the rest of its part with "?" and anything
// after it in that part is ignored, as are characters beyond a part's length.
std::string ElevenCharacterForm(std::string_view text) {
    std::string form(NameLength + ExtensionLength, ' ');
    // Split at the dot, both of these names would come out with a blank base, so they are placed
    // whole.
    if (text == "." || text == "..") {
        form.replace(0, text.size(), text);
        return form;
    }
    auto fill = [&](std::string_view part, std::size_t at, std::size_t length) {
        for (std::size_t i = 0; i < part.size() && i < length; ++i) {
            if (part[i] == '*') {
                std::fill(form.begin() + static_cast<long>(at + i),
                          form.begin() + static_cast<long>(at + length), '?');
                return;
            }
            form[at + i] = part[i];
        }
    };
    std::size_t dot = text.find('.');
    fill(UpperCase(text.substr(0, dot)), 0, NameLength);
    if (dot != std::string_view::npos)
        fill(UpperCase(text.substr(dot + 1)), NameLength, ExtensionLength);
    return form;
}

// tm counts years from 1900 and months from 0, hence the two corrections.
DosDateTime LocalTimeOf(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

std::optional<DosDirEntry> EntryFor(const std::string& dir, const std::string& name) {
    struct stat info;
    // stat follows symbolic links: a link is listed with the size and time of its target, and one
    // that leads nowhere is left out.
    if (stat(JoinPath(dir, name).c_str(), &info) != 0) return std::nullopt;
    bool directory = S_ISDIR(info.st_mode);
    if (!directory && !S_ISREG(info.st_mode)) return std::nullopt;
    return DosDirEntry{UpperCase(name), directory ? 0 : static_cast<std::int64_t>(info.st_size),
                       directory, LocalTimeOf(info.st_mtime)};
}

bool ListedName(const std::string& name) {
    return name == "." || name == ".." || (name[0] != '.' && IsDosFileName(name));
}

// "." and ".." first, then by DOS name.
bool ListingOrder(const DosDirEntry& a, const DosDirEntry& b) {
    bool dotsA = a.Name[0] == '.', dotsB = b.Name[0] == '.';
    // Two dot names fall through to the comparison below, which puts "." before "..".
    if (dotsA != dotsB) return dotsA;
    return a.Name < b.Name;
}

} // namespace

// Splitting at the first dot leaves a second one in the extension, where IsDosNameChar refuses it:
// "A.B.C" fails, as do "A." and ".A".
bool IsDosFileName(std::string_view name) {
    std::size_t dot = name.find('.');
    std::string_view base = name.substr(0, dot);
    std::string_view extension = dot == std::string_view::npos ? "" : name.substr(dot + 1);
    if (base.empty() || base.size() > NameLength || extension.size() > ExtensionLength)
        return false;
    if (dot != std::string_view::npos && extension.empty()) return false;
    return std::all_of(base.begin(), base.end(), IsDosNameChar) &&
           std::all_of(extension.begin(), extension.end(), IsDosNameChar);
}

bool MatchesDosPattern(std::string_view pattern, std::string_view name) {
    std::string want = ElevenCharacterForm(pattern);
    std::string have = ElevenCharacterForm(name);
    for (std::size_t i = 0; i < want.size(); ++i) {
        // "?" also matches the padding, which is how "*.*" finds a name without an extension.
        if (want[i] != '?' && want[i] != have[i]) return false;
    }
    return true;
}

int SearchDirectory(std::string_view mask, std::vector<DosDirEntry>& found) {
    found.clear();
    // The separator stays with the directory part, so "C:*.TXT" searches "C:" and "\*.TXT"
    // searches the root, not the working directory. An empty pattern, as in "C:\", matches nothing
    // and ends in IoNoMoreFiles.
    std::size_t cut = mask.find_last_of("\\/:");
    std::string_view dirPart = cut == std::string_view::npos ? "" : mask.substr(0, cut + 1);
    std::string_view pattern = mask.substr(dirPart.size());
    auto dir = LinuxPathOf(dirPart);
    if (!dir) return IoInvalidDrive;
    DIR* listing = opendir(dir->c_str());
    if (listing == nullptr) return IoPathNotFound;
    std::vector<std::string> names;
    while (dirent* entry = readdir(listing)) {
        std::string name = entry->d_name;
        if (ListedName(name) && MatchesDosPattern(pattern, name)) names.push_back(name);
    }
    closedir(listing);
    // Of names that differ only in case, the one that the DOS name opens: the first in
    // byte order.
    std::sort(names.begin(), names.end());
    std::set<std::string> taken;
    for (const auto& name : names) {
        auto entry = EntryFor(*dir, name);
        // The entry is tested before its name is taken, so a name that cannot be listed, such as a
        // dead link, does not shut out another spelling of it.
        if (entry && taken.insert(entry->Name).second) found.push_back(*entry);
    }
    std::sort(found.begin(), found.end(), ListingOrder);
    return found.empty() ? IoNoMoreFiles : IoOk;
}

// Both accepted drive numbers measure the file system that holds the working directory. The blocks
// counted are those open to ordinary users; -1 stands for another drive or a failed query.
std::int64_t DiskFree(int drive) {
    if (drive != CurrentDrive && drive != DriveC) return -1;
    struct statvfs info;
    if (statvfs(".", &info) != 0) return -1;
    return static_cast<std::int64_t>(info.f_bavail) * static_cast<std::int64_t>(info.f_frsize);
}

} // namespace varnix::platform

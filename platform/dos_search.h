// The directory side of the DOS view: wildcard search over a Linux directory, the entries
// as DOS shows them, and the free space of a drive.
//
// A search lists ".", "..", subdirectories and regular files (symbolic links followed)
// whose names fit the 8.3 form and consist of DOS name characters. Other names, and names
// starting with "." (hidden on Linux), are not listed. Names are matched by the DOS rules:
// name and extension separately, "?" matches one character (or the end of a shorter
// part), "*" the rest of its part, letters whatever their case. Entries come sorted by
// name, "." and ".." first.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace varnix::platform {

// A local date and time, as a directory listing shows it.
struct DosDateTime {
    int Year;   // e.g. 1989
    int Month;  // 1..12
    int Day;    // 1..31
    int Hour;   // 0..23
    int Minute; // 0..59
    int Second; // 0..59

    friend bool operator==(const DosDateTime&, const DosDateTime&) = default;
};

struct DosDirEntry {
    std::string Name; // the DOS name in upper case: "OMAHA.PKR", "RUNS", "." or ".."
    std::int64_t Size;
    bool Directory;
    DosDateTime Time; // local modification time
};

// A name that fits 8.3 (one to eight characters, optionally a dot and one to three more)
// and holds only DOS name characters.
bool IsDosFileName(std::string_view name);

// True when the DOS name matches the DOS wildcard pattern ("*.PKR", "OMAHA.?KR").
bool MatchesDosPattern(std::string_view pattern, std::string_view name);

// The entries matching a DOS mask such as "C:\WORK\*.PKR" or "*.*", sorted. Returns 0 when
// something matched, IoNoMoreFiles when nothing did, IoPathNotFound when the directory
// cannot be read and IoInvalidDrive for a drive other than C:. Leaves no code pending.
int SearchDirectory(std::string_view mask, std::vector<DosDirEntry>& found);

// The bytes available to the user on the file system of the working directory (drive C:,
// or the current drive 0); -1 for any other drive or when the figure cannot be read.
std::int64_t DiskFree(int drive);

} // namespace varnix::platform

// The path side of the DOS view: drives, the current directory in DOS form, and DOS paths
// turned into Linux paths.
//
// Drive C: is the Linux root "/", "\" (or "/") separates directories, and the current
// directory of C: is the process's working directory. A DOS path is turned into a Linux
// path component by component: an existing entry is found whatever its case (an exact
// match wins, then the first of the others in byte order), and a name that does not exist
// is used as it stands, in upper case. Relative paths stay relative, so that the kernel
// resolves them against the working directory.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace varnix::platform {

// Drive numbers as DOS counts them: 0 the current drive, 1 A:, 2 B:, 3 C:.
constexpr int CurrentDrive = 0;
constexpr int DriveC = 3;

// The longest path the program handles, drive and directories included.
constexpr std::size_t DosPathMax = 66;

// A character that a DOS file or directory name can hold (letters, digits and
// ! # $ % & ' ( ) - @ ^ _ ` { } ~; the dot separates name and extension).
bool IsDosNameChar(char c);

// The drive number of a DOS path: its letter when it starts with "X:", else CurrentDrive.
int DriveOfPath(std::string_view dosPath);

// The current directory of a drive in DOS form ("C:\" or "C:\WORK\RUNS"); the code of
// the operation is left pending. Drives other than C: fail with IoInvalidDrive; a working
// directory with no DOS form (longer than DosPathMax, a name with other characters, or
// names that would lead to another directory) fails with IoPathNotFound.
std::optional<std::string> DosCurrentDirectory(int drive);

// The Linux path of a DOS path, or nothing when it names a drive other than C:. Leaves no
// code pending.
std::optional<std::string> LinuxPathOf(std::string_view dosPath);

// The name under which `name` exists in the Linux directory `dir` ("" is the working
// directory), found as LinuxPathOf finds it; nothing when there is no such entry.
std::optional<std::string> FindEntryName(const std::string& dir, std::string_view name);

// ASCII upper case, the case of every DOS name.
std::string UpperCase(std::string_view text);

} // namespace varnix::platform

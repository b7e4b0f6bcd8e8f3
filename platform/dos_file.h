// Files opened through DOS paths. Every operation leaves its DOS result code pending
// (platform/dos_io.h) and returns whether it succeeded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace varnix::platform {

struct DosFile {
    int Handle = -1; // -1 while the file is not open
};

// Opens an existing file for reading. A directory cannot be opened (IoAccessDenied).
bool OpenDosFile(DosFile& file, std::string_view dosName);

// OpenDosFile on a Linux path taken as it stands, for a program that names its files the
// Linux way (the batch tool).
bool OpenLinuxFile(DosFile& file, const std::string& path);

// Creates the file for writing, or truncates it when it exists.
bool CreateDosFile(DosFile& file, std::string_view dosName);

// Reads exactly `size` bytes; fewer before the end of the file is IoReadPastEnd.
bool ReadDosFile(DosFile& file, void* buffer, std::size_t size);

// Reads on to the end of the file or until `most` bytes have been read, whichever comes
// first, into `bytes` (a caller that takes files up to a size asks for one byte more, to tell
// a larger file). False when a read fails.
bool ReadDosFileUpTo(DosFile& file, std::size_t most, std::string& bytes);

bool WriteDosFile(DosFile& file, std::span<const std::uint8_t> bytes);

bool CloseDosFile(DosFile& file);

// Replaces the whole content of a file without ever leaving it half written: the bytes go
// to a new file beside it, which is flushed to the disk and renamed over the old one. A
// failure at any step removes the new file and leaves an existing file as it was. A
// read-only file is not replaced (IoAccessDenied); a replaced file keeps its permissions.
// New files left beside it by saves of processes that have gone are removed first. A
// target that exists and is no regular file (a device, a named pipe) is not replaced but
// written as it stands, with no new file and no flush.
bool ReplaceDosFile(std::string_view dosName, std::span<const std::uint8_t> bytes);

// ReplaceDosFile on a Linux path taken as it stands.
bool ReplaceLinuxFile(const std::string& path, std::span<const std::uint8_t> bytes);

// The steps of ReplaceDosFile over a regular file or none, for tests that make one of them
// fail.
enum class ReplaceStep { None, Open, Write, Flush, Rename };

// Test hook: the next ReplaceDosFile fails at this step as a real failure there would
// (IoAccessDenied at Open and Rename, IoDiskFull at Write, after half of the bytes, and at
// Flush). Used once, then cleared.
inline ReplaceStep FailNextReplaceAt = ReplaceStep::None;

} // namespace varnix::platform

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
// Linux way (the batch tool). A named pipe is read as cat reads it: the open waits until a
// writer has written or gone (or a stop signal came, InterruptRequested), where OpenDosFile
// never waits.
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

// The lock of a file that a program reads and then replaces, held from before the read to
// after the rename, so that two programs that each add to the same file cannot both read the
// old one and one of them replace what the other wrote. Advisory: only those who ask for it
// are kept apart. It is an open file description lock (fcntl F_OFD_SETLK, so that it also
// keeps two threads of one process apart, and no other descriptor of the file lets it go) on
// a lock file beside the file that a replace writes (".NAME.lock", a symbolic link followed):
// the file itself is replaced by a rename, so a lock on it would hold the old file, and it
// may not be there yet. The holder writes its process id into the lock file for whoever
// finds it locked, and removes it when it lets go; the kernel lets go of the lock of a process
// that ends in any way, so a lock file that a killed program left holds nothing.
struct LockAttempt {
    bool Busy = false; // another holds the lock
    int Holder = 0;    // its process id, 0 when the lock file does not tell it yet
};

class ReplaceLock {
public:
    ReplaceLock() = default;
    ReplaceLock(const ReplaceLock&) = delete;
    ReplaceLock& operator=(const ReplaceLock&) = delete;
    ~ReplaceLock(); // lets go

private:
    friend LockAttempt LockForReplace(const std::string& path, ReplaceLock& lock);
    int Handle = -1;
    std::string Path;
};

// Takes the lock of the file that ReplaceLinuxFile(path) would replace, into `lock`, at once
// or not at all. Where there is nothing to lock (a device, a named pipe, a descriptor of this
// process, which are written in place) or no lock file can be made (a missing or read-only
// directory, where the replace fails as well), nothing is taken and nothing refused.
LockAttempt LockForReplace(const std::string& path, ReplaceLock& lock);

// The steps of ReplaceDosFile over a regular file or none, for tests that make one of them
// fail.
enum class ReplaceStep { None, Open, Write, Flush, Rename };

// Test hook: the next ReplaceDosFile fails at this step as a real failure there would
// (IoAccessDenied at Open and Rename, IoDiskFull at Write, after half of the bytes, and at
// Flush). Used once, then cleared.
inline ReplaceStep FailNextReplaceAt = ReplaceStep::None;

} // namespace varnix::platform

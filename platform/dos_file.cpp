#include "platform/dos_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <optional>
#include <utility>

#include "platform/broken_pipe_guard.h"
#include "platform/dos_io.h"
#include "platform/dos_path.h"
#include "platform/interrupt.h"
#include "platform/linux_path.h"

namespace varnix::platform {
namespace {

bool IsDirectory(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The DOS code of a failed open, create or rename of `path` with the Linux error `err`.
int OpenErrorCode(int err, const std::string& path) {
    switch (err) {
    case ENOENT: return IsDirectory(ParentDirectory(path)) ? IoFileNotFound : IoPathNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return IoPathNotFound;
    case EMFILE:
    case ENFILE: return IoTooManyOpenFiles;
    case ENOSPC:
    case EDQUOT: return IoDiskFull;
    case EXDEV: return IoNotSameDevice;
    default: return IoAccessDenied;
    }
}

bool Fail(int code) {
    SetIoResult(code);
    return false;
}

// The Linux path of a DOS file name, or the pending code why there is none.
std::optional<std::string> FilePathOf(std::string_view dosName) {
    if (dosName.empty()) {
        SetIoResult(IoFileNotFound);
        return std::nullopt;
    }
    auto path = LinuxPathOf(dosName);
    if (!path) SetIoResult(IoInvalidDrive);
    return path;
}

bool WriteAll(int handle, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        ssize_t written = write(handle, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

// The links followed at most, as the kernel does, before a name counts as a loop.
constexpr int MostLinks = 40;

// Where the symbolic link `path` points, a relative target taken from the link's directory;
// nothing when `path` is not a link that can be read.
std::optional<std::string> LinkTarget(const std::string& path) {
    char next[4096];
    const ssize_t size = readlink(path.c_str(), next, sizeof next);
    if (size <= 0 || static_cast<std::size_t>(size) == sizeof next) return std::nullopt;
    const std::string_view target(next, static_cast<std::size_t>(size));
    return target.front() == '/' ? std::string(target) : JoinPath(ParentDirectory(path), target);
}

// A file that is written through a symbolic link is the file that the link names, followed
// link by link as the kernel does, so that a link to a file not yet made leads to the name
// to create rather than being replaced itself. A loop of links stays a link (its stat fails).
std::string ReplacedFileOf(const std::string& path) {
    std::string target = path;
    for (int link = 0; link < MostLinks; ++link) {
        std::optional<std::string> next = LinkTarget(target);
        if (!next) return target;
        target = std::move(*next);
    }
    return target;
}

unsigned TempCounter = 0;

// The temporary files of `target` are named "<prefix><process id>-<n>.tmp".
std::string TempPrefix(const std::string& target) {
    std::string prefix(1, '.');
    prefix.append(target.substr(target.find_last_of('/') + 1).substr(0, 200));
    return prefix.append(1, '.');
}

// A whole number of digits alone, as a process id or counter of a temporary name.
std::optional<long> DigitsValue(std::string_view digits) {
    long value = 0;
    const char* end = digits.data() + digits.size();
    auto [at, error] = std::from_chars(digits.data(), end, value);
    if (digits.empty() || digits.front() == '-' || error != std::errc{} || at != end)
        return std::nullopt;
    return value;
}

// The process that a temporary file of `prefix` was made by, none when `name` is no such
// file's name.
std::optional<pid_t> TempOwner(std::string_view name, std::string_view prefix) {
    constexpr std::string_view suffix = ".tmp";
    if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) ||
        !name.ends_with(suffix))
        return std::nullopt;
    name = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    const std::size_t dash = name.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    const auto owner = DigitsValue(name.substr(0, dash));
    if (!owner || *owner <= 0 || *owner > INT_MAX || !DigitsValue(name.substr(dash + 1)))
        return std::nullopt;
    return static_cast<pid_t>(*owner);
}

// Removes the temporary files of `target` that saves killed before their rename left
// behind: those whose process no longer exists. A live process's file may be a save under
// way, and this process saves one file at a time.
void RemoveStaleTemps(const std::string& target) {
    const std::string prefix = TempPrefix(target);
    DIR* listing = opendir(ParentDirectory(target).c_str());
    if (listing == nullptr) return;
    while (const dirent* entry = readdir(listing)) {
        const auto owner = TempOwner(entry->d_name, prefix);
        if (!owner || *owner == getpid() || kill(*owner, 0) == 0 || errno != ESRCH) continue;
        struct stat info;
        if (fstatat(dirfd(listing), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode))
            unlinkat(dirfd(listing), entry->d_name, 0);
    }
    closedir(listing);
}

// Creates a new hidden file beside `target`; its name goes to `tempPath`.
int CreateTempBeside(const std::string& target, std::string& tempPath) {
    std::string dir = ParentDirectory(target);
    std::string prefix = TempPrefix(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = JoinPath(dir, prefix + std::to_string(getpid()) + "-" +
                                     std::to_string(++TempCounter) + ".tmp");
        int handle = open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (handle >= 0 || errno != EEXIST) return handle;
    }
    errno = EEXIST;
    return -1;
}

// The open descriptor of this process that `path` names: /dev/fd/N, /proc/self/fd/N, or a
// chain of symbolic links that leads to one of them (/dev/stdout); -1 for any other path.
int DescriptorNamedBy(std::string path) {
    const std::string own = "/proc/" + std::to_string(getpid()) + "/fd/";
    for (int link = 0; link < MostLinks; ++link) {
        for (const std::string& dir :
             {std::string("/dev/fd/"), std::string("/proc/self/fd/"), own}) {
            if (!path.starts_with(dir)) continue;
            const auto number = DigitsValue(std::string_view(path).substr(dir.size()));
            if (number && *number <= INT_MAX && fcntl(static_cast<int>(*number), F_GETFD) != -1)
                return static_cast<int>(*number);
        }
        std::optional<std::string> next = LinkTarget(path);
        if (!next) return -1;
        path = std::move(*next);
    }
    return -1;
}

// Writes all the bytes; a pipe whose reader has gone fails the write instead of ending the
// program.
bool WriteHoldingBrokenPipe(int handle, std::span<const std::uint8_t> bytes) {
    BrokenPipeGuard guard;
    const bool written = WriteAll(handle, bytes);
    guard.broken = !written && errno == EPIPE;
    return written;
}

// A device or named pipe that stands under the target's name is written as it stands: a
// rename would put a regular file in its place. A pipe without a reader fails at once.
bool WriteInPlace(const std::string& target, std::span<const std::uint8_t> bytes) {
    int handle = open(target.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0) return Fail(OpenErrorCode(errno, target));
    fcntl(handle, F_SETFL, fcntl(handle, F_GETFL) & ~O_NONBLOCK);
    const bool written = WriteHoldingBrokenPipe(handle, bytes);
    const bool closed = close(handle) == 0 || errno == EINTR;
    if (!written || !closed) return Fail(IoDiskFull);
    SetIoResult(IoOk);
    return true;
}

// Waits until a writer of the named pipe has written or gone, as cat does, or until a stop
// signal of the batch tool came (a read then finds the pipe empty).
void AwaitWriter(int handle) {
    pollfd wanted{handle, POLLIN, 0};
    while (poll(&wanted, 1, -1) < 0 && errno == EINTR && !InterruptRequested) {
    }
}

// Opens the file for reading without waiting for the open itself, so that a named pipe
// without a writer cannot hold the program there; `awaitWriter` then waits for its writer.
bool OpenForReading(DosFile& file, const std::string& path, bool awaitWriter) {
    if (file.Handle >= 0) close(std::exchange(file.Handle, -1));
    int handle = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (handle < 0) return Fail(OpenErrorCode(errno, path));
    struct stat info;
    if (fstat(handle, &info) != 0 || S_ISDIR(info.st_mode)) {
        close(handle);
        return Fail(IoAccessDenied);
    }
    if (awaitWriter && S_ISFIFO(info.st_mode)) AwaitWriter(handle);
    fcntl(handle, F_SETFL, fcntl(handle, F_GETFL) & ~O_NONBLOCK);
    file.Handle = handle;
    SetIoResult(IoOk);
    return true;
}

// The process id that the holder of a lock wrote into its lock file; 0 when there is none yet.
int LockHolder(int handle) {
    char text[16];
    const ssize_t size = pread(handle, text, sizeof text, 0);
    const std::string_view line(text, static_cast<std::size_t>(std::max<ssize_t>(size, 0)));
    const auto holder = DigitsValue(line.substr(0, line.find('\n')));
    return holder && *holder > 0 && *holder <= INT_MAX ? static_cast<int>(*holder) : 0;
}

// Whether the open file is still the one of that name: the holder before removes the lock file
// as it lets go, and a lock taken on the removed file would hold nothing.
bool StillNamed(int handle, const std::string& name) {
    struct stat held, named;
    return fstat(handle, &held) == 0 && stat(name.c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

} // namespace

ReplaceLock::~ReplaceLock() {
    if (Handle < 0) return;
    unlink(Path.c_str());
    close(Handle);
}

LockAttempt LockForReplace(const std::string& path, ReplaceLock& lock) {
    if (lock.Handle >= 0 || DescriptorNamedBy(path) >= 0) return {};
    const std::string target = ReplacedFileOf(path);
    struct stat info;
    if (stat(target.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return {};
    const std::string name = JoinPath(ParentDirectory(target), TempPrefix(target) + "lock");
    for (int attempt = 0; attempt < 100; ++attempt) {
        const int handle =
            open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW, 0666);
        if (handle < 0) return {};
        struct flock whole {};
        whole.l_type = F_WRLCK;
        whole.l_whence = SEEK_SET;
        if (fcntl(handle, F_OFD_SETLK, &whole) != 0) {
            const bool busy = errno == EAGAIN || errno == EACCES;
            const int holder = busy ? LockHolder(handle) : 0;
            close(handle);
            return {busy, holder};
        }
        if (!StillNamed(handle, name)) {
            close(handle);
            continue;
        }
        const std::string pid = std::to_string(getpid()) + "\n";
        if (ftruncate(handle, 0) == 0) {
            [[maybe_unused]] const ssize_t written = pwrite(handle, pid.data(), pid.size(), 0);
        }
        lock.Handle = handle;
        lock.Path = name;
        return {};
    }
    return {};
}

bool OpenDosFile(DosFile& file, std::string_view dosName) {
    if (file.Handle >= 0) close(std::exchange(file.Handle, -1));
    auto path = FilePathOf(dosName);
    if (!path) return false;
    return OpenForReading(file, *path, false);
}

bool OpenLinuxFile(DosFile& file, const std::string& path) {
    return OpenForReading(file, path, true);
}

bool CreateDosFile(DosFile& file, std::string_view dosName) {
    if (file.Handle >= 0) close(std::exchange(file.Handle, -1));
    auto path = FilePathOf(dosName);
    if (!path) return false;
    int handle = open(path->c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666);
    if (handle < 0) return Fail(OpenErrorCode(errno, *path));
    file.Handle = handle;
    SetIoResult(IoOk);
    return true;
}

bool ReadDosFile(DosFile& file, void* buffer, std::size_t size) {
    if (file.Handle < 0) return Fail(IoFileNotOpen);
    auto* into = static_cast<std::uint8_t*>(buffer);
    while (size > 0) {
        ssize_t got = read(file.Handle, into, size);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return Fail(IoReadPastEnd);
        into += got;
        size -= static_cast<std::size_t>(got);
    }
    SetIoResult(IoOk);
    return true;
}

bool ReadDosFileUpTo(DosFile& file, std::size_t most, std::string& bytes) {
    bytes.clear();
    if (file.Handle < 0) return Fail(IoFileNotOpen);
    char buffer[65536];
    while (bytes.size() < most) {
        const ssize_t got = read(file.Handle, buffer, std::min(sizeof buffer, most - bytes.size()));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return Fail(IoAccessDenied);
        if (got == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    SetIoResult(IoOk);
    return true;
}

bool WriteDosFile(DosFile& file, std::span<const std::uint8_t> bytes) {
    if (file.Handle < 0) return Fail(IoFileNotOpen);
    if (!WriteAll(file.Handle, bytes)) return Fail(errno == EBADF ? IoAccessDenied : IoDiskFull);
    SetIoResult(IoOk);
    return true;
}

bool CloseDosFile(DosFile& file) {
    if (file.Handle < 0) return Fail(IoFileNotOpen);
    if (close(std::exchange(file.Handle, -1)) != 0 && errno != EINTR) return Fail(IoDiskFull);
    SetIoResult(IoOk);
    return true;
}

bool ReplaceDosFile(std::string_view dosName, std::span<const std::uint8_t> bytes) {
    auto path = FilePathOf(dosName);
    if (!path) {
        FailNextReplaceAt = ReplaceStep::None;
        return false;
    }
    return ReplaceLinuxFile(*path, bytes);
}

bool ReplaceLinuxFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    ReplaceStep fault = std::exchange(FailNextReplaceAt, ReplaceStep::None);
    // One of this process's own open files (/dev/stdout) is written where it stands, so
    // that what is written to it before and after follows in order.
    if (const int descriptor = DescriptorNamedBy(path); descriptor >= 0) {
        if (!WriteHoldingBrokenPipe(descriptor, bytes)) return Fail(IoDiskFull);
        SetIoResult(IoOk);
        return true;
    }
    std::string target = ReplacedFileOf(path);

    struct stat old;
    bool exists = stat(target.c_str(), &old) == 0;
    if (!exists && errno != ENOENT) return Fail(OpenErrorCode(errno, target));
    if (exists && S_ISDIR(old.st_mode)) return Fail(IoAccessDenied);
    if (exists && !S_ISREG(old.st_mode)) return WriteInPlace(target, bytes);
    if (exists && access(target.c_str(), W_OK) != 0) return Fail(IoAccessDenied);

    if (fault == ReplaceStep::Open) return Fail(IoAccessDenied);
    RemoveStaleTemps(target);
    std::string temp;
    int handle = CreateTempBeside(target, temp);
    if (handle < 0) return Fail(OpenErrorCode(errno, temp));
    if (exists) {
        [[maybe_unused]] int kept = fchown(handle, old.st_uid, old.st_gid);
        fchmod(handle, old.st_mode & 07777);
    }

    auto abandon = [&](int code) {
        if (handle >= 0) close(handle);
        unlink(temp.c_str());
        return Fail(code);
    };
    if (fault == ReplaceStep::Write) {
        WriteAll(handle, bytes.first(bytes.size() / 2));
        return abandon(IoDiskFull);
    }
    if (!WriteAll(handle, bytes)) return abandon(IoDiskFull);
    if (fault == ReplaceStep::Flush || fsync(handle) != 0) return abandon(IoDiskFull);
    if (close(std::exchange(handle, -1)) != 0 && errno != EINTR) return abandon(IoDiskFull);
    if (fault == ReplaceStep::Rename) return abandon(IoAccessDenied);
    if (rename(temp.c_str(), target.c_str()) != 0) return abandon(OpenErrorCode(errno, target));

    // The rename itself reaches the disk with the directory.
    int dir = open(ParentDirectory(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    SetIoResult(IoOk);
    return true;
}

} // namespace varnix::platform

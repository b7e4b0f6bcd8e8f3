/*
 * Builds and removes a scratch directory for tests and makes the files, devices and file times
 * they need in it. Open has to come first, since it sets the root that the other methods put
 * before their paths, and Close needs the directory handle that Open saved.
 */
#include "tests/support/temp_tree.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/dos_path.h"

namespace varnix::testing {

void TempTree::Open() {
    char pattern[] = "/tmp/vxXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    Root = pattern;
    // Taken before the chdir, while "." is still the old directory.
    SavedDirectory = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(SavedDirectory, 0);
    ASSERT_EQ(chdir(Root.c_str()), 0);
}

void TempTree::Close() {
    EXPECT_EQ(fchdir(SavedDirectory), 0);
    close(SavedDirectory);
    std::error_code ignored;
    // A test may have taken the rights from a directory, which would stop a user other than root
    // from emptying it. The iterator yields a directory before it descends, so the chmod comes in
    // time.
    for (auto& entry : std::filesystem::recursive_directory_iterator(Root, ignored)) {
        if (entry.is_directory(ignored)) chmod(entry.path().c_str(), 0755);
    }
    std::filesystem::remove_all(Root, ignored);
}

void TempTree::MakeFile(const std::string& path, const std::string& content) {
    std::ofstream out(Root + "/" + path, std::ios::binary);
    out << content;
    ASSERT_TRUE(out.good()) << path;
}

void TempTree::MakeDir(const std::string& path) {
    ASSERT_EQ(mkdir((Root + "/" + path).c_str(), 0755), 0) << path;
}

std::string TempTree::ReadFile(const std::string& path) const {
    std::ifstream in(Root + "/" + path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool TempTree::Exists(const std::string& path) const {
    struct stat info;
    // lstat looks at a link itself, so a dangling one exists too.
    return lstat((Root + "/" + path).c_str(), &info) == 0;
}

std::vector<std::string> TempTree::Names(const std::string& dir) const {
    std::vector<std::string> names;
    for (auto& entry : std::filesystem::directory_iterator(Root + "/" + dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool TempTree::MakeDevice(const std::string& path, const std::string& device) {
    const std::string at = Root + "/" + path;
    if (geteuid() != 0) return symlink(device.c_str(), at.c_str()) == 0;
    struct stat info;
    if (stat(device.c_str(), &info) != 0 || mknod(at.c_str(), S_IFCHR | 0666, info.st_rdev) != 0)
        return false;
    // Only opening the node shows whether it works, as mknod can succeed where devices are
    // disabled.
    const int handle = open(at.c_str(), O_WRONLY | O_CLOEXEC);
    if (handle >= 0) return close(handle) == 0;
    unlink(at.c_str()); // a file system mounted without devices
    return false;
}

void TempTree::SetLocalTime(const std::string& path, int year, int month, int day, int hour,
                            int minute, int second) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // Lets mktime work out whether summer time applies on that date.
    local.tm_isdst = -1;
    timespec times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, (Root + "/" + path).c_str(), times, 0), 0);
}

std::string TempTree::DosRoot() const {
    std::string form = "C:" + Root;
    for (char& c : form) {
        if (c == '/') c = '\\';
    }
    return platform::UpperCase(form);
}

int TempTree::RunUnprivileged(const std::function<int()>& body) {
    // mkdtemp gives the directory to its owner alone, so the other user could not enter it.
    chmod(Root.c_str(), 0777);
    pid_t child = fork();
    if (child == 0) {
        // The user id goes last: once it is given up, the process may no longer change its groups.
        if (geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
            _exit(99);
        // Only the low eight bits of the result reach the parent, so 256 arrives as 0; test
        // failures recorded in the child do not.
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace varnix::testing

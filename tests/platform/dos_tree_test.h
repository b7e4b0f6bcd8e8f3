// A temporary directory tree with the working directory inside it, for the tests of the
// DOS view and the results file. The working directory is put back afterwards.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/dos_path.h"

namespace varnix::testing {

class DosTree : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/vxXXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        Root = pattern;
        SavedDirectory = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(SavedDirectory, 0);
        ASSERT_EQ(chdir(Root.c_str()), 0);
    }

    void TearDown() override {
        EXPECT_EQ(fchdir(SavedDirectory), 0);
        close(SavedDirectory);
        std::error_code ignored;
        for (auto& entry : std::filesystem::recursive_directory_iterator(Root, ignored)) {
            if (entry.is_directory(ignored)) chmod(entry.path().c_str(), 0755);
        }
        std::filesystem::remove_all(Root, ignored);
    }

    // Paths are relative to the tree's root.
    void MakeFile(const std::string& path, const std::string& content = "") {
        std::ofstream out(Root + "/" + path, std::ios::binary);
        out << content;
        ASSERT_TRUE(out.good()) << path;
    }

    void MakeDir(const std::string& path) {
        ASSERT_EQ(mkdir((Root + "/" + path).c_str(), 0755), 0) << path;
    }

    std::string ReadFile(const std::string& path) const {
        std::ifstream in(Root + "/" + path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    bool Exists(const std::string& path) const {
        struct stat info;
        return lstat((Root + "/" + path).c_str(), &info) == 0;
    }

    // The names in a directory of the tree, hidden ones included.
    std::vector<std::string> Names(const std::string& dir = "") const {
        std::vector<std::string> names;
        for (auto& entry : std::filesystem::directory_iterator(Root + "/" + dir))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Sets the modification time of a file to a local date and time.
    void SetLocalTime(const std::string& path, int year, int month, int day, int hour, int minute,
                      int second) {
        std::tm local{};
        local.tm_year = year - 1900;
        local.tm_mon = month - 1;
        local.tm_mday = day;
        local.tm_hour = hour;
        local.tm_min = minute;
        local.tm_sec = second;
        local.tm_isdst = -1;
        timespec times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, (Root + "/" + path).c_str(), times, 0), 0);
    }

    // The tree's root in DOS form, e.g. C:\TMP\VXA1B2C3.
    std::string DosRoot() const {
        std::string form = "C:" + Root;
        for (char& c : form) {
            if (c == '/') c = '\\';
        }
        return platform::UpperCase(form);
    }

    // Runs body in a child process without the rights of root (as the user nobody when
    // the tests run as root), so that permissions apply; returns the body's result.
    int RunUnprivileged(const std::function<int()>& body) {
        chmod(Root.c_str(), 0777);
        pid_t child = fork();
        if (child == 0) {
            if (geteuid() == 0 &&
                (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
                _exit(99);
            _exit(body());
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string Root;
    int SavedDirectory = -1;
};

} // namespace varnix::testing

// A temporary directory tree with the working directory inside it, for the tests of the DOS
// view, the results files and the dialogues over them. The working directory is put back
// when the tree closes, and the tree is removed.
//
// TempTree is the tree itself, for a fixture that holds it as a member (Open in SetUp,
// Close in TearDown); DosTree is the fixture of a test that needs nothing else.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace varnix::testing {

class TempTree {
public:
    // Makes the tree under /tmp and enters it.
    void Open();
    // Goes back to the working directory of before and removes the tree.
    void Close();

    // Paths are relative to the tree's root.
    void MakeFile(const std::string& path, const std::string& content = "");
    void MakeDir(const std::string& path);
    std::string ReadFile(const std::string& path) const;
    bool Exists(const std::string& path) const;
    // The names in a directory of the tree, hidden ones included, sorted.
    std::vector<std::string> Names(const std::string& dir = "") const;
    // Makes `path` a character device that acts as `device` (/dev/full, /dev/null): a device
    // node of its own when the tests run as root, otherwise a symbolic link to the device,
    // which a user cannot replace. False when root cannot make a working node here.
    bool MakeDevice(const std::string& path, const std::string& device);
    // Sets the modification time of a file to a local date and time.
    void SetLocalTime(const std::string& path, int year, int month, int day, int hour, int minute,
                      int second);
    // The tree's root in DOS form, e.g. C:\TMP\VXA1B2C3.
    std::string DosRoot() const;
    // Runs body in a child process without the rights of root (as the user nobody when
    // the tests run as root), so that permissions apply; returns the body's result.
    int RunUnprivileged(const std::function<int()>& body);

    std::string Root;

private:
    int SavedDirectory = -1;
};

class DosTree : public ::testing::Test, public TempTree {
protected:
    void SetUp() override { Open(); }
    void TearDown() override { Close(); }
};

} // namespace varnix::testing

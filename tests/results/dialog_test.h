// Fixtures of the dialogue tests: the headless console with a record of the screen at every
// key wait, and the same over a temporary directory tree that is the working directory.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/screen_save.h"
#include "platform/memory.h"
#include "platform/screen.h"
#include "platform/terminal.h"
#include "results/path_completion.h"
#include "results/results_file.h"
#include "tests/platform/dos_tree_test.h"
#include "tests/support/headless_console.h"

namespace varnix::testing {

// Passes everything on to the fixture's headless terminal and keeps the screen and the
// cursor as they were shown before each key was read.
class RecordingTerminal final : public platform::Terminal {
public:
    struct Frame {
        platform::ScreenImage Cells;
        int CursorX, CursorY;
        std::uint16_t CursorShape;
    };

    explicit RecordingTerminal(platform::HeadlessTerminal& inner) : Inner(inner) {}

    void Present() override { Inner.Present(); }
    bool KeyReady() override { return Inner.KeyReady(); }
    platform::KeyStroke NextKey() override {
        Frames.push_back({platform::Screen.Cells, platform::Screen.CursorX,
                          platform::Screen.CursorY, platform::Screen.CursorShape});
        return Inner.NextKey();
    }
    void Sound(int hertz) override { Inner.Sound(hertz); }
    void NoSound() override { Inner.NoSound(); }
    void Sleep(int milliseconds) override { Inner.Sleep(milliseconds); }
    std::int64_t Milliseconds() override { return Inner.Milliseconds(); }
    int Colours() override { return Inner.Colours(); }
    void Restore() noexcept override { Inner.Restore(); }

    platform::HeadlessTerminal& Inner;
    std::vector<Frame> Frames;
};

class DialogConsole : public HeadlessConsole {
protected:
    void SetUp() override {
        HeadlessConsole::SetUp();
        platform::UseTerminal(Recorder);
    }
    void TearDown() override {
        RestoreRowRoutine = &RestoreRowCells;
        HeadlessConsole::TearDown();
    }

    // Covers the screen with varied characters and attributes, so that a restore that
    // misses a cell shows.
    static void FillScreen() {
        for (int y = 1; y <= platform::ScreenHeight; ++y) {
            for (int x = 1; x <= platform::ScreenWidth; ++x)
                platform::Screen.Cells[y][x] = {static_cast<std::uint8_t>('a' + (x * 7 + y) % 26),
                                                static_cast<std::uint8_t>(0x10 + (x + y) % 64)};
        }
    }

    // Text and attribute of the screen shown before the n-th key (from 0) was read.
    const RecordingTerminal::Frame& Shown(std::size_t key) const { return Recorder.Frames.at(key); }
    static std::string FrameText(const RecordingTerminal::Frame& frame, int x, int y, int length) {
        std::string text;
        for (int i = 0; i < length; ++i) text += static_cast<char>(frame.Cells[y][x + i].Char);
        return text;
    }
    std::string ShownText(std::size_t key, int x, int y, int length) const {
        return FrameText(Shown(key), x, y, length);
    }
    std::string ShownRow(std::size_t key, int y) const { return ShownText(key, 1, y, 80); }

    RecordingTerminal Recorder{Terminal};
};

// A DosTree that a console fixture holds as a member.
class TempTree : public DosTree {
public:
    void Open() { SetUp(); }
    void Close() { TearDown(); }
    void TestBody() override {}
    using DosTree::DosRoot;
    using DosTree::Exists;
    using DosTree::MakeDir;
    using DosTree::MakeFile;
    using DosTree::Names;
    using DosTree::ReadFile;
    using DosTree::Root;
    using DosTree::RunUnprivileged;
    using DosTree::SetLocalTime;
};

// The console over a temporary tree that is the working directory and the start-up
// directory; the results-file names start as start-up completes them.
class DialogFiles : public DialogConsole {
protected:
    void SetUp() override {
        DialogConsole::SetUp();
        Tree.Open();
        ASSERT_TRUE(ReadStartDirectory());
        CurrentResultsFile = DefaultResultsFile = StartDirectory + "\\OMAHA.PKR";
        ResultsChanged = false;
    }
    void TearDown() override {
        platform::SetFreeMemoryHook(nullptr);
        StartDirectory.clear();
        CurrentResultsFile = DefaultResultsFile = "OMAHA.PKR";
        ResultsChanged = false;
        Tree.Close();
        DialogConsole::TearDown();
    }

    TempTree Tree;
};

} // namespace varnix::testing

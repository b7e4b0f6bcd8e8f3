// Fixtures of the dialogue tests: the headless console with a record of the screen at every
// key wait, and the same over a temporary directory tree that is the working directory.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/screen_save.h"
#include "dialogues/file_name_entry.h"
#include "dialogues/path_completion.h"
#include "dialogues/save_dialogues.h"
#include "platform/memory.h"
#include "platform/screen.h"
#include "tests/support/headless_console.h"
#include "tests/support/screen_recorder.h"
#include "tests/support/temp_tree.h"

namespace varnix::testing {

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
    const ScreenFrame& Shown(std::size_t key) const { return Recorder.Frames.at(key); }
    std::string ShownText(std::size_t key, int x, int y, int length) const {
        return Shown(key).Text(x, y, length);
    }
    std::string ShownRow(std::size_t key, int y) const { return ShownText(key, 1, y, 80); }

    ScreenRecorder Recorder{Terminal};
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

// The fixture of the viewer's tests: the headless console, a temporary working directory
// (TempTree) for the files to view and print into, the screens seen at every key the program
// waited for, and the viewer's state cleared before and after each test.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/memory.h"
#include "platform/printer.h"
#include "platform/screen.h"
#include "tests/support/headless_console.h"
#include "tests/support/screen_recorder.h"
#include "tests/support/temp_tree.h"
#include "viewer/text_lines.h"
#include "viewer/text_scroll.h"

namespace varnix::testing {

class ViewerTest : public HeadlessConsole, public TempTree {
protected:
    void SetUp() override {
        HeadlessConsole::SetUp();
        platform::UseTerminal(Recorder);
        ClearViewerState();
        Open();
        const char* printer = std::getenv(platform::PrinterVariable);
        if (printer != nullptr) SavedPrinter = printer;
        HadPrinter = printer != nullptr;
        setenv(platform::PrinterVariable, (Root + "/PAPER.OUT").c_str(), 1);
    }

    void TearDown() override {
        ClearViewerState();
        platform::SetFreeMemoryHook({});
        platform::ClosePrinter(platform::PrinterOut);
        if (HadPrinter) {
            setenv(platform::PrinterVariable, SavedPrinter.c_str(), 1);
        } else {
            unsetenv(platform::PrinterVariable);
        }
        Close();
        HeadlessConsole::TearDown();
    }

    static void ClearViewerState() {
        FreeText();
        CurrentTextFile.clear();
        TextTopNumber = 1;
        RepaintNeeded = true;
    }

    // "Line 1" to "Line n", one a line.
    static std::string NumberedLines(int n) {
        std::string text;
        for (int i = 1; i <= n; ++i) text += "Line " + std::to_string(i) + "\n";
        return text;
    }

    // What was printed into the printer file so far.
    std::string Printed() const { return ReadFile("PAPER.OUT"); }
    bool PrinterFileExists() const { return Exists("PAPER.OUT"); }

    // Text row r (1..23) of a screen, as it would read from column 1.
    static std::string TextRow(const ScreenFrame& wait, int r) { return wait.Row(r + 1); }

    const std::vector<ScreenFrame>& Waits() const { return Recorder.Frames; }

    ScreenRecorder Recorder{Terminal};

private:
    std::string SavedPrinter;
    bool HadPrinter = false;
};

// Text padded with blanks to the 80 columns of a row.
inline std::string Padded(std::string text) {
    text.resize(platform::ScreenWidth, ' ');
    return text;
}

} // namespace varnix::testing

// The fixture of the report tests: the headless console with the screen noted at every key
// read, a clean engine and report state, totals set directly or built by real deals, and a
// temporary printer file whose contents are read back screen by screen.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "console/colours.h"
#include "engine/deal.h"
#include "engine/game_data.h"
#include "platform/printer.h"
#include "reports/report_state.h"
#include "tests/support/engine_setup.h"
#include "tests/support/headless_console.h"
#include "tests/support/screen_recorder.h"

namespace varnix::testing {

// One screen as printed: its 29 lines without their CR LF, and whether a form feed followed.
struct PrintedScreen {
    std::vector<std::string> Lines;
    bool FormFeed = false;

    // Screen row y (1..24), after the five empty lines.
    const std::string& Row(int y) const { return Lines.at(static_cast<std::size_t>(4 + y)); }
};

class ReportsTest : public HeadlessConsole {
protected:
    void SetUp() override {
        HeadlessConsole::SetUp();
        platform::UseTerminal(Recorder);
        test::ResetEngine(7);
        ReportMode = ReportModes::ThreeCard;
        ReportPlayer = 1;
        ReportCombo = 1;
        ReportColour = AttrBackdrop;
        ReportHighlight = AttrBackdrop | 0x0F;
        Root = std::filesystem::temp_directory_path() /
               ("vxreports" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(Root);
        const char* printer = std::getenv(platform::PrinterVariable);
        HadPrinter = printer != nullptr;
        if (HadPrinter) SavedPrinter = printer;
        UsePrinter(Paper());
    }

    void TearDown() override {
        platform::ClosePrinter(platform::PrinterOut);
        if (HadPrinter) {
            setenv(platform::PrinterVariable, SavedPrinter.c_str(), 1);
        } else {
            unsetenv(platform::PrinterVariable);
        }
        std::error_code ignored;
        std::filesystem::remove_all(Root, ignored);
        HeadlessConsole::TearDown();
    }

    static void UsePrinter(const std::string& target) {
        setenv(platform::PrinterVariable, target.c_str(), 1);
    }
    std::string Paper() const { return (Root / "PAPER.OUT").string(); }

    // What was printed so far.
    std::string Printed() const {
        std::ifstream in(Paper(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // The printout cut into screens of 29 lines; a failure when it is not made of such.
    std::vector<PrintedScreen> PrintedScreens() const {
        const std::string paper = Printed();
        std::vector<PrintedScreen> screens;
        std::size_t pos = 0;
        while (pos < paper.size()) {
            PrintedScreen screen;
            for (int line = 0; line < 29; ++line) {
                const std::size_t end = paper.find("\r\n", pos);
                if (end == std::string::npos) {
                    ADD_FAILURE() << "a screen ends after " << line << " lines";
                    return screens;
                }
                screen.Lines.push_back(paper.substr(pos, end - pos));
                pos = end + 2;
            }
            screen.FormFeed = pos < paper.size() && paper[pos] == '\f';
            if (screen.FormFeed) ++pos;
            screens.push_back(std::move(screen));
        }
        return screens;
    }

    // Totals set directly: d deals for player p, r and w in category h (the rest of the deals
    // in category 1, High Card; for h = 1, r is all of them), and DealsDone at least d.
    static void SetCategory(int p, int h, std::int32_t d, std::int32_t r, std::int32_t w) {
        for (int c = 1; c <= CategoryCount; ++c) {
            ResultantHands[c][p] = 0;
            WinningHands[c][p] = 0;
        }
        ResultantHands[h][p] = r;
        WinningHands[h][p] = w;
        if (h != 1) ResultantHands[1][p] += d - r;
        if (DealsDone < d) DealsDone = d;
    }

    // Players 1..n and real deals with the fast engine, from the fixed seed.
    static void PlayDeals(int players, int deals) {
        test::UsePlayers(players);
        test::Synchronise();
        for (int i = 0; i < deals; ++i) ASSERT_TRUE(PlayDeal());
    }

    // The screens at the key reads, from the first.
    const std::vector<ScreenFrame>& Waits() const { return Recorder.Frames; }

    ScreenRecorder Recorder{Terminal};
    std::filesystem::path Root;

private:
    bool HadPrinter = false;
    std::string SavedPrinter;
};

// Text without the blanks around it (a centred title).
inline std::string Trimmed(std::string text) {
    text.erase(0, text.find_first_not_of(' '));
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// Text padded with blanks to Length.
inline std::string PaddedTo(std::string text, std::size_t length) {
    text.resize(length, ' ');
    return text;
}

} // namespace varnix::testing

#include "reports/report_printing.h"

#include <array>
#include <string_view>

#include "console/keys.h"
#include "console/screen_output.h"
#include "engine/game_data.h"
#include "platform/printer.h"
#include "reports/card_boxes.h"
#include "reports/report_frame.h"
#include "reports/report_page.h"
#include "reports/report_state.h"
#include "viewer/printable_forms.h"
#include "viewer/printer_status.h"

namespace varnix {
namespace {

constexpr std::string_view LineEnd = "\r\n";
constexpr std::string_view FormFeedChar = "\f";
constexpr int ScreenBlankLines = 5;
constexpr int PrintedRows = 24; // the command line on row 25 is not printed

// Every code as a character of its own, for the codes that print as they stand.
constexpr std::array<char, 256> AllCodes = [] {
    std::array<char, 256> codes{};
    for (int code = 0; code < 256; ++code) codes[code] = static_cast<char>(code);
    return codes;
}();

// What each screen character prints as: its plain form, the check mark as "<", and any other
// code above 127 as "*".
constexpr std::array<std::string_view, 256> PrintedForms = [] {
    std::array<std::string_view, 256> forms{};
    for (int code = 0; code < 256; ++code) {
        const std::string_view plain = PlainForm(static_cast<std::uint8_t>(code));
        forms[code] = !plain.empty() ? plain
                      : code < 128   ? std::string_view(&AllCodes[code], 1)
                                     : std::string_view("*");
    }
    forms[CheckMark] = "<";
    return forms;
}();

// While the printer holds a job, Esc stops it (the reports have no printing pop-up to ask
// in); other keys typed then are dropped, as the viewer's printing pop-up drops them.
bool StopOnEsc() {
    while (KeyWaiting())
        if (ReadKeyCode() == KeyEsc) return false;
    return true;
}

bool Print(std::string_view bytes) {
    return platform::PrinterWrite(platform::PrinterOut, bytes, &StopOnEsc);
}

// One report of an F10 run, the second of each page followed by a form feed.
void PrintReportScreen(int& screens, bool& failed) {
    ++screens;
    PrintScreen(screens % 2 == 0 ? PageEnd::FormFeed : PageEnd::Continued, failed);
}

// The half-filled last page of a run is ejected.
void EndPrintRun(int screens, bool failed) {
    if (!failed && screens % 2 == 1) Print(FormFeedChar);
    FinishReportPrintJob();
}

} // namespace

void FinishReportPrintJob() {
    FinishPrintJob(&StopOnEsc);
}

std::string_view PrintedForm(std::uint8_t code) {
    return PrintedForms[code];
}

bool DumpScreen(int left, int top, int right, int bottom, int blankLines, PageEnd end) {
    std::string text;
    for (int line = 0; line < blankLines; ++line) text += LineEnd;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) text += PrintedForm(ReadCell(x, y).Char);
        text += LineEnd;
    }
    if (end == PageEnd::FormFeed) text += FormFeedChar;
    return Print(text);
}

void PrintScreen(PageEnd end, bool& failed) {
    if (!PrinterReady()) {
        failed = true;
        return;
    }
    // A printer that fails while the screen is sent is treated as one that was not ready:
    // the job is ended (a print command is stopped) and the user is told. A job stopped with
    // Esc ends the run too, without the message.
    if (!DumpScreen(1, 1, platform::ScreenWidth, PrintedRows, ScreenBlankLines, end)) {
        FinishReportPrintJob();
        failed = true;
    }
    DrawCommandLine();
}

void PrintAllPlayers() {
    const std::uint8_t shown = ReportPlayer;
    int screens = 0;
    bool failed = false;
    for (int i = 1; i <= PlayerMax && !failed; ++i) {
        if (!PlayerActive[i]) continue;
        ReportPlayer = static_cast<std::uint8_t>(i);
        ShowHoleCards();
        DrawReportPage(PageParts::TableAndTotals);
        PrintReportScreen(screens, failed);
    }
    EndPrintRun(screens, failed);
    ReportPlayer = shown;
}

void PrintAllCombos() {
    const std::uint8_t shown = ReportCombo;
    int screens = 0;
    bool failed = false;
    for (int q = 1; q <= ComboCount && !failed; ++q) {
        ReportCombo = static_cast<std::uint8_t>(q);
        ShowHoleCards();
        ShowComboMarks();
        DrawReportPage(PageParts::Table);
        DrawComboUsage();
        PrintReportScreen(screens, failed);
    }
    EndPrintRun(screens, failed);
    ReportCombo = shown;
    ShowHoleCards();
    ShowComboMarks();
    DrawReportPage(PageParts::Table);
}

} // namespace varnix

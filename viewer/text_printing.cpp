#include "viewer/text_printing.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "console/boxes.h"
#include "console/colours.h"
#include "console/cursor.h"
#include "console/keys.h"
#include "console/screen_output.h"
#include "console/screen_save.h"
#include "console/text_routines.h"
#include "platform/printer.h"
#include "viewer/printable_forms.h"
#include "viewer/printer_status.h"
#include "viewer/text_lines.h"
#include "viewer/viewer_window.h"

namespace varnix {
namespace {

constexpr int StatusLeft = 22;
constexpr int StatusTop = 14;
constexpr int StatusWidth = 35;
constexpr int StatusHeight = 4;

// Lines end with CR LF, pages with a form feed.
constexpr const char* LineEnd = "\r\n";
constexpr const char* FormFeed = "\f";

constexpr std::uint8_t LeftTriangle = 17;
constexpr std::uint8_t LeftArrow = 27;
constexpr std::uint8_t SingleHorizontal = 196;
constexpr std::uint8_t SingleUpLeft = 217;

bool IsEnterGlyph(const std::string& line, std::size_t i) {
    auto at = [&](std::size_t k) { return static_cast<std::uint8_t>(line[k]); };
    return (at(i) == LeftTriangle || at(i) == LeftArrow) && i + 2 < line.size() &&
           at(i + 1) == SingleHorizontal && at(i + 2) == SingleUpLeft;
}

// Whether the user has answered Y to the stop question of this job: no more text is sent, and
// the page is still ended with its form feed.
bool PrintingStopped = false;

// While the printer holds the job, the printing pop-up goes on taking keys: Esc asks the stop
// question at once. The first Y stops the text after the line being sent, not the job, so that
// a slow printer still gets the form feed, within its usual wait; a second Y, or a printer that
// takes nothing for that whole wait, cuts the job off without it.
bool PollPrinting() {
    if (PrintingStatus(PrintingStep::Poll)) return true;
    return !std::exchange(PrintingStopped, true);
}

bool Print(std::string_view bytes) {
    return platform::PrinterWrite(platform::PrinterOut, bytes, &PollPrinting);
}

// Two empty lines, the page number and one more empty line.
std::string PageHeader(int page) {
    return std::string(LineEnd) + LineEnd + "Page # " + std::to_string(page) + LineEnd + LineEnd;
}

bool AskStopPrinting() {
    SetFullWindow();
    CurrentAttr = AttrMessage;
    WriteAt(24, 16, "Stop printing [Y/N]? ");
    SetCursorShape(NormalCursorShape);
    std::uint8_t answer;
    do answer = UpperCaseChar(ReadKeyCode());
    while (answer != 'Y' && answer != 'N');
    SetCursorShape(CursorHidden);
    // The question goes, so that Esc can ask it again while the printer takes the end of a
    // stopped job.
    WriteAt(24, 16, RepeatChar(' ', 21));
    UseTextWindow();
    return answer == 'Y';
}

} // namespace

void MakePrintable(std::string& line) {
    std::string printable;
    printable.reserve(line.size() + 16);
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (IsEnterGlyph(line, i)) {
            printable += "<-|";
            i += 2;
            continue;
        }
        const std::string_view form = PlainForm(static_cast<std::uint8_t>(line[i]));
        if (form.empty()) {
            printable += line[i];
        } else {
            printable += form;
        }
    }
    line = std::move(printable);
}

bool PrintingStatus(PrintingStep step) {
    if (step == PrintingStep::Open) {
        SetFullWindow();
        OpenPopup(StatusLeft, StatusTop, StatusWidth, StatusHeight);
        CurrentAttr = AttrMessage;
        WriteAt(24, 15, "Printing.  Press 'Esc' to stop.");
        UseTextWindow();
    } else if (step == PrintingStep::Close) {
        SetFullWindow();
        RestoreRect(StatusLeft, StatusTop, StatusWidth, StatusHeight);
        UseTextWindow();
        return true;
    }
    if (!KeyWaiting() || ReadKeyCode() != KeyEsc) return true;
    return !AskStopPrinting();
}

void PrintText() {
    if (!TextLoaded) return;
    SetFullWindow();
    const bool ready = PrinterReady();
    UseTextWindow();
    if (!ready) return;
    PrintingStopped = !PrintingStatus(PrintingStep::Open);
    bool written = true;
    int lineOnPage = 0;
    int page = 1;
    for (const TextLine* line = TextHead; line != nullptr && written && !PrintingStopped;
         line = line->Next) {
        if (++lineOnPage > PrintedLinesPerPage) {
            Print(FormFeed);
            lineOnPage = 1;
            ++page;
        }
        if (lineOnPage == 1) Print(PageHeader(page));
        std::string text(LineText(*line));
        MakePrintable(text);
        text += LineEnd;
        // A printer that fails part way ends the printing at once rather than taking the
        // rest of the text into a broken channel.
        written = Print(text);
        if (written && !PrintingStopped) PrintingStopped = !PrintingStatus(PrintingStep::Poll);
    }
    // Also after a stop: the page is ended, as the printer was left mid-page.
    Print(FormFeed);
    // The pop-up stays while the printer takes the rest of the job.
    const bool delivered = platform::ClosePrinter(platform::PrinterOut, &PollPrinting);
    PrintingStatus(PrintingStep::Close);
    if (!delivered) {
        SetFullWindow();
        ShowPrinterOffLine();
        UseTextWindow();
    }
}

} // namespace varnix

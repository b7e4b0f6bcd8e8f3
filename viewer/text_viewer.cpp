/*
 * Runs one viewing session, from the frame around the text to the release of the lines.
 * ViewTextFile drops a chain that belongs to another file, draws the title and command rows, shows
 * the notice page if asked, loads the file unless it is still in memory, and goes on to ViewerLoop
 * or, after a failed load, to the ordering page. The loop alternates ShowFrom with one command
 * key; the scrolling keys change only TextTopNumber and RepaintNeeded and leave the drawing to
 * ShowFrom. Reading a key and writing a message use the whole screen and then return to the text
 * window, which ShowFrom needs.
 */
#include "viewer/text_viewer.h"

#include <string>

#include "console/beep.h"
#include "console/colours.h"
#include "console/cursor.h"
#include "console/keys.h"
#include "console/screen_output.h"
#include "console/text_routines.h"
#include "platform/memory.h"
#include "viewer/page_texts.h"
#include "viewer/text_lines.h"
#include "viewer/text_loader.h"
#include "viewer/text_printing.h"
#include "viewer/text_scroll.h"
#include "viewer/viewer_window.h"

namespace varnix {
namespace {

// A file read completely is kept only when more memory than this remains free.
constexpr std::int64_t KeepTextMemory = 4096;
// The pages' text starts at this column of the text window.
constexpr int PageColumn = 10;

void DrawTitleRow() {
    CurrentAttr = AttrReverse;
    MoveCursor(1, 1);
    ClearToEndOfLine();
    WriteText(CurrentTextFile == HelpFileName ? " Help" : " Other Analyzers & Games");
}

void DrawCommandRow() {
    CurrentAttr = AttrReverse;
    WriteAt(1, platform::ScreenHeight, " Esc=Exit \x18\x19/Up/Dn=Scroll F9=Print all  Command: ");
    // Taken before the rest of the row is cleared, where the legend ends; ReadCommandKey and
    // CommandRowMessage come back to this position.
    CommandCol = static_cast<std::uint8_t>(CursorCol());
    CommandRow = static_cast<std::uint8_t>(CursorRow());
    ClearToEndOfLine();
}

std::uint8_t ReadCommandKey() {
    static constexpr KeySet CommandKeys{KeyEsc, KeyUp, KeyDown, KeyPgUp, KeyPgDn, KeyF9};
    SetFullWindow();
    MoveCursor(CommandCol, CommandRow);
    SetCursorShape(NormalCursorShape);
    std::uint8_t key;
    do key = ReadKeyCode();
    while (!CommandKeys.Contains(key));
    SetCursorShape(CursorHidden);
    UseTextWindow();
    return key;
}

bool CommandRowMessage(bool condition, std::string_view message) {
    SetFullWindow();
    MoveCursor(CommandCol, CommandRow);
    UseInverseColours();
    if (condition) {
        WriteText(message);
        Beep();
    }
    // When the condition is false, this alone removes the message left by an earlier key.
    ClearToEndOfLine();
    UseTextWindow();
    return condition;
}

} // namespace

bool AtTopMessage() {
    return CommandRowMessage(TextTopNumber == 1, "Top of file!");
}

bool AtEndMessage() {
    return CommandRowMessage(TextTopNumber + (TextRowCount - 1) >= TextLineCount, "End of file!");
}

bool ShowNoticePage() {
    CurrentAttr = AttrBackdrop;
    int row = 1;
    for (int i = 1; i <= NoticePageLineCount; ++i) {
        const std::string_view line = NoticePageLines[i];
        // Leaves a blank row before the second line and before a line that starts with 1.
        row += i == 2 || line.starts_with('1') ? 2 : 1;
        WriteAt(PageColumn, row, line);
    }
    CurrentAttr = TextAttr();
    WriteAt(PageColumn, row + 1, " Press a key to continue.");
    SetCursorShape(NormalCursorShape);
    const std::uint8_t key = ReadKeyCode();
    SetCursorShape(CursorHidden);
    return key != KeyEsc;
}

void ShowOrderingPage() {
    UseTextWindow();
    CurrentAttr = TextAttr();
    ClearScreen();
    CurrentAttr = AttrBackdrop;
    for (int i = 1; i < OrderingPageLineCount; ++i)
        WriteAt(PageColumn, i + 1, OrderingPageLines[i]);
    CurrentAttr = TextAttr();
    WriteAt(PageColumn, OrderingPageLineCount + 1, OrderingPageLines[OrderingPageLineCount]);
    SetCursorShape(NormalCursorShape);
    while (ReadKeyCode() != KeyEsc) Beep();
    SetCursorShape(CursorHidden);
}

void ViewerLoop() {
    TextTopNumber = 1;
    RepaintNeeded = true;
    for (;;) {
        ShowFrom(TextTopNumber);
        switch (ReadCommandKey()) {
        case KeyUp:
            if (!AtTopMessage()) --TextTopNumber;
            break;
        case KeyDown:
            if (!AtEndMessage()) ++TextTopNumber;
            break;
        case KeyPgUp:
            if (!AtTopMessage()) {
                // May fall below 1, as from 10 to -13; ShowFrom then sets it to 1 through its
                // reference parameter.
                TextTopNumber -= TextRowCount;
                RepaintNeeded = true;
            }
            break;
        case KeyPgDn:
            if (!AtEndMessage()) {
                // The new top line exists: AtEndMessage was false, so the old top plus 22 was
                // below the line count.
                TextTopNumber += TextRowCount;
                RepaintNeeded = true;
            }
            break;
        case KeyF9: PrintText(); break;
        case KeyEsc: return; // the cursor stays hidden
        }
    }
}

void ViewTextFile(std::string_view fileName, NoticePage notice) {
    const std::string name(fileName.substr(0, MaxLineLength));
    TextTopLine = nullptr;
    // The name is compared after the cut to MaxLineLength, the form in which CurrentTextFile was
    // stored.
    if (name != CurrentTextFile && TextLoaded) FreeText();
    CurrentTextFile = name;
    SetCursorShape(CursorHidden);
    SetFullWindow();
    DrawTitleRow();
    DrawCommandRow();
    UseTextWindow();
    CurrentAttr = TextAttr();
    ClearScreen();
    if (notice == NoticePage::Skipped || ShowNoticePage()) {
        if (TextLoaded || LoadTextFile()) {
            ViewerLoop();
        } else {
            ShowOrderingPage();
        }
    }
    SetFullWindow();
    // Also releases the lines of a failed load, which LoadTextFile would lose when it starts a new
    // chain.
    if (platform::TotalFreeMemory() <= KeepTextMemory || !TextComplete) FreeText();
}

} // namespace varnix

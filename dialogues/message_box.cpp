#include "dialogues/message_box.h"

#include <algorithm>

#include "console/beep.h"
#include "console/boxes.h"
#include "console/saved_console.h"
#include "console/screen_save.h"
#include "console/text_routines.h"
#include "numbers/number_format.h"
#include "platform/dos_io.h"

namespace varnix {
namespace {

constexpr std::string_view PressAKey = " Press a key to continue.";

// The pop-up of a box: its rectangle, and the console as the box found it.
struct Box {
    int X, Y, W, H;
    SavedConsole Saved;
};

Box OpenBox(int x, int y, int w, int h) {
    // The console is recorded before the cursor is hidden; otherwise closing would put back a
    // hidden cursor.
    Box box{x, y, w, h, RememberConsole()};
    SetCursorShape(CursorHidden);
    OpenPopup(x, y, w, h);
    return box;
}

void CloseBox(const Box& box) {
    SetCursorShape(CursorHidden);
    RestoreRect(box.X, box.Y, box.W, box.H);
    PutBackConsole(box.Saved);
}

int TextLength(std::string_view text) {
    return static_cast<int>(text.size());
}

} // namespace

int CentreColumn(std::string_view text) {
    return std::max((platform::ScreenWidth - TextLength(text)) / 2, 1);
}

void WriteCentred(std::string_view text, int row) {
    // Cut before centring, so that the column is derived from the text really written.
    text = text.substr(0, MaxLineLength);
    WriteAt(CentreColumn(text), row, text);
}

void TrimBoth(std::string& s) {
    TrimLeft(s);
    TrimRight(s);
}

void ShowMessage(std::string_view text, int row) {
    // A line too long for the box runs over its frame, so the whole text row is kept.
    SaveRect(1, row + 1, platform::ScreenWidth, 1);
    const Box box = OpenBox(2, row, 78, 3);
    CurrentAttr = AttrMessage;
    std::string line(text.substr(0, MaxLineLength));
    // The blanks and the hint add 27 characters, so a text longer than 53 loses the end of the
    // hint when WriteCentred cuts the line to 80.
    line += "  ";
    line += PressAKey;
    WriteCentred(line, row + 1);
    Beep();
    SetCursorShape(NormalCursorShape);
    ReadKeyCode();
    CloseBox(box);
    // Undone in reverse order of saving: the box first, then the full row that was saved before it
    // opened.
    RestoreRect(1, row + 1, platform::ScreenWidth, 1);
}

std::uint8_t AskYesNo(int row, std::string_view question) {
    // A question of 31 characters gives width 36 and left 22: the text fills columns 24 to 54, the
    // cursor waits at 55 and the box ends at 57.
    const int width = TextLength(question) + 5;
    const int left = (platform::ScreenWidth - width) / 2;
    const Box box = OpenBox(left, row, width, 3);
    CurrentAttr = AttrPrompt;
    WriteAt(left + 2, row + 1, question);
    SetCursorShape(NormalCursorShape);
    std::uint8_t key = 0;
    do {
        key = UpperCaseChar(ReadKeyCode());
    } while (key != 'Y' && key != 'N' && key != KeyEsc);
    CloseBox(box);
    return key;
}

std::uint8_t PromptBox(std::span<const std::string_view> lines, int rowHint, const KeySet& keys) {
    const int count = static_cast<int>(lines.size());
    const int height = count + 2;
    // Two lines and rowHint 16 give height 4 and top 10, so the box covers rows 10 to 13. With
    // rowHint 7 the result would be 1, so the box goes to row 9 instead.
    const int above = rowHint - height - 2;
    const int top = above >= 2 ? above : rowHint + 2;
    int longest = 0;
    for (std::string_view line : lines) longest = std::max(longest, TextLength(line));
    const int width = std::min(longest + 5, platform::ScreenWidth);
    const int left = std::max((platform::ScreenWidth - width) / 2, 1);

    const Box box = OpenBox(left, top, width, height);
    CurrentAttr = AttrMessage;
    for (int i = 1; i <= count; ++i) WriteAt(left + 2, top + i, lines[i - 1]);
    SetCursorShape(NormalCursorShape);

    std::uint8_t answer = 0;
    // An empty set needs its own branch, since the loop below would never find a key in it.
    if (keys == KeySet{}) {
        ReadKeyCode();
    } else {
        for (answer = UpperCaseChar(ReadKeyCode()); !keys.Contains(answer);
             answer = UpperCaseChar(ReadKeyCode()))
            Beep();
        if (PrintableChars.Contains(answer)) WriteChar(answer);
    }
    CloseBox(box);
    return answer;
}

std::string IoErrorText(int code) {
    switch (code) {
    case platform::IoFileNotFound: return "File not found.";
    case platform::IoPathNotFound: return "Path not found.";
    case platform::IoDiskFull: return "Disk full.";
    default: return "Input/Output error #" + std::string(FormatInteger(code, 3).View()) + ".";
    }
}

bool CheckIoResult(IoReport report) {
    const int code = platform::TakeIoResult();
    if (code == platform::IoOk) return true;
    if (report == IoReport::Shown) {
        // ShowMessage beeps as well, so a file error sounds twice.
        Beep();
        ShowMessage(IoErrorText(code), 23);
    }
    return false;
}

} // namespace varnix

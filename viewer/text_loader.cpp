/*
 * Reads the viewer's file line by line into the chain of lines and reports a failure on a page in
 * the text window. LoadTextFile resets the state, opens the file and appends until the end of the
 * file. A read error leaves TextLoaded and TextComplete false, while a memory shortage sets only
 * TextLoaded, so that the lines read so far can be shown. Each failure waits for a key in
 * ShowLoadError before the caller goes on.
 */
#include "viewer/text_loader.h"

#include <cstdint>

#include "console/beep.h"
#include "console/colours.h"
#include "console/cursor.h"
#include "console/keys.h"
#include "console/screen_output.h"
#include "console/text_routines.h"
#include "platform/dos_io.h"
#include "platform/memory.h"
#include "platform/text_file.h"
#include "viewer/text_lines.h"
#include "viewer/viewer_window.h"

namespace varnix {
namespace {

// The memory a line needs besides its characters, counted before it is taken.
constexpr std::int64_t LineOverhead = 16;

std::string MessageAbout(std::string_view what) {
    std::string message = std::string(what) + " ( " + CurrentTextFile + " )";
    if (message.size() > MaxLineLength) message.resize(MaxLineLength);
    return message;
}

} // namespace

void ShowLoadError(std::string_view message) {
    UseTextWindow();
    ClearScreen();
    Beep();
    // Positions count from the text window, so row 6 here is row 7 of the screen.
    WriteAt(11, 6, message);
    WriteAt(11, 8, " Press a key to continue.");
    SetCursorShape(NormalCursorShape);
    ReadKeyCode();
}

bool LoadTextFile() {
    LoadErrorText = MessageAbout("Can't find or load file");
    const std::uint16_t shape = GetCursorShape();
    SetCursorShape(CursorHidden);
    TextLoaded = false;
    TextComplete = false;
    platform::TextFile file;
    const bool opened = platform::OpenTextFile(file, CurrentTextFile);
    platform::TakeIoResult();
    if (!opened) {
        ShowLoadError(LoadErrorText);
        return false;
    }
    LoadErrorText = MessageAbout("Error in file");
    CurrentAttr = static_cast<std::uint8_t>(TextAttr() | BlinkBit);
    WriteAt(2, 2, "Loading...");
    UseBrightColours();
    // TextHead is left alone: the first append replaces it because the tail is null, so an earlier
    // chain must have been freed before this.
    TextTail = nullptr;
    TextLineCount = 0;
    std::string line;
    for (;;) {
        const platform::TextRead got = platform::ReadTextLine(file, line);
        if (got == platform::TextRead::EndOfFile) break;
        if (got == platform::TextRead::Error) {
            platform::CloseTextFile(file);
            ShowLoadError(LoadErrorText);
            return false;
        }
        // A line of 80 characters asks for 96 bytes.
        const auto needed = static_cast<std::int64_t>(line.size()) + LineOverhead;
        if (platform::LargestFreeBlock() < needed || !AppendTextLine(line)) {
            ShowLoadError("Not enough memory");
            TextLoaded = true;
            platform::CloseTextFile(file);
            return true;
        }
    }
    platform::CloseTextFile(file);
    TextLoaded = true;
    TextComplete = true;
    // The failing exits leave the normal cursor that ShowLoadError set.
    SetCursorShape(shape);
    return true;
}

} // namespace varnix

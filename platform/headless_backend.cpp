/*
 * Stands in for a real terminal: Present copies the shared Screen into the Shown fields, NextKey
 * takes keys off the front of the script, and Sleep only moves a simulated clock. The row helpers
 * read through ReadCell, not from Shown, so their text does not wait for a Present.
 */
#include "platform/headless_backend.h"

#include "platform/cp437.h"

namespace varnix::platform {
void HeadlessTerminal::Present() {
    Shown = Screen.Cells;
    ShownCursorX = Screen.CursorX;
    ShownCursorY = Screen.CursorY;
    ShownCursorShape = Screen.CursorShape;
    ++Presents;
}

KeyStroke HeadlessTerminal::NextKey() {
    if (Script.empty())
        throw KeyScriptExhausted("the program waited for a key but the key script is empty; "
                                 "the screen was:\n" +
                                 ScreenAsText());
    const KeyStroke key = Script.front();
    Script.pop_front();
    return key;
}

void HeadlessTerminal::Sound(int hertz) {
    Tone = hertz;
    ++Tones;
}

void HeadlessTerminal::Sleep(int milliseconds) {
    ++Sleeps;
    SleptMilliseconds += milliseconds;
    // The clock moves by the time asked for, so a loop that sleeps until a deadline still ends.
    Now += milliseconds;
}

std::string ScreenRowCodes(int y) {
    std::string row;
    for (int x = 1; x <= ScreenWidth; ++x) row += static_cast<char>(ReadCell(x, y).Char);
    return row;
}

std::string ScreenRowUtf8(int y) {
    return Cp437ToUtf8(ScreenRowCodes(y));
}

std::string ScreenAsText() {
    std::string text;
    for (int y = 1; y <= ScreenHeight; ++y) {
        text += ScreenRowUtf8(y);
        text += '\n';
    }
    return text;
}

} // namespace varnix::platform

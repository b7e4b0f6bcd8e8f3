#include "platform/headless_backend.h"

#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/enlarge_request.h"

namespace varnix::platform {
void HeadlessTerminal::Present() {
    ++Presents;
    if (!Fits()) {
        // The request at the top left, as the real terminal shows it, on blank cells.
        Shown = {};
        const std::vector<std::string> lines = EnlargeRequestLines(Columns, Lines);
        for (std::size_t y = 0; y < lines.size(); ++y) {
            for (std::size_t x = 0; x < lines[y].size(); ++x)
                Shown[static_cast<int>(y) + 1][static_cast<int>(x) + 1].Char =
                    static_cast<std::uint8_t>(lines[y][x]);
        }
        return;
    }
    Shown = Screen.Cells;
    ShownCursorX = Screen.CursorX;
    ShownCursorY = Screen.CursorY;
    ShownCursorShape = Screen.CursorShape;
}

KeyStroke HeadlessTerminal::NextKey() {
    for (; !Fits() && !Script.empty(); Script.pop_front()) {
        if (KeyQuitsWhileTooSmall(Script.front())) {
            Script.pop_front();
            throw QuitRequest{};
        }
    }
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

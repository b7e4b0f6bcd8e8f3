/*
 * Notes the screen at each key read, then hands out the next press, or the inner terminal's key
 * when no press is left.
 */
#include "tests/support/screen_recorder.h"

namespace varnix::testing {

std::string ScreenFrame::Text(int x, int y, int length) const {
    std::string text;
    for (int i = 0; i < length; ++i) text += static_cast<char>(Cells[y][x + i].Char);
    return text;
}

bool ScreenRecorder::KeyReady() {
    // While a press is still held back, keys waiting in the script are not reported either.
    if (!Presses.empty()) return DealsNow() >= Presses.front().AfterDeals;
    return Inner.KeyReady();
}

platform::KeyStroke ScreenRecorder::NextKey() {
    Frames.push_back({platform::Screen.Cells, platform::Screen.CursorX, platform::Screen.CursorY,
                      platform::Screen.CursorShape, platform::CursorVisible(), DealsNow()});
    if (Presses.empty()) return Inner.NextKey(); // the script's key, or a failure
    const platform::KeyStroke key = Presses.front().Key;
    Presses.pop_front();
    return key;
}

} // namespace varnix::testing

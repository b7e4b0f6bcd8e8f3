/*
 * Folds the platform's two-step extended keys, a 0 and then a scan code, into one byte.
 */
#include "console/keys.h"

#include "platform/keyboard.h"

namespace varnix {

std::uint8_t ReadKeyCode() {
    std::uint8_t key = platform::ReadKey();
    // A 0 with nothing waiting behind it stays 0, so the second read does not block.
    if (key == 0 && platform::KeyPressed()) key = ExtendedKeyCode(platform::ReadKey());
    return key == KeyCtrlU ? KeyEsc : key;
}

bool KeyWaiting() {
    return platform::KeyPressed();
}

} // namespace varnix

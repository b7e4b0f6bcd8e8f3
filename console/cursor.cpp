/*
 * Passes the cursor's shape through to the platform and keeps one position in two bytes for a
 * later restore.
 */
#include "console/cursor.h"

#include <algorithm>

#include "platform/screen.h"

namespace varnix {

std::uint16_t GetCursorShape() {
    return platform::GetCursorShape();
}
void SetCursorShape(std::uint16_t shape) {
    platform::SetCursorShape(shape);
}

void SaveCursorPos() {
    // Clamping holds a column of 300 at 255; the bare cast would wrap it to 44.
    SavedCursorCol = static_cast<std::uint8_t>(std::clamp(platform::CursorCol(), 0, 255));
    SavedCursorRow = static_cast<std::uint8_t>(std::clamp(platform::CursorRow(), 0, 255));
}

void RestoreCursorPos() {
    platform::MoveCursor(SavedCursorCol, SavedCursorRow);
}

} // namespace varnix

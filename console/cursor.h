// The cursor's shape and one remembered cursor position.
#pragma once

#include <cstdint>

#include "platform/screen.h"

namespace varnix {

// The shape switches the cursor off: bit 5 of the start scan line.
inline constexpr std::uint16_t CursorHidden = platform::CursorOffBit;

// The shape found at start-up (start line in the high byte, end line in the low byte);
// every operation that wants a visible cursor sets it.
inline std::uint16_t NormalCursorShape = platform::UnderlineCursorShape;

inline std::uint8_t SavedCursorCol = 1;
inline std::uint8_t SavedCursorRow = 1;

std::uint16_t GetCursorShape();
void SetCursorShape(std::uint16_t shape);

// One slot: a second SaveCursorPos overwrites the first position. Window positions.
void SaveCursorPos();
void RestoreCursorPos();

} // namespace varnix

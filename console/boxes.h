// Double-line boxes and pop-ups.
#pragma once

namespace varnix {

// A double-line frame with a blank interior, in CurrentAttr, corners at rows Top and Bottom
// and columns Left and Right. The cursor ends after the bottom-right corner.
void DrawBox(int Top, int Left, int Bottom, int Right);

// Saves the W x H cells at (X, Y) (SaveRect), then draws a box over them in AttrReverse,
// which stays the current attribute. RestoreRect(X, Y, W, H) closes it.
void OpenPopup(int X, int Y, int W, int H);

} // namespace varnix

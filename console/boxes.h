// Double-line boxes and pop-ups.
#pragma once

namespace varnix {

// A double-line frame with a blank interior, in CurrentAttr, corners at rows top and bottom
// and columns left and right. The cursor ends after the bottom-right corner.
void DrawBox(int top, int left, int bottom, int right);

// Saves the w x h cells at (x, y) (SaveRect), then draws a box over them in AttrReverse,
// which stays the current attribute. RestoreRect(x, y, w, h) closes it.
void OpenPopup(int x, int y, int w, int h);

} // namespace varnix

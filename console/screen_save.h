// Saving and restoring screen rectangles, for pop-ups.
//
// ScreenSaveBuffer has one cell for each screen position, in the layout of the text video
// memory; saved cells stay at their screen position. Saving over cells that are already
// saved overwrites them, so pop-ups that overlap close in the reverse order of opening.
//
// The row routines move one row segment between the screen and the buffer. On the PC there
// were two pairs (direct video memory, with or without waiting for the retrace, and the
// video services cell by cell); on a terminal both are the same cell-exact copy, so the
// switches that chose between them keep their meaning but change nothing that shows.
#pragma once

#include <cstdint>

#include "platform/screen.h"

namespace varnix {

using platform::ScreenImage;

// ScreenSaveBuffer[Y][X] is the saved cell of (X, Y).
inline ScreenImage ScreenSaveBuffer;

// Copies the width cells from (x, row) on between the screen and ScreenSaveBuffer
// (absolute positions; cells off the screen are skipped).
void SaveRowCells(int x, int row, int width);
void RestoreRowCells(int x, int row, int width);

using RowRoutine = void (*)(int x, int row, int width);
inline RowRoutine SaveRowRoutine = &SaveRowCells;
inline RowRoutine RestoreRowRoutine = &RestoreRowCells;

// The video memory segment (0xB000 monochrome, 0xB800 colour), the retrace wait of old
// colour adapters, and direct output (off under -S): set at start-up, read by the copies.
inline std::uint16_t VideoSegment = 0xB800;
inline bool SnowCheck = false;
inline bool DirectScreenOutput = true;

// Copies the w x h cells whose top-left cell is (x, y) into ScreenSaveBuffer, row by row;
// RestoreRect puts them back, bottom row first. Absolute screen positions.
void SaveRect(int x, int y, int w, int h);
void RestoreRect(int x, int y, int w, int h);

// A whole-screen copy of one's own, apart from ScreenSaveBuffer.
void CopyScreenTo(ScreenImage& image);
void CopyScreenFrom(const ScreenImage& image);

} // namespace varnix

// The printer status test that every printing command runs first, the off-line message it
// shows, and the end of a print job.
#pragma once

#include <cstdint>

#include "platform/printer.h"

namespace varnix {

// The printer port that the status test asks about: 0, the first parallel port ("LPT1",
// the target of platform::PrinterOut). There is no other.
inline std::uint8_t PrinterNumber = 0;

// True when the printer can take output. Otherwise the off-line pop-up is shown and the
// result is false; the caller then prints nothing. Draws in screen positions, so the whole
// screen must be the console window.
bool PrinterReady();

// The off-line pop-up: "Printer is off-line or out of paper" in a box at columns 21 to 57,
// rows 5 to 8, a beep and " Press a key to continue."; after the key the screen is as
// before. Also shown when a print job fails part way. Whole screen as the window.
void ShowPrinterOffLine();

// Ends the print job (ClosePrinter, which asks wait while the printer holds the job); a
// printer that failed at the end, such as a print command that ends with an error, gets the
// off-line pop-up. Whole screen as the window.
void FinishPrintJob(platform::PrinterWaitFunction wait);

} // namespace varnix

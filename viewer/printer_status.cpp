#include "viewer/printer_status.h"

#include "console/boxes.h"
#include "console/colours.h"
#include "console/screen_output.h"
#include "console/screen_save.h"
#include "console/wait_key.h"
#include "platform/printer.h"

namespace varnix {
namespace {

constexpr int OffLineLeft = 21;
constexpr int OffLineTop = 5;
constexpr int OffLineWidth = 37;
constexpr int OffLineHeight = 4;

} // namespace

void ShowPrinterOffLine() {
    OpenPopup(OffLineLeft, OffLineTop, OffLineWidth, OffLineHeight);
    CurrentAttr = AttrMessage;
    WriteAt(22, 6, "Printer is off-line or out of paper");
    MoveCursor(25, 7);
    WaitKeyMessage();
    RestoreRect(OffLineLeft, OffLineTop, OffLineWidth, OffLineHeight);
}

// The PC asked the printer port for its status and took out of paper or an I/O error as
// "not ready"; here the port is the printer target, ready when it can be opened.
bool PrinterReady() {
    if (platform::PrinterCanOpen()) return true;
    ShowPrinterOffLine();
    return false;
}

void FinishPrintJob(platform::PrinterWaitFunction wait) {
    if (!platform::ClosePrinter(platform::PrinterOut, wait)) ShowPrinterOffLine();
}

} // namespace varnix

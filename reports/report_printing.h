// Printing the report screens: the screen as it shows, cell by cell, with the characters a
// printer may lack replaced by plain ones; two screens to a page.
#pragma once

#include <cstdint>
#include <string_view>

namespace varnix {

// The printed form of one screen character: the suits as H D C S, box lines as + - |, the
// shade as ":", arrows as "<-" "->" "Up" "Dn", "+-" for the plus-minus sign, "<" for the
// check mark, "*" for any other code above 127; every other code as it stands.
std::string_view PrintedForm(std::uint8_t code);

// How a printed screen ends: with the page going on, or with a form feed.
enum class PageEnd : std::uint8_t { Continued, FormFeed };

// Sends blankLines empty lines, then the rectangle's rows as they show on the screen, each
// ended by CR LF, then a form feed when asked, to PrinterOut. False when the printer failed;
// the rest of the rectangle is then not sent.
bool DumpScreen(int left, int top, int right, int bottom, int blankLines, PageEnd end);

// After the printer check, the screen's rows 1 to 24 under five empty lines (and a form
// feed when asked); the command line is drawn again afterwards. Sets failed when the printer
// is not ready or fails while the screen is sent: the off-line pop-up has then been shown and
// the job is ended.
void PrintScreen(PageEnd end, bool& failed);

// Ends the print job of F1 or F10; Esc stops a job that the printer holds. A printer that
// failed at the end gets the off-line pop-up.
void FinishReportPrintJob();

// The reports of all active players (3-CARD mode) and of the player's three combos (2-OF-3
// mode), each drawn on the screen and printed; ReportPlayer and ReportCombo are as before
// afterwards.
void PrintAllPlayers();
void PrintAllCombos();

} // namespace varnix

// The reports of varnix-batch in its three forms. Text follows the report screens: the same
// figures at the same columns, written with the screens' number format. CSV and JSON carry
// the raw counts and the derived figures at full precision, for spreadsheets and programs.
#pragma once

#include <ostream>

#include "batch/batch_options.h"
#include "batch/report_figures.h"

namespace varnix::batch {

// unicode: suit symbols, check marks and box lines as they are; otherwise ASCII stand-ins.
void WriteTextReport(std::ostream& out, const ReportFigures& figures, ReportKind kind,
                     bool unicode);

// Sections separated by an empty line, each a header line and its rows; the first column
// names the section (run, player, category, combo, seat, board).
void WriteCsvReport(std::ostream& out, const ReportFigures& figures, ReportKind kind);

// One JSON object; see the key list in the manual page.
void WriteJsonReport(std::ostream& out, const ReportFigures& figures, ReportKind kind);

// Whether a report kind takes in the player pages, the pair pages and the table.
bool ReportsPlayers(ReportKind kind);
bool ReportsCombos(ReportKind kind);
bool ReportsTable(ReportKind kind);

} // namespace varnix::batch

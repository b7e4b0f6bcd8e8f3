// The reports of varnix-batch in its three forms. Text follows the report screens: the same
// figures at the same columns, written with the screens' number format. CSV and JSON carry
// the raw counts and the derived figures, for spreadsheets and programs.
#pragma once

#include <ostream>

#include "batch/batch_options.h"
#include "batch/report_figures.h"

namespace varnix::batch {

// unicode: suit symbols, check marks and box lines as they are; otherwise ASCII stand-ins.
void WriteTextReport(std::ostream& out, const ReportFigures& figures, ReportKind kind,
                     bool unicode);

// One table with one header line: a row per player (players), per pair of a player's hole
// cards (combos) or per seat and the board (table). Counts are whole numbers, every other
// figure has CsvDecimals decimals; an open card is an empty field.
constexpr int CsvDecimals = 4;
void WriteCsvReport(std::ostream& out, const ReportFigures& figures, ReportKind kind);

// One JSON object, described by docs/varnix-batch-report.schema.json.
constexpr int JsonFormatVersion = 2;
void WriteJsonReport(std::ostream& out, const ReportFigures& figures, ReportKind kind);

// Whether a report kind takes in the player pages, the pair pages and the table.
bool ReportsPlayers(ReportKind kind);
bool ReportsCombos(ReportKind kind);
bool ReportsTable(ReportKind kind);

} // namespace varnix::batch

// The reports of varnix-batch in its three forms. Text follows the report screens: the same
// figures at the same columns, written with the screens' number format. CSV and JSON carry
// the raw counts and the derived figures, for spreadsheets and programs.
#pragma once

#include <ostream>
#include <string>

#include "batch/batch_options.h"
#include "batch/range_listing.h"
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

// The header line of the table of a report kind, line feed and all.
std::string CsvReportHeader(ReportKind kind);

// The range listing as one table: a row per hand, with its suit class, and the class's place and
// equity in the hand ranking (empty without it).
void WriteCsvRangeListing(std::ostream& out, const ListedRange& listed);

// One JSON object, described by docs/varnix-batch-report.schema.json, indented, or on one line
// (as the spots' JSON Lines write it).
constexpr int JsonFormatVersion = 2;
void WriteJsonReport(std::ostream& out, const ReportFigures& figures, ReportKind kind,
                     bool oneLine = false);

// The range listing as a JSON object: the hands by suit class, each class with its place and
// equity in the hand ranking (null without it).
void WriteJsonRangeListing(std::ostream& out, const ListedRange& listed, bool oneLine = false);

// The JSON object of a failure that leaves no report: the message and the exit status.
void WriteJsonFailure(std::ostream& out, const std::string& message, int exitCode, bool oneLine);

// Whether a report kind takes in the player pages, the pair pages and the table.
bool ReportsPlayers(ReportKind kind);
bool ReportsCombos(ReportKind kind);
bool ReportsTable(ReportKind kind);

} // namespace varnix::batch

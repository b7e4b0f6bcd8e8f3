// The changing content of the report screen: the title (row 1), the category table (rows 4
// to 12), the totals line (row 23) and the card lines (row 24).
#pragma once

#include <cstdint>

namespace varnix {

// The parts of the report page that DrawReportPage draws: the title and the category table, the
// totals line and the hole-cards line, or both.
enum class PageParts : std::uint8_t { Table, Totals, TableAndTotals };

// The page of ReportPlayer (3-CARD mode) or of ReportCombo of ReportPlayer (2-OF-3 mode), the
// parts asked for. The cursor is hidden and put back where it stood.
void DrawReportPage(PageParts parts);

// Row 1 in AttrReverse, with the centred title of the player (and combo).
void DrawReportTitle();

// The player's deals d, wins and losses after the labels of row 23, in ReportHighlight,
// each padded with blanks so that a longer number of the page before leaves no digits.
void DrawTotalsLine(std::int32_t d);

// The player's fixed hole cards from column 17 of row 24, in ReportColour, " - " for a card
// that is dealt at random; blanks up to column 39.
void DrawHoleCardsLine();

// "Community =" at column 41 of row 24 and the community cards of the trials screen from
// column 56, in CurrentAttr; the rest of the row cleared.
void DrawCommunityLine();

} // namespace varnix

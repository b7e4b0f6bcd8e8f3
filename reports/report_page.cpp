#include "reports/report_page.h"

#include <string>

#include "console/colours.h"
#include "console/cursor.h"
#include "console/screen_output.h"
#include "engine/card_text.h"
#include "engine/deal_results.h"
#include "engine/figures.h"
#include "engine/game_data.h"
#include "numbers/number_format.h"
#include "reports/report_state.h"
#include "reports/report_texts.h"

namespace varnix {
namespace {

constexpr int TitleRow = 1;
constexpr int FirstCategoryRow = 4; // category h stands on row 3 + h
constexpr int TotalsRow = 23;
constexpr int CardsRow = 24;

// The seven columns of the category table: where each starts, and the column after its
// gap, up to which the cells behind a figure are wiped.
constexpr int ResultantColumn = 13;
constexpr int ResultantPercentColumn = 26;
constexpr int ResultantOddsColumn = 33;
constexpr int WinningColumn = 44;
constexpr int WinningPercentColumn = 57;
constexpr int WinsOfResultantColumn = 65;
constexpr int WinningOddsColumn = 73;
constexpr int PastTable = 81;

constexpr int CountWidth = 11;
constexpr int PercentWidth = 6;
constexpr int ResultantOddsWidth = 8;
constexpr int WinningOddsWidth = 5;
constexpr int FigureDecimals = 2;

// Odds wider than their field are written without decimals.
constexpr double ResultantOddsLimit = 99999.99;
constexpr double WinningOddsLimit = 99.99;

bool ComboPage() {
    return ReportMode == ReportModes::TwoOfThree;
}

// R(h) and W(h) of the page: the player's counts, or in 2-OF-3 mode those of the combo.
std::int32_t ResultantCount(int h) {
    if (ComboPage()) return ComboResultant[ReportPlayer][ReportCombo][h];
    return ResultantHands[h][ReportPlayer];
}

std::int32_t WinningCount(int h) {
    if (ComboPage()) return ComboWinning[ReportPlayer][ReportCombo][h];
    return WinningHands[h][ReportPlayer];
}

int OddsDecimals(double odds, double limit) {
    return odds > limit ? 0 : FigureDecimals;
}

// One figure at its column in Attr; the gap up to the next column is wiped in ReportColour,
// since a figure wider than its field on an earlier page ran on into it.
void WriteFigure(int column, int row, std::uint8_t attr, const NumberText& figure, int next) {
    CurrentAttr = attr;
    WriteAt(column, row, figure);
    CurrentAttr = ReportColour;
    BlanksUpTo(next);
}

void DrawCategoryRow(int h, std::int32_t d) {
    const int row = FirstCategoryRow + h - 1;
    const std::uint8_t attr = h % 2 == 1 ? ReportHighlight : ReportColour;
    const std::int32_t R = ResultantCount(h);
    const std::int32_t W = WinningCount(h);
    const double resultantOdds = OddsAgainst(R, d);
    const double winningOdds = OddsAgainst(W, R);
    WriteFigure(ResultantColumn, row, attr, FormatInteger(R, CountWidth), ResultantPercentColumn);
    WriteFigure(ResultantPercentColumn, row, attr,
                FormatReal(PercentOf(R, d), PercentWidth, FigureDecimals), ResultantOddsColumn);
    WriteFigure(ResultantOddsColumn, row, attr,
                FormatReal(resultantOdds, ResultantOddsWidth,
                           OddsDecimals(resultantOdds, ResultantOddsLimit)),
                WinningColumn);
    WriteFigure(WinningColumn, row, attr, FormatInteger(W, CountWidth), WinningPercentColumn);
    WriteFigure(WinningPercentColumn, row, attr,
                FormatReal(PercentOf(W, d), PercentWidth, FigureDecimals), WinsOfResultantColumn);
    WriteFigure(WinsOfResultantColumn, row, attr,
                FormatReal(PercentOf(W, R), PercentWidth, FigureDecimals), WinningOddsColumn);
    WriteFigure(
        WinningOddsColumn, row, attr,
        FormatReal(winningOdds, WinningOddsWidth, OddsDecimals(winningOdds, WinningOddsLimit)),
        PastTable);
}

// A count from its column, then blanks up to the column before Next.
void WriteTotal(int column, std::int32_t count, int next) {
    WriteAt(column, TotalsRow, FormatInteger(count, 0));
    BlanksUpTo(next);
}

// A card of row 24: rank, suit and a blank, or " - " for no card.
void WriteCardWord(const Card& card) {
    if (card.Rank == 0) {
        WriteText(" - ");
        return;
    }
    CardText(card.Rank, card.Suit);
    WriteText(RankText);
    WriteText(SuitText);
    WriteChar(' ');
}

} // namespace

void DrawReportTitle() {
    CurrentAttr = AttrReverse;
    MoveCursor(1, TitleRow);
    ClearToEndOfLine();
    std::string title(PlayerTitle);
    title += FormatInteger(ReportPlayer, 0);
    if (ComboPage()) {
        title += ComboTitle;
        title += FormatInteger(ReportCombo, 0);
    }
    WriteAt((platform::ScreenWidth - static_cast<int>(title.size())) / 2, TitleRow, title);
}

void DrawTotalsLine(std::int32_t d) {
    CurrentAttr = ReportHighlight;
    WriteTotal(16, d, 26);
    WriteTotal(38, Wins[ReportPlayer], 48);
    WriteTotal(62, Losses[ReportPlayer], 72);
}

void DrawHoleCardsLine() {
    CurrentAttr = ReportColour;
    MoveCursor(17, CardsRow);
    for (int k = 1; k <= 3; ++k) WriteCardWord(WorkHands[ReportPlayer][k]);
    BlanksUpTo(40);
}

void DrawCommunityLine() {
    WriteAt(41, CardsRow, CommunityLabel);
    MoveCursor(56, CardsRow);
    for (int c = 1; c <= 5; ++c) WriteCardWord(CardSlots[BoardSlot + c].Card);
    ClearToEndOfLine();
}

void DrawReportPage(PageParts parts) {
    const std::int32_t D = PlayerDeals[ReportPlayer];
    const int col = CursorCol();
    const int row = CursorRow();
    SetCursorShape(CursorHidden);
    if (parts != PageParts::Totals) {
        DrawReportTitle();
        for (int h = 1; h <= CategoryCount; ++h) DrawCategoryRow(h, D);
    }
    if (parts != PageParts::Table) {
        DrawTotalsLine(D);
        DrawHoleCardsLine();
    }
    MoveCursor(col, row);
}

} // namespace varnix

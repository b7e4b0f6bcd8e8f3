#include "reports/card_boxes.h"

#include <algorithm>
#include <cstdint>

#include "console/card_box.h"
#include "console/colours.h"
#include "console/screen_output.h"
#include "engine/card_text.h"
#include "engine/deal_results.h"
#include "engine/figures.h"
#include "engine/game_data.h"
#include "numbers/number_format.h"
#include "reports/report_page.h"
#include "reports/report_state.h"
#include "reports/report_texts.h"

namespace varnix {
namespace {

// Blinking yellow on light grey.
constexpr std::uint8_t ColourMarkAttr = 0xFE;

constexpr int UsageTotalsRow = 13;
constexpr int UsedColumn = 13;
constexpr int WonColumn = 44;
constexpr int CountWidth = 11;
constexpr int MarkedLinesColumn = 15;
constexpr int MarkedLinesRow = 15;

bool MarksCard(const HolePair& pair, int k) {
    return pair.First == k || pair.Second == k;
}

// The combo's counts over the nine categories. Added up in 64 bits: stored counts that do
// not belong together cannot overflow the sum.
std::int32_t ComboSum(const OneBased<std::int32_t, CategoryCount>& counts) {
    std::int64_t sum = 0;
    for (std::int32_t count : counts) sum += count;
    return static_cast<std::int32_t>(sum);
}

// A count right-aligned in the 11 columns from Column, the blanks in ReportColour and the
// count with its text in AttrReverse.
void WriteUsageTotal(int column, std::int32_t count, std::string_view text) {
    const NumberText digits = FormatInteger(count, 0);
    CurrentAttr = ReportColour;
    MoveCursor(column, UsageTotalsRow);
    // With 800 at column 13 the blanks stop before column 13 + 11 - 3 = 21 and the digits end in
    // column 23. The max keeps the target from falling left of the start column when the number is
    // wider than the field.
    BlanksUpTo(column + std::max(CountWidth - digits.Length, 0));
    CurrentAttr = AttrReverse;
    WriteText(digits);
    WriteText(text);
}

// "■ were used 800 deals out of 2000, 40.00 %": the share is left out when either count is 0.
void WriteUsageLine(int row, std::string_view lead, std::int32_t part, std::string_view middle,
                    std::int32_t whole) {
    WriteAt(MarkedLinesColumn, row, lead);
    WriteText(FormatInteger(part, 0));
    WriteText(middle);
    WriteText(FormatInteger(whole, 0));
    // Testing whole as well keeps a percentage of zero deals or wins from being worked out.
    if (part != 0 && whole != 0) {
        WriteText(", ");
        WriteText(FormatReal(PercentOf(part, whole), 6, 2));
        WriteText(" %");
    }
    // Wipes what a longer earlier line left behind.
    ClearToEndOfLine();
}

} // namespace

std::uint8_t CheckMarkAttr() {
    return ColourDisplay ? ColourMarkAttr : static_cast<std::uint8_t>(AttrReverse | BlinkBit);
}

void DrawCardBoxes() {
    for (const CardBoxPlace& box : CardBoxPlaces) DrawCardBox(box.Top, box.Left, box.Height);
}

void ShowHoleCards() {
    CurrentAttr = AttrReverse;
    for (int k = 1; k <= 3; ++k) {
        const CardBoxPlace& box = CardBoxPlaces[k];
        const Card& card = WorkHands[ReportPlayer][k];
        MoveCursor(box.TextCol(), box.TextRow());
        // Rank 0 stands for a card that is not fixed; its box gets only the blanks below.
        if (card.Rank != 0) {
            CardText(card.Rank, card.Suit);
            WriteText(RankText);
            // Only the suit takes the accent; the rank is already written in AttrReverse.
            CurrentAttr = IsRedCard(card) ? AttrAccent : AttrReverse;
            WriteText(SuitText);
            WriteChar(' ');
        }
        // The suit may have changed the attribute, so it is set back for the blanks and for the
        // next card's rank. The blanks run through TextCol + 3, which is MarkCol, and so erase an
        // old check mark.
        CurrentAttr = AttrReverse;
        BlanksUpTo(box.TextCol() + 4);
    }
}

// Writes a blank in the box that is not part of the combo, so moving to another combo needs no
// clearing first. The blinking attribute stays current afterwards.
void ShowComboMarks() {
    CurrentAttr = CheckMarkAttr();
    const HolePair& pair = PairTable[ReportCombo];
    for (int k = 1; k <= 3; ++k) {
        const CardBoxPlace& box = CardBoxPlaces[k];
        MoveCursor(box.MarkCol(), box.TextRow());
        WriteChar(MarksCard(pair, k) ? CheckMark : ' ');
    }
}

void DrawComboUsage() {
    const int p = ReportPlayer;
    const std::int32_t used = ComboSum(ComboResultant[p][ReportCombo]);
    const std::int32_t won = ComboSum(ComboWinning[p][ReportCombo]);
    WriteUsageTotal(UsedColumn, used, TotalUsedText);
    WriteUsageTotal(WonColumn, won, TotalWinsText);
    // WriteUsageTotal leaves AttrReverse current, so the colour has to be set again for the lines
    // below.
    CurrentAttr = ReportColour;
    WriteAt(MarkedLinesColumn, MarkedLinesRow, MarkedCardsLine);
    WriteUsageLine(MarkedLinesRow + 1, UsedLead, used, UsedMiddle, PlayerDeals[p]);
    WriteUsageLine(MarkedLinesRow + 2, WonLead, won, WonMiddle, Wins[p]);
}

void ClearComboUsage() {
    CurrentAttr = ReportColour;
    MoveCursor(1, UsageTotalsRow);
    ClearToEndOfLine();
    // These rows also hold the card boxes, whose last mark column is 8 + 4 = 12, so clearing
    // starts to the right of them. Row 13 lies above the boxes and can be cleared from column 1.
    for (int row = UsageTotalsRow + 1; row <= MarkedLinesRow + 2; ++row) {
        MoveCursor(MarkedLinesColumn, row);
        ClearToEndOfLine();
    }
}

} // namespace varnix

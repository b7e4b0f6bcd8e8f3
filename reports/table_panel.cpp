#include "reports/table_panel.h"

#include <cstdint>
#include <string>

#include "console/colours.h"
#include "console/screen_output.h"
#include "engine/card_text.h"
#include "engine/deal_results.h"
#include "engine/game_data.h"
#include "numbers/number_format.h"
#include "reports/card_boxes.h"
#include "reports/report_state.h"

namespace varnix {
namespace {

constexpr int PanelLeft = 16;
constexpr int TopRow = 18;
constexpr int UpperSeatsRow = 19;
constexpr int CommunityRow = 20;
constexpr int LowerSeatsRow = 21;
constexpr int BottomRow = 22;
// The first entry of a row starts two columns right of this, just inside the left edge.
constexpr int SeatsStart = 15;
constexpr int ProvisionalTopWidth = 20;

constexpr char DoubleHorizontal = '\xCD';
constexpr std::string_view DoubleVertical = "\xBA";
constexpr std::string_view TopLeft = "\xC9";
constexpr std::string_view TopRight = "\xBB";
constexpr std::string_view BottomLeft = "\xC8";
constexpr std::string_view BottomRight = "\xBC";

std::string Horizontal(int count) {
    return std::string(static_cast<std::size_t>(count > 0 ? count : 0), DoubleHorizontal);
}

// A fixed card in the panel: rank and suit in AttrAccent when red, AttrReverse when black.
void WriteSeatCard(const Card& card) {
    if (card.Rank == 0) {
        CurrentAttr = ReportColour;
        WriteText("--");
        return;
    }
    CardText(card.Rank, card.Suit);
    CurrentAttr = IsRedCard(card) ? AttrAccent : AttrReverse;
    WriteText(RankText);
    WriteText(SuitText);
}

// "3)" and the player's three hole cards, or "Out " for a player who does not take part;
// two untouched columns before it.
void WriteSeat(int player) {
    MoveCursor(CursorCol() + 2, CursorRow());
    CurrentAttr = ReportColour;
    WriteText(FormatInteger(player, 0));
    WriteText(")");
    if (!PlayerActive[player]) {
        WriteText("Out ");
        return;
    }
    for (int k = 1; k <= 3; ++k) WriteSeatCard(WorkHands[player][k]);
}

// The five community cards; a red card in the accent colour on the report background.
void WriteCommunityCards(int column) {
    const auto redAttr = static_cast<std::uint8_t>((AttrAccent & 0x0F) | ReportColour);
    MoveCursor(column, CommunityRow);
    for (int c = 1; c <= 5; ++c) {
        const Card& card = CardSlots[BoardSlot + c].Card;
        CurrentAttr = ReportColour;
        if (card.Rank == 0) {
            WriteText("--");
            continue;
        }
        CardText(card.Rank, card.Suit);
        if (IsRedCard(card)) CurrentAttr = redAttr;
        WriteText(RankText);
        WriteText(SuitText);
        WriteChar(' ');
    }
}

} // namespace

void DrawTablePanel() {
    CurrentAttr = ReportColour;
    WriteAt(PanelLeft, TopRow, std::string(TopLeft) + Horizontal(ProvisionalTopWidth));
    WriteAt(PanelLeft, UpperSeatsRow, DoubleVertical);
    MoveCursor(SeatsStart, UpperSeatsRow);
    for (int player = 1; player <= 5; ++player) WriteSeat(player);
    int right = CursorCol();
    CurrentAttr = ReportColour;
    WriteAt(PanelLeft, CommunityRow, DoubleVertical);
    WriteAt(PanelLeft, LowerSeatsRow, DoubleVertical);
    MoveCursor(SeatsStart, LowerSeatsRow);
    for (int player = PlayerMax; player >= 6; --player) WriteSeat(player);
    if (CursorCol() > right) right = CursorCol();
    CurrentAttr = ReportColour;
    WriteAt(PanelLeft, BottomRow, std::string(BottomLeft) + Horizontal(right - PanelLeft));
    WriteAt(PanelLeft + ProvisionalTopWidth, TopRow,
            Horizontal(right - (PanelLeft + ProvisionalTopWidth)) + std::string(TopRight));
    for (int row = UpperSeatsRow; row <= LowerSeatsRow; ++row) WriteAt(right, row, DoubleVertical);
    WriteAt(right, BottomRow, BottomRight);
    WriteCommunityCards(PanelLeft + (right - PanelLeft) / 2 - 6);
}

} // namespace varnix

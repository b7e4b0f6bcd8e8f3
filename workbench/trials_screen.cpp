#include "workbench/trials_screen.h"

#include <string_view>

#include "console/card_box.h"
#include "console/colours.h"
#include "console/cursor.h"
#include "console/screen_output.h"
#include "engine/card_text.h"
#include "engine/game_data.h"
#include "numbers/number_format.h"
#include "platform/screen.h"
#include "reports/card_boxes.h"

namespace varnix {
namespace {

constexpr int DealsLineColumn = 12;
constexpr std::string_view DealsLineText = "   deals completed.  Maximum: 2000000000";
constexpr int DetailsColumn = 55;
constexpr std::string_view DetailsText = "\xF1 keys-Change details";
static_assert(DealsLineText.size() == 40);

// One cell of a card's face, written straight into the screen's cells: display mode 1 draws
// every dealt card, 35 per deal, and a call through the console per character would cost
// more than the deal. The trials screen has the whole screen as its window.
void PutFaceCell(int x, int y, char c, std::uint8_t attr) {
    if (x <= platform::ScreenWidth)
        platform::Screen.Cells[y][x] = {static_cast<std::uint8_t>(c), attr};
    else
        ++platform::ClippedCells;
}

void SetSlotPosition(int s) {
    const SlotPosition at = TrialsSlotPosition(s);
    CardSlots[s].X = at.X;
    CardSlots[s].Y = at.Y;
}

void DrawPlayerLabel(int p) {
    CurrentAttr = AttrReverse;
    WriteAt(LabelColumn(p), LabelRow(p), "#");
    WriteText(FormatInteger(p, 2));
}

enum class PlayerRow : std::uint8_t { Top, Bottom };

// The boxes of one row of players: hole card 1 of each (after his label), then card 2 of
// each, then card 3, so that the boxes overlap as a fanned stack.
void DrawPlayerRow(PlayerRow row) {
    for (int k = 1; k <= 3; ++k) {
        for (int j = 1; j <= 5; ++j) {
            const int p = row == PlayerRow::Top ? j : 11 - j;
            if (k == 1) DrawPlayerLabel(p);
            DrawCardBox(HoleBoxTop(p, k), HoleBoxLeft(p, k),
                        k == 1 ? CardBoxHeight::Short : CardBoxHeight::Full);
            SetSlotPosition(HoleSlot(p, k));
        }
    }
}

void DrawBoardRow() {
    for (int c = 1; c <= 5; ++c) {
        DrawCardBox(BoardBoxTop, BoardBoxLeft(c), CardBoxHeight::Full);
        SetSlotPosition(BoardSlot + c);
    }
}

} // namespace

void DrawTableBoxes() {
    DrawPlayerRow(PlayerRow::Top);
    DrawBoardRow();
    DrawPlayerRow(PlayerRow::Bottom);
}

void DrawDealsLine() {
    CurrentAttr = AttrBackdrop;
    WriteAt(DealsLineColumn, DealsRow, DealsLineText);
    if (DealsDone == 0) WriteAt(DealsLineColumn, DealsRow, "0");
    WriteAt(DetailsColumn, DealsRow, DetailsText);
}

void ShowSetupInSlots() {
    SetCursorShape(CursorHidden);
    for (int p = 1; p <= PlayerMax; ++p) {
        for (int k = 1; k <= 3; ++k) CardSlots[HoleSlot(p, k)].Card = SetupHands[p][k];
    }
    for (int c = 1; c <= 5; ++c) CardSlots[BoardSlot + c].Card = FixedBoard[c];
    for (int s = 1; s <= SlotCount; ++s) DrawSlot(s);
    CurrentAttr = AttrBackdrop;
}

void DrawSlot(int s) {
    const CardSlot& slot = CardSlots[s];
    CardText(slot.Card.Rank, slot.Card.Suit);
    const bool red = IsRedCard(slot.Card);
    int x = slot.X;
    for (char c : RankText) PutFaceCell(x++, slot.Y, c, AttrReverse);
    for (char c : SuitText) PutFaceCell(x++, slot.Y, c, red ? AttrAccent : AttrReverse);
    PutFaceCell(x, slot.Y, ' ', AttrReverse);
    CurrentAttr = AttrReverse;
    MoveCursor(slot.X, slot.Y);
}

void PlaceCursor() {
    MoveCursor(CardSlots[CursorSlot].X, CardSlots[CursorSlot].Y);
}

void ShowOutMark(int p) {
    UseInverseColours();
    WriteAt(OutMarkColumn(p), OutMarkRow(p), PlayerActive[p] ? "   " : "Out");
}

} // namespace varnix

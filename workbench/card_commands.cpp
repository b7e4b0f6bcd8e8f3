#include "workbench/card_commands.h"

#include <string_view>

#include "console/beep.h"
#include "console/cursor.h"
#include "console/keys.h"
#include "dialogues/message_box.h"
#include "engine/game_data.h"
#include "engine/setup.h"
#include "workbench/card_picker.h"
#include "workbench/live_panels.h"
#include "workbench/trials_screen.h"

namespace varnix {
namespace {

constexpr int ClearCardsRowHint = 10;

void EmptySlot(int s) {
    // The picker entry is found from the card, so it must be freed before the slot is emptied.
    FreePickerEntry(CardSlots[s].Card);
    CardSlots[s].Card = {};
}

} // namespace

void ClearCardsCommand() {
    const std::uint8_t answer = PromptBox(
        {" Clear Card(s):", "  \x11\xC4\xD9=One card", "  Y(es)=All", "  Esc=Exit", " Command\x10"},
        ClearCardsRowHint, KeySet{KeyEnter, KeyEsc, 'Y', 'y'});
    switch (answer) {
    case 'Y': ClearAllCards(); break;
    case KeyEnter: ClearOneCard(); break;
    default: PlaceCursor(); break;
    }
}

void ClearOneCard() {
    const std::uint8_t slot = CursorSlot;
    EmptySlot(CursorSlot);
    SyncBoardCards();
    SyncHoleCards();
    ShowSetupInSlots();
    CursorSlot = slot;
    PlaceCursor();
}

void ClearAllCards() {
    const std::uint8_t slot = CursorSlot;
    FixedBoard = {};
    for (CardSlot& s : CardSlots) s.Card = {};
    // Stops before entry 53, the empty card, which AssignCard does not mark either.
    for (int n = 1; n < EmptyPickerEntry; ++n) CardPicker[n].Placed = 0;
    SyncHoleCards();
    ShowSetupInSlots();
    CursorSlot = slot;
    PlaceCursor();
}

void AddPlayer() {
    CountPlayers();
    // Refusing at the maximum keeps the increased count within the players 1 to PlayerMax.
    if (PlayerCount >= PlayerMax) {
        Beep();
        return;
    }
    SetCursorShape(CursorHidden);
    ++PlayerCount;
    PlayerActive[PlayerCount] = true;
    ShowOutMark(PlayerCount);
    PlaceCursor();
}

void RemovePlayer() {
    const std::uint8_t slot = CursorSlot;
    CountPlayers();
    SetCursorShape(CursorHidden);
    const int n = PlayerCount;
    const bool out = n > 1;
    if (out) {
        PlayerActive[n] = false;
        ShowOutMark(n);
        ClearHandNames();
        ClearPlayerFigures(n);
    } else {
        Beep();
    }
    for (int k = 1; k <= 3; ++k) EmptySlot(HoleSlot(n, k));
    SyncHoleCards();
    ShowSetupInSlots();
    if (out) PlayerCount = static_cast<std::uint8_t>(n - 1);
    CursorSlot = slot;
    PlaceCursor();
}

} // namespace varnix

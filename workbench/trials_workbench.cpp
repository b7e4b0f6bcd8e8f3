#include "workbench/trials_workbench.h"

#include "console/cursor.h"
#include "console/keys.h"
#include "console/saved_console.h"
#include "console/screen_save.h"
#include "dialogues/save_dialogues.h"
#include "engine/deck.h"
#include "engine/game_data.h"
#include "engine/setup.h"
#include "reports/report_browser.h"
#include "workbench/card_commands.h"
#include "workbench/card_picker.h"
#include "workbench/live_panels.h"
#include "workbench/run_control.h"
#include "workbench/run_state.h"
#include "workbench/trials_entry.h"
#include "workbench/trials_refresh.h"
#include "workbench/trials_screen.h"

namespace varnix {
namespace {

constexpr std::uint8_t FirstBottomSlot = 16;
constexpr std::uint8_t FirstBoardSlot = BoardSlot + 1;

void MoveTo(int slot) {
    CursorSlot = static_cast<std::uint8_t>(slot);
    PlaceCursor();
}

void CursorUp() {
    MoveTo(CursorSlot == 1 ? SlotCount : CursorSlot - 1);
}
void CursorDown() {
    MoveTo(CursorSlot == SlotCount ? 1 : CursorSlot + 1);
}
// PgUp: from the bottom players up to the community cards, from anywhere else to slot 1.
void CursorPageUp() {
    const bool bottom = CursorSlot >= FirstBottomSlot && CursorSlot <= BoardSlot;
    MoveTo(bottom ? FirstBoardSlot : 1);
}
// PgDn: from the top players down to the community cards, from anywhere else to slot 28
// (the first card of the bottom row's leftmost player).
void CursorPageDown() {
    MoveTo(CursorSlot < FirstBottomSlot ? FirstBoardSlot : HoleSlot(10, 1));
}
void CursorHome() {
    MoveTo(1);
}
void CursorEnd() {
    MoveTo(SlotCount);
}
void AssignBackward() {
    AssignCard(Direction::Backward);
}
void AssignForward() {
    AssignCard(Direction::Forward);
}
void RemoveLastPlayer() {
    SyncBoardCards();
    RemovePlayer();
}
void DetailsForward() {
    ChangeDetails(Direction::Forward, PanelRefresh::Full);
    PlaceCursor();
}
void DetailsBackward() {
    ChangeDetails(Direction::Backward, PanelRefresh::Full);
    PlaceCursor();
}

// F2: the setup synchronised and saved; the cursor stays where it was.
void SaveResults() {
    const std::uint8_t slot = CursorSlot;
    SaveCommand();
    CursorSlot = slot;
    PlaceCursor();
}

// F4: a results file loaded and everything redrawn from it, the picker's cards marked anew.
void LoadResults() {
    if (LoadCommand()) {
        CountPlayers();
        RefreshAll();
        MarkPickerFromSlots();
    }
    PlaceCursor();
}

struct TrialsKey {
    std::uint8_t Key;
    void (*Action)();
};

// Every key of the trials screen but Esc, which leaves it; other keys do nothing.
// clang-format off
constexpr TrialsKey TrialsKeys[] = {
    {KeyUp,        &CursorUp},
    {KeyDown,      &CursorDown},
    {KeyTab,       &CursorDown},
    {KeyPgUp,      &CursorPageUp},
    {KeyPgDn,      &CursorPageDown},
    {KeyHome,      &CursorHome},
    {KeyEnd,       &CursorEnd},
    {KeyLeft,      &AssignBackward},
    {KeyRight,     &AssignForward},
    {KeyF1,        &RunTrials},
    {KeyEnter,     &AskTrials},
    {KeyF2,        &SaveResults},
    {KeyF4,        &LoadResults},
    {KeyF5,        &OpenReports},
    {KeyF10,       &ClearCardsCommand},
    {KeyBackspace, &ClearTotalsCommand},
    {KeyIns,       &AddPlayer},
    {KeyDel,       &RemoveLastPlayer},
    {'+',          &DetailsForward},
    {'-',          &DetailsBackward},
};
// clang-format on

void ActOnKey(std::uint8_t key) {
    for (const TrialsKey& binding : TrialsKeys) {
        if (binding.Key == key) {
            binding.Action();
            return;
        }
    }
}

} // namespace

void TrialsWorkbench() {
    BuildDeck();
    BuildTrialsScreen();
    RefreshAll();
    // The loop ends on the Esc that it read itself: the key that ends a pause during a run
    // lands in LastKey too, and only continues the run.
    std::uint8_t key = 0;
    do {
        key = LastKey = ReadKeyCode();
        ActOnKey(key);
        SetCursorShape(NormalCursorShape);
    } while (key != KeyEsc);
    // The next visit shows the boxes from the setup: cards placed since the last
    // synchronisation would vanish from them while the picker still held them in use.
    SyncHoleCards();
    SyncBoardCards();
}

void ClearTotalsCommand() {
    ClearTotals();
    SetCursorShape(CursorHidden);
    ShowPanelInFull();
    ShowDealsDone();
    PlaceCursor();
}

void ResetWorkbench() {
    CursorSlot = 1;
    PanelGroup = 1;
    PanelPlayer = 1;
    CardPicker = StartCardPicker();
}

void OpenReports() {
    const SavedConsole found = RememberConsole();
    SetCursorShape(CursorHidden);
    CopyScreenTo(TrialsScreenCopy);
    ShowReports();
    CopyScreenFrom(TrialsScreenCopy);
    PutBackConsole(found);
}

} // namespace varnix

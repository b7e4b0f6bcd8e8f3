#include "workbench/deal_display.h"

#include "engine/game_data.h"
#include "workbench/live_panels.h"
#include "workbench/run_state.h"
#include "workbench/trials_screen.h"

namespace varnix {
namespace {

// The slots of the cards that the deal dealt: the open hole positions of the players taking
// part, then the open community positions.
void DrawDealtCards() {
    for (int p = 1; p <= PlayerMax; ++p) {
        if (!PlayerActive[p]) continue;
        for (int k = 1; k <= 3; ++k) {
            if (SetupHands[p][k].Rank == 0) DrawSlot(HoleSlot(p, k));
        }
    }
    for (int c = 1; c <= 5; ++c) {
        if (FixedBoard[c].Rank == 0) DrawSlot(BoardSlot + c);
    }
}

} // namespace

void ShowDealResult(std::int32_t shownDeals) {
    ShowDealsDone();
    if (DisplayMode == DisplayModes::DealtCards) DrawDealtCards();
    const bool figuresDue = FiguresDueSince(shownDeals);
    if (PanelMode == PlayerPanel) {
        if (DisplayMode != DisplayModes::EveryFiftieth || figuresDue) {
            ShowPlayerPanel(PanelRefresh::AfterDeal);
        }
    } else {
        if (DisplayMode == DisplayModes::DealtCards) ShowHandNames();
        ShowHandsPanel(figuresDue ? PanelRefresh::Full : PanelRefresh::AfterDeal);
    }
}

} // namespace varnix

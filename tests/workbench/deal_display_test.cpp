// What the trials screen shows of the deals of a run: every dealt card in display mode 1, the
// deal count after every deal, and the figures of the live panel as each display mode asks,
// the figures that modes 3 and 4 leave out at every 50th deal.
#include "workbench/deal_display.h"

#include <gtest/gtest.h>

#include <string>

#include "console/colours.h"
#include "engine/card_text.h"
#include "engine/deal.h"
#include "engine/figures.h"
#include "engine/game_data.h"
#include "numbers/number_format.h"
#include "tests/workbench/workbench_test.h"
#include "workbench/live_panels.h"
#include "workbench/run_state.h"
#include "workbench/trials_refresh.h"
#include "workbench/trials_screen.h"

namespace varnix {
namespace {

class DealDisplay : public testing::WorkbenchTest {
protected:
    // The trials screen as a run starts on it: built, showing the setup, the setup
    // synchronised.
    static void StartRun() {
        BuildTrialsScreen();
        RefreshAll();
        test::Synchronise();
    }

    // One deal of the run, shown as the display mode asks.
    static void ShownDeal() {
        const std::int32_t shownDeals = DealsDone;
        ASSERT_TRUE(PlayDeal(DealDetailOf(DisplayMode)));
        ShowDealResult(shownDeals);
    }

    static std::string Text(const NumberText& figure) { return std::string(figure.View()); }
};

TEST_F(DealDisplay, DisplayModeOneShowsEveryDealtCardInItsBoxAndTheHandNames) {
    UsePlayers(3);
    PlaceCard(HoleSlot(2, 2), "Jc");
    PlaceCard(BoardSlot + 2, "5d");
    StartRun();
    DisplayMode = DisplayModes::DealtCards;
    ShownDeal();

    EXPECT_EQ(TextAt(3, DealsRow, 10), "         1");
    for (int s = 1; s <= SlotCount; ++s) {
        const Card card = CardSlots[s].Card;
        const bool shown = s > BoardSlot || PlayerActive[(s + 2) / 3];
        ASSERT_EQ(card.Rank != 0, shown) << "slot " << s;
        if (!shown) {
            EXPECT_EQ(SlotText(s), "    ") << s;
            continue;
        }
        CardText(card.Rank, card.Suit);
        EXPECT_EQ(SlotText(s).substr(0, RankText.size() + 1), RankText + SuitText) << s;
    }
    EXPECT_EQ(SlotText(HoleSlot(2, 2)), "J\x05  ");
    EXPECT_EQ(SlotText(BoardSlot + 2), "5\x04  ");
    for (int p = 1; p <= 3; ++p) {
        EXPECT_EQ(TextAt(HandNameColumn(p), HandNameRow(p), 10), HandNames[p]) << p;
        EXPECT_EQ(AttrAt(HandNameColumn(p), HandNameRow(p)),
                  WinnerFlags[p] ? AttrReverse : AttrBackdrop);
    }
}

TEST_F(DealDisplay, OtherModesLeaveTheBoxesOfTheHoleCardsAsTheSetupShowsThem) {
    UsePlayers(4);
    PlaceCard(HoleSlot(1, 1), "Ah");
    StartRun();
    for (DisplayModes mode :
         {DisplayModes::Figures, DisplayModes::Counts, DisplayModes::EveryFiftieth}) {
        DisplayMode = mode;
        ShownDeal();
        EXPECT_EQ(SlotText(HoleSlot(1, 1)), "A\x03  ") << int(mode);
        for (int s = 2; s <= 30; ++s) EXPECT_EQ(SlotText(s), "    ") << int(mode) << " " << s;
        EXPECT_EQ(TextAt(3, DealsRow, 10), Text(FormatInteger(DealsDone, 10)));
    }
}

// Deal by deal, what each panel shows of player 1 in each display mode: its counts and reals
// as they stand, or as they stood at the last multiple of FiguresEvery.
TEST_F(DealDisplay, EachModeWritesItsFiguresOfTheTwoPanels) {
    const struct {
        std::uint8_t Display, Panel;
        bool CountsEveryDeal, RealsEveryDeal;
    } cases[] = {
        {1, PlayerPanel, true, true},   {2, PlayerPanel, true, true}, {3, PlayerPanel, true, false},
        {4, PlayerPanel, false, false}, {1, HandsPanel, true, true},  {2, HandsPanel, true, true},
        {3, HandsPanel, true, false},   {4, HandsPanel, true, false},
    };
    for (const auto& c : cases) {
        ResetState(11);
        UsePlayers(2);
        StartRun();
        DisplayMode = static_cast<DisplayModes>(c.Display);
        if (c.Panel == HandsPanel) {
            PanelMode = HandsPanel;
            DrawHandsPanel();
            ShowHandsPanel(PanelRefresh::Full);
        }
        const std::string where =
            "mode " + std::to_string(c.Display) + " panel " + std::to_string(c.Panel) + " deal ";
        Totals atLastFigures = GameTotals;
        for (int deal = 1; deal <= 2 * FiguresEvery + 3; ++deal) {
            ShownDeal();
            if (DealsDone % FiguresEvery == 0) atLastFigures = GameTotals;
            const Totals& counts = c.CountsEveryDeal ? GameTotals : atLastFigures;
            const Totals& reals = c.RealsEveryDeal ? GameTotals : atLastFigures;
            if (c.Panel == PlayerPanel) {
                ASSERT_EQ(TextAt(6, 20, 10), Text(FormatInteger(counts.Wins[1], 10)))
                    << where << deal;
                ASSERT_EQ(TextAt(6, 21, 10), Text(FormatInteger(counts.Losses[1], 10)))
                    << where << deal;
                const double percent = WinPercentage(reals.Wins[1], reals.Losses[1], 2);
                ASSERT_EQ(TextAt(10, 22, 6), Text(FormatReal(percent, 6, 2))) << where << deal;
            } else {
                // One pair, on the right half's third row: its count and its percentage.
                const std::int32_t pairs = counts.ResultantHands[2][1];
                ASSERT_EQ(TextAt(59, 22, 10), Text(FormatInteger(pairs, 10))) << where << deal;
                const double percent = PercentOf(reals.ResultantHands[2][1], reals.DealsDone);
                ASSERT_EQ(TextAt(69, 22, 6), Text(FormatReal(percent, 6, 2))) << where << deal;
            }
        }
    }
}

TEST(FiguresDue, AMultipleOfFiftyReachedSinceTheDealsShown) {
    const struct {
        std::int32_t Shown, Done;
        bool Due;
    } cases[] = {{49, 50, true},   {50, 51, false},      {0, 49, false},
                 {0, 16384, true}, {16384, 32768, true}, {16350, 16384, false},
                 {-1, 0, true},    {149, 150, true},     {150, 199, false}};
    for (const auto& c : cases) {
        DealsDone = c.Done;
        EXPECT_EQ(FiguresDueSince(c.Shown), c.Due) << c.Shown << " to " << c.Done;
    }
    DealsDone = 0;
}

} // namespace
} // namespace varnix

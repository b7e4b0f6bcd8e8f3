// F2 and F4 on the trials screen: saving keeps the cursor's box, loading redraws everything
// from the file and marks the picker's cards anew.
#include <gtest/gtest.h>

#include <filesystem>

#include "dialogues/file_name_entry.h"
#include "dialogues/save_dialogues.h"
#include "engine/setup.h"
#include "results/results_file.h"
#include "tests/workbench/workbench_test.h"
#include "workbench/card_picker.h"
#include "workbench/trials_refresh.h"
#include "workbench/trials_screen.h"

namespace varnix {
namespace {

class ResultsKeys : public testing::WorkbenchTest {
protected:
    void SetUp() override {
        WorkbenchTest::SetUp();
        Tree.Open();
    }
    void TearDown() override {
        ResultsChanged = false;
        Tree.Close();
        WorkbenchTest::TearDown();
    }

    testing::ResultsTree Tree;
};

TEST_F(ResultsKeys, SaveWritesTheBoxesAndKeepsTheCursorsBox) {
    ResultsChanged = true;
    Press(KeyDown);
    Press(KeyDown);
    Press(KeyRight); // slot 3: the Two of hearts, not yet synchronised
    Press(KeyF2);
    Press(KeyEnter); // the name offered
    RunWorkbench();

    EXPECT_EQ(std::filesystem::file_size(Tree.Root + "/OMAHA.PKR"), 3924u);
    EXPECT_FALSE(ResultsChanged);
    EXPECT_EQ(SetupHands[1][3].Rank, 1);
    EXPECT_EQ(LastShown().CursorX, CardSlots[3].X);
    EXPECT_EQ(LastShown().CursorY, CardSlots[3].Y);
}

TEST_F(ResultsKeys, LoadRedrawsFromTheFileAndThePickerSkipsItsCards) {
    UsePlayers(4);
    PlaceCard(HoleSlot(3, 1), "Kc");
    DealsDone = 1234;
    Wins[1] = 1000;
    Losses[1] = 234;
    // The hands that such wins came with, as play counts them.
    ResultantHands[2][1] = ComboResultant[1][1][2] = 1234;
    WinningHands[2][1] = ComboWinning[1][1][2] = 1000;
    BuildTrialsScreen(); // the slot positions that a results file carries
    ASSERT_TRUE(WriteResultsFile(CurrentResultsFile));

    ResetState(7); // ten players, no cards, no totals
    PlaceCard(1, "2h");
    Press(KeyF4);
    Press(KeyEnter);
    Press(KeyRight); // slot 1, empty after the load: the Two of hearts is free again
    Press(KeyLeft);
    for (int i = 1; i <= 37; ++i) Press(KeyRight); // up to the Queen of clubs
    Press(KeyRight);                               // the King of clubs is taken: the Ace
    RunWorkbench();

    const auto& loaded = Shown(2);
    EXPECT_EQ(SlotText(loaded, 1), "    ");
    EXPECT_EQ(SlotText(loaded, HoleSlot(3, 1)), "K\x05  ");
    EXPECT_EQ(loaded.Text(3, 8, 10), "      1234");
    EXPECT_EQ(loaded.Text(6, 20, 10), "      1000");
    EXPECT_EQ(loaded.Text(10, 22, 6), " 81.04");
    EXPECT_EQ(loaded.Text(67, 6, 3), "Out"); // player 5
    EXPECT_EQ(SlotText(Shown(3), 1), "2\x03  ");
    EXPECT_EQ(SlotText(Shown(4 + 37), 1), "Q\x05  ");
    EXPECT_EQ(SlotText(1), "A\x05  ");
    EXPECT_EQ(PlayerCount, 4);
    EXPECT_FALSE(ResultsChanged);
    EXPECT_NE(CardPicker[PickerIndex(test::CardOf("Kc"))].Placed, 0);
}

} // namespace
} // namespace varnix

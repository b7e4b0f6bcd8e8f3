// The trials screen and its keys: the geometry, the card picker, the cursor keys, adding and
// removing players, clearing cards and clearing the totals.
#include <gtest/gtest.h>

#include <string>

#include "console/colours.h"
#include "console/cursor.h"
#include "engine/setup.h"
#include "tests/workbench/workbench_test.h"
#include "workbench/card_picker.h"
#include "workbench/message_line.h"
#include "workbench/run_control.h"
#include "workbench/trials_screen.h"

namespace varnix {
namespace {

using test::CardOf;

// Keys are queued first and played by RunWorkbench, which adds a closing Esc. Shown(i) is the
// screen just before key i, counted from 0 over all queued keys, those of GoToSlot included, so
// the effect of key i is seen in Shown(i + 1). Globals such as CardSlots hold the state after the
// whole run.
class TrialsScreen : public testing::WorkbenchTest {
protected:
    // Home, then Down to slot s.
    void GoToSlot(int s) {
        // Queues s keys, one Home and s - 1 Downs: GoToSlot(4) is Home, Down, Down, Down. Starting
        // from Home makes the result independent of where the cursor stood.
        Press(KeyHome);
        for (int i = 1; i < s; ++i) Press(KeyDown);
    }
    // Reads the picker table as it stands when called, so after RunWorkbench it tells about the
    // final state and not about an earlier frame.
    bool PickerInUse(std::string_view card) const {
        return CardPicker[PickerIndex(CardOf(card))].Placed != 0;
    }
};

// With no keys queued the workbench reads just the closing Esc, so the frame examined is the
// opening screen. The escapes in the expected texts are code-page-437 box characters.
TEST_F(TrialsScreen, BoxesLabelsDealsLineAndLegend) {
    RunWorkbench();

    // Player 1: the short box of card 1, card 2 two rows lower, card 3 over card 1's edge.
    EXPECT_EQ(TextAt(2, 2, 11), "\xDA\xC4\xC4\xC4\xC4\xDA\xC4\xC4\xC4\xC4\xBF");
    EXPECT_EQ(TextAt(2, 3, 11), "\xB3    \xB3    \xB3");
    EXPECT_EQ(TextAt(2, 4, 11), "\xDA\xC4\xC4\xC4\xC4\xB3    \xB3");
    EXPECT_EQ(TextAt(2, 5, 11), "\xB3    \xC0\xC4\xC4\xC4\xC4\xD9");
    EXPECT_EQ(TextAt(2, 6, 6), "\xB3    \xB3");
    EXPECT_EQ(TextAt(2, 7, 6), "\xC0\xC4\xC4\xC4\xC4\xD9");
    EXPECT_EQ(AttrAt(2, 3), AttrPlain);
    EXPECT_EQ(AttrAt(3, 3), AttrReverse);
    EXPECT_EQ(TextAt(15, 9, 6), "\xDA\xC4\xC4\xC4\xC4\xBF");  // community card 1
    EXPECT_EQ(TextAt(59, 12, 6), "\xC0\xC4\xC4\xC4\xC4\xD9"); // community card 5

    EXPECT_EQ(TextAt(13, 4, 3), "# 1");
    EXPECT_EQ(TextAt(77, 4, 3), "# 5");
    EXPECT_EQ(TextAt(13, 16, 3), "#10");
    EXPECT_EQ(TextAt(77, 16, 3), "# 6");
    EXPECT_EQ(AttrAt(13, 16), AttrReverse);

    EXPECT_EQ(RowText(8), "           0  deals completed.  Maximum: 2000000000   \xF1 keys-Change "
                          "details     ");
    EXPECT_EQ(AttrAt(20, 8), AttrBackdrop);
    EXPECT_EQ(TextAt(1, 25, 78), KeyLegendText);
    EXPECT_EQ(TextAt(79, 25, 2), "  ");
    EXPECT_EQ(AttrAt(80, 25), AttrReverse);
    // The row labels are single characters in column 1 of rows 20 to 24, joined here into one
    // string so that one comparison checks them all and their order.
    EXPECT_EQ(TextAt(1, 20, 1) + TextAt(1, 21, 1) + TextAt(1, 22, 1) + TextAt(1, 23, 1) +
                  TextAt(1, 24, 1),
              "WL%O$");
    EXPECT_EQ(TextAt(3, 22, 3), "# 1");
    EXPECT_EQ(TextAt(67, 22, 3), "# 5");

    // The cursor on slot 1, visible.
    EXPECT_EQ(LastShown().CursorX, 3);
    EXPECT_EQ(LastShown().CursorY, 3);
    EXPECT_EQ(LastShown().CursorShape, NormalCursorShape);
}

// Each player has three slots, so player p's first is 3 * (p - 1) + 1: 13 for player 5, 28 for
// player 10. Players 6 to 10 sit in the lower row from right to left, which puts slot 16 at column
// 67 and slot 28 at column 3. The board slots 31 to 35 are 11 columns apart.
TEST_F(TrialsScreen, SlotPositions) {
    RunWorkbench();
    const struct {
        int Slot, X, Y;
    } positions[] = {{1, 3, 3},    {2, 3, 5},    {3, 8, 3},    {4, 19, 3},   {13, 67, 3},
                     {14, 67, 5},  {15, 72, 3},  {16, 67, 15}, {17, 67, 17}, {18, 72, 15},
                     {25, 19, 15}, {28, 3, 15},  {29, 3, 17},  {30, 8, 15},  {31, 16, 10},
                     {32, 27, 10}, {33, 38, 10}, {34, 49, 10}, {35, 60, 10}};
    for (const auto& p : positions) {
        EXPECT_EQ(CardSlots[p.Slot].X, p.X) << "slot " << p.Slot;
        EXPECT_EQ(CardSlots[p.Slot].Y, p.Y) << "slot " << p.Slot;
    }
}

TEST_F(TrialsScreen, RightAndLeftCycleThroughTheFreeCards) {
    PlaceCard(1, "2h");
    GoToSlot(4);
    Press(KeyRight); // player 2's first card: the Two of hearts is taken
    Press(KeyDown);
    Press(KeyLeft);  // an empty box backward: the Ace of spades
    Press(KeyRight); // forward from the Ace of spades: the empty card
    Press(KeyDown);
    Press(KeyLeft); // the Ace of spades is free again
    // At slot 35 the Two and the Three of hearts are taken.
    Press(KeyEnd);
    Press(KeyRight);
    Press(KeyRight); // community box: past the Two and the Three of hearts, then on
    RunWorkbench();

    EXPECT_EQ(SlotText(1), "2\x03  ");
    EXPECT_EQ(SlotText(4), "3\x03  ");
    // X + 1 is the suit's cell after a one-character rank. Hearts take the accent colour there,
    // while the spade below keeps the plain reverse face.
    EXPECT_EQ(AttrAt(CardSlots[4].X + 1, CardSlots[4].Y), AttrAccent);
    EXPECT_EQ(SlotText(5), "    ");
    EXPECT_EQ(CardSlots[5].Card, Card{});
    EXPECT_EQ(SlotText(6), "A\x06  ");
    EXPECT_EQ(AttrAt(CardSlots[6].X + 1, CardSlots[6].Y), AttrReverse);
    EXPECT_EQ(CardSlots[6].Card, (Card{RankAce, SuitSpades, 0, MarkSet}));
    EXPECT_EQ(SlotText(35), "5\x03  ");
    EXPECT_TRUE(PickerInUse("3h"));
    EXPECT_TRUE(PickerInUse("As"));
    EXPECT_TRUE(PickerInUse("5h"));
    // The second Right in slot 35 moved on from the Four to the Five of hearts. Leaving a card
    // must release it in the picker, or it would stay blocked for the other slots.
    EXPECT_FALSE(PickerInUse("4h"));
}

// The first visit puts the Two of hearts into slot 1. On the second, three Downs lead to slot 4,
// where Right gives the Three: the picker still counts the Two as taken.
TEST_F(TrialsScreen, CardsPlacedBeforeLeavingAreThereOnTheNextVisit) {
    Press(KeyRight);
    RunWorkbench();
    // Checked between the visits, because leaving must have copied the slot into the setup hand of
    // player 1, card 1. Ranks count from 1 for the Two.
    EXPECT_EQ(SetupHands[1][1], (Card{1, SuitHearts, 0, MarkSet}));
    Press(KeyDown);
    Press(KeyDown);
    Press(KeyDown);
    Press(KeyRight);
    RunWorkbench();
    EXPECT_EQ(SlotText(1), "2\x03  ");
    EXPECT_EQ(SlotText(4), "3\x03  ");
}

// The face has four cells. A one-character rank is followed by the suit and two blanks, the Ten by
// the suit and one blank, so its suit stands one column further right.
TEST_F(TrialsScreen, TenIsWrittenInFourColumns) {
    PlaceCard(2, "9c");
    PlaceCard(3, "Tc");
    GoToSlot(2);
    Press(KeyRight); // the Ten of clubs is taken: the Jack
    RunWorkbench();
    EXPECT_EQ(SlotText(2), "J\x05  ");
    EXPECT_EQ(SlotText(3), "10\x05 ");
}

TEST_F(TrialsScreen, BoxesOfPlayersWhoAreOutRefuseCards) {
    UsePlayers(9);
    GoToSlot(28); // player 10's first card
    Press(KeyRight);
    Press(KeyLeft);
    RunWorkbench();
    EXPECT_EQ(SlotText(28), "    ");
    EXPECT_EQ(TextAt(3, 18, 3), "Out");
}

// PgDn and PgUp step between three bands: slots 1 to 15, the board 31 to 35, and slots 16 to 30.
// They land on the leftmost slot of the next band, which is 28 in the lower one because player 10
// sits at its left. Up and Down wrap between slots 1 and 35.
TEST_F(TrialsScreen, CursorKeys) {
    const struct {
        int From;
        std::uint8_t Key;
        int To;
    } moves[] = {{7, KeyPgDn, 31},  {31, KeyPgDn, 28}, {15, KeyPgDn, 31}, {16, KeyPgDn, 28},
                 {20, KeyPgUp, 31}, {30, KeyPgUp, 31}, {33, KeyPgUp, 1},  {15, KeyPgUp, 1},
                 {1, KeyUp, 35},    {35, KeyDown, 1},  {35, KeyTab, 1},   {9, KeyEnd, 35},
                 {9, KeyHome, 1},   {9, KeyUp, 8}};
    // Each case is a visit of its own. The Home in GoToSlot cancels the cursor position left by
    // the case before.
    for (const auto& move : moves) {
        GoToSlot(move.From);
        Press(move.Key);
        RunWorkbench();
        EXPECT_EQ(CursorSlot, move.To) << "from " << move.From << " key " << int(move.Key);
        EXPECT_EQ(LastShown().CursorX, CardSlots[move.To].X) << move.From;
        EXPECT_EQ(LastShown().CursorY, CardSlots[move.To].Y) << move.From;
    }
}

// The first Ins beeps because all ten players are in already. Shown(2) follows the first Del and
// Shown(3) the second; the last Ins brings back player 9, the lowest one out, so player 10 stays
// out.
TEST_F(TrialsScreen, InsBeepsWithTenPlayersDelMarksTheLastOneOut) {
    Press(KeyIns);
    Press(KeyDel);
    Press(KeyDel);
    Press(KeyIns);
    RunWorkbench();
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(Shown(2).Text(3, 18, 3), "Out"); // player 10
    EXPECT_EQ(Shown(2).Attr(3, 18), AttrReverse);
    EXPECT_EQ(Shown(3).Text(19, 18, 3), "Out"); // player 9
    EXPECT_EQ(TextAt(3, 18, 3), "Out");
    EXPECT_EQ(TextAt(19, 18, 3), "   ");
    EXPECT_EQ(PlayerCount, 9);
    EXPECT_TRUE(PlayerActive[9]);
    EXPECT_FALSE(PlayerActive[10]);
}

// Taking a player out also frees that player's cards in the picker. The last player cannot be
// taken out: the second Del beeps and leaves player 1 in, but still clears the hand. The board
// card survives both.
TEST_F(TrialsScreen, DelWithTwoPlayersClearsTheSecondWithOneBeepsAndClearsTheFirst) {
    UsePlayers(2);
    PlaceCard(1, "As");
    PlaceCard(4, "Kc");
    PlaceCard(5, "Qd");
    PlaceCard(31, "2h");
    Press(KeyDel);
    Press(KeyDel);
    RunWorkbench();

    EXPECT_EQ(Shown(0).Text(19, 6, 3), "   ");
    EXPECT_EQ(Shown(1).Text(19, 6, 3), "Out");
    EXPECT_EQ(SlotText(Shown(1), 4), "    ");
    EXPECT_EQ(SlotText(Shown(1), 1), "A\x06  ");
    EXPECT_FALSE(PickerInUse("Kc"));
    EXPECT_FALSE(PickerInUse("Qd"));
    EXPECT_EQ(Beeps(), 1); // the second Del
    EXPECT_EQ(PlayerCount, 1);
    EXPECT_TRUE(PlayerActive[1]);
    EXPECT_EQ(SlotText(1), "    ");
    EXPECT_FALSE(PickerInUse("As"));
    EXPECT_EQ(SetupHands[1][1], Card{});
    EXPECT_EQ(SlotText(31), "2\x03  ");
    EXPECT_EQ(FixedBoard[1].Rank, 1); // Del synchronised the community cards
}

// The keys are numbered F10 0, Enter 1, F10 2, Esc 3, F10 4, y 5 and the closing Esc 6. So
// Shown(1) has the box open, Shown(2) follows the clearing of one card, and Shown(4) follows the
// Esc that leaves the cards alone.
TEST_F(TrialsScreen, F10ClearsOneCardAllCardsOrNothing) {
    PlaceCard(1, "As");
    PlaceCard(2, "Qs");
    PlaceCard(31, "Kh");
    Press(KeyF10);
    Press(KeyEnter); // the card under the cursor
    Press(KeyF10);
    Press(KeyEsc);
    Press(KeyF10);
    Press('y');
    RunWorkbench();

    // All rows are joined so that the box's lines are found wherever it stands; the newline keeps
    // a match from running over two rows.
    std::string box;
    for (int y = 1; y <= 25; ++y) box += Shown(1).Text(1, y, 80) + "\n";
    for (const char* line : {" Clear Card(s):", "  \x11\xC4\xD9=One card", "  Y(es)=All",
                             "  Esc=Exit", " Command\x10"})
        EXPECT_NE(box.find(line), std::string::npos) << line;
    const auto& afterOne = Shown(2);
    EXPECT_EQ(SlotText(afterOne, 1), "    ");
    EXPECT_EQ(SlotText(afterOne, 2), "Q\x06  ");
    EXPECT_EQ(SlotText(afterOne, 31), "K\x03  ");
    EXPECT_EQ(SlotText(Shown(4), 2), "Q\x06  "); // Esc kept them

    for (int s = 1; s <= SlotCount; ++s) EXPECT_EQ(CardSlots[s].Card, Card{}) << s;
    EXPECT_EQ(FixedBoard[1], Card{});
    for (int n = 1; n <= PickerCount; ++n) EXPECT_EQ(CardPicker[n].Placed, 0) << n;
    EXPECT_EQ(SlotText(31), "    ");
    EXPECT_EQ(LastShown().CursorX, 3);
}

// Keys 0 to 3 enter the target 30, key 4 starts the run and key 5 answers the limit message.
// Shown(6) is therefore the screen with the finished totals, just before Backspace clears them.
TEST_F(TrialsScreen, BackspaceClearsTheTotalsButKeepsCardsPlayersAndTarget) {
    UsePlayers(4);
    PlaceCard(1, "As");
    Press(KeyEnter);
    Type("30");
    Press(KeyEnter);
    Press(KeyF1);
    Press('k'); // the limit message
    Press(KeyBackspace);
    RunWorkbench();

    EXPECT_EQ(Shown(6).Text(3, 8, 10), "        30");
    // Every deal is either a win or a loss for player 1, so the two rows must add up to the 30
    // deals.
    EXPECT_EQ(std::stoi(Shown(6).Text(6, 20, 10)) + std::stoi(Shown(6).Text(6, 21, 10)), 30);
    EXPECT_EQ(DealsDone, 0);
    for (int p = 1; p <= PlayerMax; ++p) {
        EXPECT_EQ(Wins[p], 0);
        EXPECT_EQ(Losses[p], 0);
        EXPECT_EQ(Balance[p], 0);
        for (int h = 1; h <= CategoryCount; ++h) EXPECT_EQ(ResultantHands[h][p], 0);
    }
    EXPECT_EQ(TextAt(3, 8, 10), "         0");
    EXPECT_EQ(TextAt(6, 20, 10), "         0");
    EXPECT_EQ(TextAt(6, 21, 10), "         0");
    // With no deals there is nothing to divide by, and the percentage must still read 0.00.
    EXPECT_EQ(TextAt(10, 22, 6), "  0.00");
    // Panel columns are 16 apart from column 6, so 54 is player 4, the last one in.
    EXPECT_EQ(TextAt(54, 24, 10), "         0");
    EXPECT_EQ(SlotText(1), "A\x06  ");
    EXPECT_EQ(SetupHands[1][1].Rank, RankAce);
    EXPECT_EQ(PlayerCount, 4);
    EXPECT_EQ(TextAt(67, 6, 3), "Out"); // player 5
    EXPECT_EQ(DealsTarget, 30);
    EXPECT_EQ(TextAt(42, 8, 10), "        30");
}

// F5 is key 1 and k is key 2, so frames 1, 2 and 3 show the screen before, during and after the
// reports. The whole screen must come back cell for cell, and the cursor with its place and shape.
TEST_F(TrialsScreen, ReportsOpenOverACopyOfTheScreen) {
    PlaceCard(2, "Jd");
    Press(KeyDown);
    Press(KeyF5);
    Press('k'); // the reports without deals: their message and a key
    RunWorkbench();
    const auto& before = Shown(1);
    const auto& reports = Shown(2);
    const auto& after = Shown(3);
    EXPECT_FALSE(reports.Cells == before.Cells);
    EXPECT_TRUE(after.Cells == before.Cells);
    EXPECT_EQ(after.CursorX, CardSlots[2].X);
    EXPECT_EQ(after.CursorY, CardSlots[2].Y);
    EXPECT_EQ(after.CursorShape, NormalCursorShape);
}

} // namespace
} // namespace varnix

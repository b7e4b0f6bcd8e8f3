/*
 * Draws the table panel on the test screen and compares its cells with text and attributes worked
 * out by hand. A test sets the players, hands and board it needs, calls DrawTablePanel, then reads
 * the cells back by column and row. The panel starts at column 16 and fills rows 18 to 22, while
 * its right edge moves with its contents.
 */
#include "reports/table_panel.h"

#include <string>

#include <gtest/gtest.h>

#include "console/colours.h"
#include "engine/deal_results.h"
#include "engine/game_data.h"
#include "reports/report_state.h"
#include "tests/reports/report_fixture.h"

namespace varnix::testing {
namespace {

using TablePanel = ReportsTest;

// A double-line edge from corner to corner, Width cells in all.
std::string Edge(char left, int width, char right) {
    // The corners replace the first and last of the width cells and add none, so width has to be
    // at least 2 for both to show.
    std::string edge(static_cast<std::size_t>(width), '\xCD');
    edge.front() = left;
    edge.back() = right;
    return edge;
}

TEST_F(TablePanel, AllTenPlayersWithoutCards) {
    DrawTablePanel();
    EXPECT_EQ(TextAt(16, 18, 51), Edge('\xC9', 51, '\xBB'));
    EXPECT_EQ(TextAt(16, 19, 51), "\xBA"
                                  "1)------  2)------  3)------  4)------  5)------ \xBA");
    EXPECT_EQ(TextAt(16, 20, 51),
              "\xBA" + std::string(18, ' ') + std::string(10, '-') + std::string(21, ' ') + "\xBA");
    EXPECT_EQ(TextAt(16, 21, 51), "\xBA"
                                  "10)------  9)------  8)------  7)------  6)------\xBA");
    EXPECT_EQ(TextAt(16, 22, 51), Edge('\xC8', 51, '\xBC'));
    EXPECT_EQ(AttrAt(16, 18), ReportColour);
    EXPECT_EQ(AttrAt(20, 19), ReportColour);
}

// The right edge follows the wider of the two rows of players; the community cards stand in
// the middle.
TEST_F(TablePanel, RightEdgeAfterTheWiderRow) {
    // Without cards the upper row needs 48 cells and the lower one 49, because of the two digits
    // of 10. A ten takes three cells, an empty place two, so "Tens above" compares 48 + 3 = 51
    // with 49 + 1 = 50 and puts the edge at 16 + 51 + 1 = 68.
    const struct {
        const char* Case;
        int Players;
        const char* Player1;
        const char* Player10;
        int Right;
    } cases[] = {
        {"no cards", 10, "-- -- --", "-- -- --", 66},
        {"Tens above", 10, "Th Td Tc", "Ts -- --", 68},
        {"Tens below", 10, "-- -- --", "Th Td Tc", 69},
        {"three players", 3, "-- -- --", "-- -- --", 61},
    };
    for (const auto& c : cases) {
        // A blank screen for each case, so that nothing of a wider panel before it can stand right
        // of the new edge.
        platform::ClearScreen();
        test::UsePlayers(c.Players);
        WorkHands[1] = test::HandOf(c.Player1);
        WorkHands[10] = test::HandOf(c.Player10);
        DrawTablePanel();
        EXPECT_EQ(TextAt(16, 18, c.Right - 15), Edge('\xC9', c.Right - 15, '\xBB')) << c.Case;
        EXPECT_EQ(TextAt(16, 22, c.Right - 15), Edge('\xC8', c.Right - 15, '\xBC')) << c.Case;
        for (int row = 19; row <= 21; ++row) EXPECT_EQ(CharAt(c.Right, row), 0xBA) << c.Case;
        EXPECT_EQ(CharAt(c.Right + 1, 19), ' ') << c.Case;
        const int community = 16 + (c.Right - 16) / 2 - 6;
        EXPECT_EQ(TextAt(community - 1, 20, 11), " ----------") << c.Case;
    }
}

TEST_F(TablePanel, PlayersOutAndFixedCardsInTheirColours) {
    test::UsePlayers(3);
    WorkHands[2] = test::HandOf("Ah -- Ks");
    WorkHands[5] = test::HandOf("Qc Qd Qs"); // not taking part: his cards are not shown
    test::FixBoard("-- Td -- 2c --");
    DrawTablePanel();
    EXPECT_EQ(TextAt(16, 19, 46), "\xBA"
                                  "1)------  2)A\x03--K\x06  3)------  4)Out   5)Out \xBA");
    EXPECT_EQ(TextAt(16, 21, 46), "\xBA"
                                  "10)Out   9)Out   8)Out   7)Out   6)Out      \xBA");
    // Columns 27 to 34 hold the label, the ace of hearts, the empty place and the king of spades,
    // two cells each.
    const std::uint8_t seat2[] = {ReportColour, ReportColour, AttrAccent,  AttrAccent,
                                  ReportColour, ReportColour, AttrReverse, AttrReverse};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(AttrAt(27 + i, 19), seat2[i]) << i;
    // The community cards start at 16 + 45 div 2 - 6 = 32.
    EXPECT_EQ(TextAt(32, 20, 13), "--10\x04 --2\x05 --");
    EXPECT_EQ(AttrAt(34, 20), (AttrAccent & 0x0F) | ReportColour);
    EXPECT_EQ(AttrAt(38, 20), ReportColour);
}

} // namespace
} // namespace varnix::testing

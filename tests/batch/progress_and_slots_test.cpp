// The progress line's text, and the trials screen's slot positions that every results file
// carries.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "batch/progress_line.h"
#include "results/slot_positions.h"

namespace varnix::batch {
namespace {

TEST(ProgressText, ShowsTheBarTheDealsTheRateAndTheTimeLeft) {
    // The bar fills the width that the figures leave, three columns short of the terminal's.
    const std::string start = ProgressText(0, 1000, 0, 60);
    // Width 60 leaves 57 columns: the figures and the two brackets take 25, so 32 dots remain.
    // With no seconds elapsed there is nothing to divide by, and the line ends without a rate or a
    // time left.
    EXPECT_EQ(start, "[" + std::string(32, '.') + "]    0%  0 of 1000 deals");
    // The bar has 19 cells here, and 25 % of them is 4.75, of which the whole 4 are filled. 500000
    // deals in a quarter second make 2.0M a second, so the other 1500000 need 0.75 s, shown as
    // 0:01.
    EXPECT_EQ(ProgressText(500000, 2000000, 0.25, 80),
              "[####" + std::string(15, '.') +
                  "]   25%  500000 of 2000000 deals  2.0M deals/s  0:01 left");
    EXPECT_EQ(ProgressText(1000, 1000000, 2, 0).size(), 77u) << "80 columns when unknown";
    // 3600000 deals remain at 1000 a second, which is 3600 s and brings in the hours field.
    EXPECT_NE(ProgressText(1000, 3601000, 1, 100).find("  1k deals/s  1:00:00 left"),
              std::string::npos);
    EXPECT_NE(ProgressText(50000, 100000, 1, 80).find("50k deals/s  0:01 left"), std::string::npos);
    EXPECT_LE(ProgressText(5, 10, 1, 20).size(), 17u) << "a narrow terminal cuts the line";
}

TEST(ProgressLine, DrawsNothingWhenNotShownAndWipesItsLineAtTheEnd) {
    std::ostringstream quiet;
    {
        ProgressLine line(quiet, false, 80);
        line.Update(10, 100);
    }
    EXPECT_EQ(quiet.str(), "");

    std::ostringstream shown;
    {
        // The inner scope destroys the ProgressLine before the stream is read, since the wipe
        // comes from its destructor.
        ProgressLine line(shown, true, 40);
        line.Update(100, 100);
    }
    const std::string text = shown.str();
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.front(), '\r');
    EXPECT_EQ(text.substr(text.size() - 1), "\r") << "the line is wiped";
    EXPECT_NE(text.find("100%"), std::string::npos);
}

TEST(SlotPositions, AreTheCardTextPositionsOfTheTrialsScreen) {
    struct Case {
        int Slot, X, Y;
    };
    for (const Case c :
         {Case{1, 3, 3},    Case{2, 3, 5},    Case{3, 8, 3},    Case{4, 19, 3},   Case{5, 19, 5},
          Case{6, 24, 3},   Case{13, 67, 3},  Case{14, 67, 5},  Case{15, 72, 3},  Case{28, 3, 15},
          Case{29, 3, 17},  Case{30, 8, 15},  Case{25, 19, 15}, Case{16, 67, 15}, Case{17, 67, 17},
          Case{18, 72, 15}, Case{31, 16, 10}, Case{32, 27, 10}, Case{33, 38, 10}, Case{34, 49, 10},
          Case{35, 60, 10}}) {
        EXPECT_EQ(TrialsSlotPosition(c.Slot),
                  (SlotPosition{static_cast<std::uint8_t>(c.X), static_cast<std::uint8_t>(c.Y)}))
            << "slot " << c.Slot;
    }
    std::set<int> cells;
    for (int s = 1; s <= SlotCount; ++s) {
        // Equal places give equal keys, so 35 different keys prove 35 different places; slot 1 at
        // column 3, row 3 gives 303.
        cells.insert(TrialsSlotPosition(s).X * 100 + TrialsSlotPosition(s).Y);
    }
    EXPECT_EQ(cells.size(), 35u) << "no two slots share a place";
}

} // namespace
} // namespace varnix::batch

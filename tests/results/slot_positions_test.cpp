// The trials screen's slot positions, which every results file carries.
#include "results/slot_positions.h"

#include <gtest/gtest.h>

#include <set>

namespace varnix {
namespace {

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
        cells.insert(TrialsSlotPosition(s).X * 100 + TrialsSlotPosition(s).Y);
    }
    EXPECT_EQ(cells.size(), 35u) << "no two slots share a place";
}

} // namespace
} // namespace varnix

#include "workbench/check_marks.h"

#include "console/colours.h"
#include "console/screen_output.h"
#include "engine/best_hands.h"
#include "engine/deal_results.h"
#include "engine/game_data.h"

namespace varnix {
namespace {

// The slots that may carry player p's marks: his three hole boxes, then the five community
// boxes; i = 1..8.
int MarkSlot(int p, int i) {
    return i <= 3 ? HoleSlot(p, i) : BoardSlot + (i - 3);
}
constexpr int MarkSlots = 8;

void WriteAtMark(int s, std::uint8_t code) {
    MoveCursor(CardSlots[s].X + 3, CardSlots[s].Y);
    WriteChar(code);
}

bool InBestHand(int p, const Card& card) {
    for (const Card& used : WorkHands[p]) {
        if (used == card) return true;
    }
    return false;
}

} // namespace

void DrawMarks(int p) {
    // The deals of display mode 4 leave the best hands to be worked out where they are read.
    KeepBestHands(GameResults);
    CurrentAttr = CheckMarkAttr();
    for (int i = 1; i <= MarkSlots; ++i) {
        const int s = MarkSlot(p, i);
        if (InBestHand(p, CardSlots[s].Card)) WriteAtMark(s, CheckMark);
    }
}

void EraseMarks(int p) {
    CurrentAttr = AttrReverse;
    for (int i = 1; i <= MarkSlots; ++i) WriteAtMark(MarkSlot(p, i), ' ');
}

} // namespace varnix

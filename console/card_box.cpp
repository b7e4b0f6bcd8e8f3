/*
 * Draws frame and face in two attributes by switching CurrentAttr between writes. Within a face
 * row only the first write sets a position; the others continue at the cursor, so their order
 * matters.
 */
#include "console/card_box.h"

#include "console/colours.h"
#include "console/screen_output.h"

namespace varnix {
namespace {

constexpr char Vertical = '\xB3';

void DrawFaceRow(int left, int row) {
    CurrentAttr = AttrPlain;
    // The explicit length 1 is needed because a single char has no terminating zero.
    WriteAt(left, row, std::string_view(&Vertical, 1));
    CurrentAttr = AttrReverse;
    WriteText("    ");
    CurrentAttr = AttrPlain;
    WriteChar(static_cast<unsigned char>(Vertical));
}

} // namespace

void DrawCardBox(int top, int left, CardBoxHeight height) {
    CurrentAttr = AttrPlain;
    WriteAt(left, top, "\xDA\xC4\xC4\xC4\xC4\xBF");
    DrawFaceRow(left, top + 1);
    if (height == CardBoxHeight::Short) return;
    DrawFaceRow(left, top + 2);
    WriteAt(left, top + 3, "\xC0\xC4\xC4\xC4\xC4\xD9");
}

} // namespace varnix

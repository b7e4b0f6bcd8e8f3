#include "console/card_box.h"

#include "console/colours.h"
#include "console/screen_output.h"

namespace varnix {
namespace {

constexpr char Vertical = '\xB3';

void DrawFaceRow(int Left, int Row) {
    CurrentAttr = AttrPlain;
    WriteAt(Left, Row, std::string_view(&Vertical, 1));
    CurrentAttr = AttrReverse;
    WriteText("    ");
    CurrentAttr = AttrPlain;
    WriteChar(static_cast<unsigned char>(Vertical));
}

} // namespace

void DrawCardBox(int Top, int Left, CardBoxHeight height) {
    CurrentAttr = AttrPlain;
    WriteAt(Left, Top, "\xDA\xC4\xC4\xC4\xC4\xBF");
    DrawFaceRow(Left, Top + 1);
    if (height == CardBoxHeight::Short) return;
    DrawFaceRow(Left, Top + 2);
    WriteAt(Left, Top + 3, "\xC0\xC4\xC4\xC4\xC4\xD9");
}

} // namespace varnix

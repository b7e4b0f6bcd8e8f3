// Row 25 of the trials screen: the idle key legend, the status lines of a run and the messages.
#pragma once

#include <string_view>

namespace varnix {

inline constexpr std::string_view KeyLegendText =
    " F1=Start  Esc=Exit  Ins/Del=Add/Remove  BkSp=Clear \x18\x19=Move \x1B\x1A=Assign "
    "\x11\xC4\xD9=Set ";
static_assert(KeyLegendText.size() == 78);

// The idle key legend on row 25.
void ShowKeyLegend();

// Row 25 cleared in reverse with the text at the column, then the backdrop colour.
void ShowRunLine(std::string_view text, int column = 2);

// Text at column 4 of the message line, then " Press a key to continue." and a key.
void ShowStatusMessage(std::string_view text);

} // namespace varnix

/*
 * Reads a deal target on the message row, turns it into a number from 1 to DealsMax and shows it
 * in the deals line. The conversion never fails: text it cannot use becomes DealsMax, so
 * DealsTarget is valid after every entry.
 */
#include "workbench/trials_entry.h"

#include <charconv>
#include <string>

#include "console/colours.h"
#include "console/cursor.h"
#include "console/keys.h"
#include "console/line_editor.h"
#include "console/screen_output.h"
#include "engine/game_data.h"
#include "workbench/message_line.h"
#include "workbench/screen_figures.h"
#include "workbench/trials_screen.h"

namespace varnix {
namespace {

constexpr int TrialsDigits = 10;
// The question fills columns 2 to 37, so typing starts on its second trailing blank.
constexpr int TrialsEntryColumn = 37;

} // namespace

std::int32_t TrialsFromText(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return DealsMax;
    text = text.substr(first, text.find_last_not_of(' ') + 1 - first);
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Ten digits can reach 9999999999, which needs the 64-bit number before the range test can
    // refuse it. The end test refuses text such as "12x", which from_chars alone would read as 12.
    if (error != std::errc{} || end != text.data() + text.size() || number < 1 || number > DealsMax)
        return DealsMax;
    return static_cast<std::int32_t>(number);
}

void AskTrials() {
    SetCursorShape(CursorHidden);
    UseInverseColours();
    MoveCursor(1, MessageRow);
    ClearToEndOfLine();
    CurrentAttr = AttrReverse;
    WriteAt(2, MessageRow, TrialsQuestion);
    MoveCursor(TrialsEntryColumn, MessageRow);
    SetCursorShape(NormalCursorShape);
    std::uint8_t endKey = 0;
    const std::string typed =
        EditLine(TrialsEntryColumn, MessageRow, TrialsDigits, "", LetterCase::AsTyped,
                 KeyRange('0', '9'), KeySet{KeyEnter, KeyEsc}, endKey);
    DealsTarget = TrialsFromText(typed);
    SetCursorShape(CursorHidden);
    ShowKeyLegend();
    ShowDealsTarget();
}

void ShowDealsTarget() {
    SetCursorShape(CursorHidden);
    CurrentAttr = AttrBackdrop;
    WriteIntegerAt(TargetColumn, DealsRow, DealsTarget, 10);
    PlaceCursor();
    SetCursorShape(NormalCursorShape);
}

} // namespace varnix

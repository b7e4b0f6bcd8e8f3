// The small pop-up dialogues that the file dialogues and the trials screen share: a boxed
// message that waits for a key, a one-line yes/no question, a prompt box answered by one key
// from a set, the report of a failed file operation, and the centring of a line of text.
//
// Every box saves the screen under it when it opens and puts back exactly those cells when
// it closes, so boxes may lie over other boxes. A box also puts back the cursor (shape and
// position) and the current attribute that it found.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "console/keys.h"

namespace varnix {

// The characters 32..126: a prompt-box answer among them is shown after the prompt.
inline constexpr KeySet PrintableChars = KeyRange(32, 126);

// The column at which text stands centred on the 80-column screen: (80 - length) div 2, and
// 1 for a text of 79 or 80 characters.
int CentreColumn(std::string_view text);

// Writes text (cut to 80 characters) centred on the given row in the current attribute.
void WriteCentred(std::string_view text, int row);

// Removes the blanks at both ends.
void TrimBoth(std::string& s);

// A box over rows row to row + 2 (columns 2 to 79) with text, two blanks and
// " Press a key to continue." centred on its middle row; beeps and waits for any key.
void ShowMessage(std::string_view text, int row);

// A one-line question in a box of its length + 5 columns at the given row; returns 'Y', 'N' or
// KeyEsc (a..z count as A..Z, every other key is ignored without a sound).
std::uint8_t AskYesNo(int row, std::string_view question);

// A box of the lines, above rowHint when there is room (else below it), answered by one key
// of keys (a..z count as A..Z; other keys beep). A printable answer is shown after the last
// line before the box closes. With keys empty any key closes the box and the answer is 0.
std::uint8_t PromptBox(std::span<const std::string_view> lines, int rowHint, const KeySet& keys);
inline std::uint8_t PromptBox(std::initializer_list<std::string_view> lines, int rowHint,
                              const KeySet& keys) {
    return PromptBox(std::span<const std::string_view>(lines.begin(), lines.size()), rowHint, keys);
}

// Takes the pending result code of the last file operation (platform/dos_io.h), which
// clears it. True when it was 0. Otherwise false, and with IoReport::Shown the code is
// reported in a message at row 23: "File not found.", "Path not found.", "Disk full." or
// "Input/Output error #" with the code in three places and ".".
enum class IoReport : std::uint8_t { Silent, Shown };
bool CheckIoResult(IoReport report);

// The text that CheckIoResult shows for a result code.
std::string IoErrorText(int code);

} // namespace varnix

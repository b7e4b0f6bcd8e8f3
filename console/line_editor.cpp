/*
 * Loops over drawing the field, reading a key, applying it and testing it against the terminators.
 * The text and the cursor cell live in a Field that the helpers change in place. Editing comes
 * before the test, so a terminator that is also an allowed or editing key still changes the text.
 */
#include "console/line_editor.h"

#include <algorithm>

#include "console/colours.h"
#include "console/cursor.h"
#include "console/screen_output.h"
#include "console/text_routines.h"

namespace varnix {
namespace {

// What a Backspace outside the field's first cell gives the terminator test when the caller
// counts Backspace as a terminator: no key code at all, so that it ends nothing, whatever
// codes the terminators hold.
constexpr int NoKey = -1;

// P may stand beyond the end of S, since Right moves through empty cells too; code that indexes S
// by P must check the length first.
struct Field {
    int X, Y, MaxLen;
    std::string S;
    int P = 1; // the cursor cell, 1..MaxLen
    bool Insert = false;

    int Length() const { return static_cast<int>(S.size()); }
};

void ShowField(const Field& f) {
    WriteAt(f.X, f.Y, f.S);
    // The blanks wipe what a longer text left in the field's last cells.
    if (f.Length() < f.MaxLen) WriteText(RepeatChar(' ', f.MaxLen - f.Length()));
    MoveCursor(f.X + f.P - 1, f.Y);
}

void DeleteAtCursor(Field& f) {
    if (f.P <= f.Length()) f.S.erase(static_cast<std::size_t>(f.P - 1), 1);
}

// Inserting into a full field falls back to overwriting, so typing never lengthens the text past
// MaxLen. Beyond the text's end the gap is filled with blanks: "AB" with P = 4 and key X becomes
// "AB X" in both modes.
void TypeKey(Field& f, std::uint8_t key) {
    const char c = static_cast<char>(key);
    if (f.Insert && f.Length() < f.MaxLen) {
        if (f.P > f.Length() + 1) f.S.resize(static_cast<std::size_t>(f.P - 1), ' ');
        f.S.insert(static_cast<std::size_t>(f.P - 1), 1, c);
    } else {
        if (f.P > f.Length()) f.S.resize(static_cast<std::size_t>(f.P), ' ');
        f.S[static_cast<std::size_t>(f.P - 1)] = c;
    }
    // In the last cell the cursor stays put, so the next key typed there replaces this one.
    if (f.P < f.MaxLen) ++f.P;
}

// Acts on one key; returns the key as the terminator test sees it.
int ActOnKey(Field& f, std::uint8_t key, const KeySet& allowed, const KeySet& terminators) {
    switch (key) {
    case KeyDel: DeleteAtCursor(f); break;
    case KeyLeft:
        if (f.P > 1) --f.P;
        break;
    case KeyRight:
        if (f.P < f.MaxLen) ++f.P;
        break;
    case KeyBackspace:
        if (f.P > 1) {
            --f.P;
            DeleteAtCursor(f);
            if (terminators.Contains(KeyBackspace)) return NoKey;
        }
        break;
    case KeyCtrlY:
        f.S.clear();
        f.P = 1;
        break;
    case KeyHome: f.P = 1; break;
    // End goes onto the last character, not after it: "ABC" gives cell 3, an empty text cell 1.
    case KeyEnd: f.P = std::clamp(f.Length(), 1, f.MaxLen); break;
    case KeyIns: f.Insert = !f.Insert; break;
    default:
        if (allowed.Contains(key)) TypeKey(f, key);
        break;
    }
    return key;
}

} // namespace

std::string EditLine(int x, int y, int maxLen, std::string_view initial, LetterCase letterCase,
                     const KeySet& allowed, const KeySet& terminators, std::uint8_t& lastKey) {
    Field f{x, y, std::clamp(maxLen, 1, static_cast<int>(MaxLineLength)),
            std::string(initial.substr(0, MaxLineLength))};
    // Taken before the loop, because ShowField moves the cursor.
    const int savedCol = CursorCol();
    const int savedRow = CursorRow();
    const std::uint16_t savedShape = GetCursorShape();
    SetCursorShape(NormalCursorShape);
    CurrentAttr = AttrReverse;

    int key = NoKey;
    do {
        ShowField(f);
        std::uint8_t typed = ReadKeyCode();
        // Folding comes before both set tests, so with Upper a typed y matches only Y in allowed
        // and terminators.
        if (letterCase == LetterCase::Upper) typed = UpperCaseChar(typed);
        key = ActOnKey(f, typed, allowed, terminators);
    } while (!terminators.Contains(key));

    // The cast loses nothing: Contains rejects NoKey, so the loop ends only on a code from 0 to
    // 255.
    lastKey = static_cast<std::uint8_t>(key);
    SetCursorShape(savedShape);
    MoveCursor(savedCol, savedRow);
    if (f.S.size() > MaxLineLength) f.S.resize(MaxLineLength);
    return f.S;
}

} // namespace varnix

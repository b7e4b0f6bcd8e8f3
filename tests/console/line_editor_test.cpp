/*
 * Runs the line editor on scripted keys and checks the text it returns, the key that ended it and
 * what the terminal showed meanwhile. A table of cases drives EditLineTest; each gives the
 * starting text, the allowed and ending keys, and a script whose last key must end the edit. The
 * screen is checked as it stood while that last key was awaited, since the cursor's place and
 * shape are put back on return. EditLineScreenTest covers windows, the state between calls and the
 * length limit.
 */
#include "console/line_editor.h"

#include <string>

#include <gtest/gtest.h>

#include "console/colours.h"
#include "console/cursor.h"
#include "console/screen_output.h"
#include "tests/support/headless_console.h"

namespace varnix {
namespace {

const KeySet Digits = KeyRange('0', '9');
const KeySet Letters = KeyRange('A', 'Z') | KeyRange('a', 'z');
const KeySet DigitsAndPoint = KeyRange('0', '9').Add('.');
const KeySet EnterEsc = {KeyEnter, KeyEsc};
// Backspace as a terminator ends the edit only in the first cell. Further right it deletes to the
// left as usual and the edit goes on.
const KeySet EnterBackspace = {KeyEnter, KeyBackspace};
const KeySet EnterBackspaceAnd255 = {KeyEnter, KeyBackspace, 255};
// The set holds only the capital Q, yet a typed q ends the edit when upper case is on, because the
// letter is converted before it is looked up.
const KeySet EnterQ = {KeyEnter, 'Q'};
const KeySet EnterDel = {KeyEnter, KeyDel};
const KeySet EnterPoint = {KeyEnter, '.'};
// With this set even Enter and Esc do not end the edit; they are passed over like any other key
// without a use.
const KeySet F10Only = {KeyF10};

// Key scripts are strings of key codes, pushed as the keys that give them.
const std::string Enter(1, char(KeyEnter)), Esc(1, char(KeyEsc)), Left(1, char(KeyLeft)),
    Right(1, char(KeyRight)), Home(1, char(KeyHome)), End(1, char(KeyEnd)), Ins(1, char(KeyIns)),
    Del(1, char(KeyDel)), Backspace(1, char(KeyBackspace)), CtrlY(1, char(KeyCtrlY)),
    Up(1, char(KeyUp)), PgDn(1, char(KeyPgDn)), F1(1, char(KeyF1)), F10(1, char(KeyF10));

// One run of the editor. For example, a field of 3 cells given 12345 fills up with 123, then 4 and
// 5 each overwrite the last cell, so the text is 125 and the cursor stays in cell 3.
struct EditCase {
    const char* Name;
    std::string Initial;
    // The width of the field in cells, and the limit for typing. A starting text may be longer and
    // is then returned uncut, as with eight letters in a field of 4.
    int MaxLen;
    bool UpperCase;
    KeySet Allowed;
    // A key that also edits or is allowed as text does its work first and ends the edit
    // afterwards: Del on 12 returns 2, and the point in 3. is part of the result.
    KeySet Terminators;
    std::string Keys;
    std::string Text; // the result
    int Cursor;       // the field cell of the cursor while the last key was awaited
    // The code that ended the edit, after any change to upper case.
    std::uint8_t LastKey;
};

// clang-format off
const EditCase EditCases[] = {
    {"DigitsThenEnter", "", 10, false, Digits, EnterEsc, "123" + Enter, "123", 4, KeyEnter},
    {"LettersIgnored", "", 10, false, Digits, EnterEsc, "1a2b" + Enter, "12", 3, KeyEnter},
    {"EscKeepsText", "", 10, false, Digits, EnterEsc, "45" + Esc, "45", 3, KeyEsc},
    {"RightThenOverwrite", "", 10, false, Digits, EnterEsc, Right + Right + Right + "7" + Enter, "   7", 5, KeyEnter},
    {"RightThenInsert", "", 10, false, Digits, EnterEsc, Ins + Right + Right + Right + "7" + Enter, "   7", 5, KeyEnter},
    {"InsertShiftsRight", "1234", 10, false, Digits, EnterEsc, Ins + Right + "9" + Enter, "19234", 3, KeyEnter},
    {"InsertFullFieldOverwrites", "12345", 5, false, Digits, EnterEsc, Ins + Right + "98" + Enter, "19845", 4, KeyEnter},
    {"TypingStopsAtLastCell", "", 3, false, Digits, EnterEsc, "12345" + Enter, "125", 3, KeyEnter},
    {"RightStopsAtLastCell", "", 3, false, Digits, EnterEsc, Right + Right + Right + Right + Enter, "", 3, KeyEnter},
    {"LeftStopsAtFirstCell", "12", 10, false, Digits, EnterEsc, Left + Enter, "12", 1, KeyEnter},
    {"BackspaceTerminatorInFirstCell", "12", 10, false, Digits, EnterBackspace, Backspace, "12", 1, KeyBackspace},
    {"BackspaceTerminatorLaterDeletes", "12", 10, false, Digits, EnterBackspace, End + Backspace + Enter, "2", 1, KeyEnter},
    {"BackspaceTerminatorLaterEndsNothingWhateverTheCodes", "12", 10, false, Digits, EnterBackspaceAnd255, End + Backspace + Enter, "2", 1, KeyEnter},
    {"BackspaceDeletesLeft", "123", 10, false, Digits, EnterEsc, End + Right + Backspace + Enter, "12", 3, KeyEnter},
    {"BackspacePastEndMovesOnly", "1", 10, false, Digits, EnterEsc, Right + Right + Right + Backspace + Enter, "1", 3, KeyEnter},
    {"BackspaceInFirstCellNoTerminator", "12", 10, false, Digits, EnterEsc, Backspace + Enter, "12", 1, KeyEnter},
    {"DelAtCursor", "123", 10, false, Digits, EnterEsc, Right + Del + Enter, "13", 2, KeyEnter},
    {"DelPastEndNothing", "12", 10, false, Digits, EnterEsc, Right + Right + Right + Del + Enter, "12", 4, KeyEnter},
    {"EndOnEmptyField", "", 10, false, Digits, EnterEsc, End + Enter, "", 1, KeyEnter},
    {"EndOnThreeLetters", "ABC", 10, false, Letters, EnterEsc, End + Enter, "ABC", 3, KeyEnter},
    {"EndOnTextLongerThanField", "ABCDEFGH", 4, false, Letters, EnterEsc, End + Enter, "ABCDEFGH", 4, KeyEnter},
    {"HomeToFirstCell", "123", 10, false, Digits, EnterEsc, End + Home + "9" + Enter, "923", 2, KeyEnter},
    {"CtrlYEmpties", "123", 10, false, Digits, EnterEsc, End + CtrlY + "5" + Enter, "5", 2, KeyEnter},
    {"UpperCaseTyped", "", 10, true, Letters, EnterQ, "abc" + Enter, "ABC", 4, KeyEnter},
    {"UpperCaseLastKey", "", 10, true, Letters, EnterQ, "aq", "AQ", 2, 'Q'},
    {"EditingKeyAsTerminatorEditsFirst", "12", 10, false, Digits, EnterDel, Del, "2", 1, KeyDel},
    {"OtherKeysOnlyEndWhenTerminators", "", 10, false, Digits, F10Only, Up + PgDn + F1 + Esc + Enter + "4" + F10, "4", 2, KeyF10},
    {"TerminatorTypedWhenAllowed", "", 10, false, DigitsAndPoint, EnterPoint, "3.", "3.", 2, '.'},
};
// clang-format on

void PrintTo(const EditCase& c, std::ostream* os) {
    *os << c.Name;
}

class EditLineTest : public testing::HeadlessConsole,
                     public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditLineTest, EndsWithTextCursorAndLastKey) {
    const EditCase& c = GetParam();
    // Codes above 127 may be negative as char, so the cast brings back the byte value.
    for (char key : c.Keys) PushKeyCode(static_cast<std::uint8_t>(key));
    // A place and shape unlike those of the field, so that the checks at the end can tell whether
    // both were put back.
    MoveCursor(70, 20);
    SetCursorShape(CursorHidden);
    std::uint8_t lastKey = 0;
    const std::string text =
        EditLine(11, 5, c.MaxLen, c.Initial, c.UpperCase ? LetterCase::Upper : LetterCase::AsTyped,
                 c.Allowed, c.Terminators, lastKey);
    EXPECT_EQ(text, c.Text);
    EXPECT_EQ(lastKey, c.LastKey);
    EXPECT_EQ(KeysLeft(), 0u);
    // What the terminal showed while the last key was awaited.
    EXPECT_EQ(Terminal.ShownCursorX - 11 + 1, c.Cursor);
    EXPECT_EQ(Terminal.ShownCursorY, 5);
    EXPECT_EQ(Terminal.ShownCursorShape, NormalCursorShape);
    for (int x = 11; x < 11 + c.MaxLen; ++x) EXPECT_EQ(Terminal.Shown[5][x].Attr, AttrReverse);
    // The cell after the field is checked only if the starting text fits in it.
    if (c.Initial.size() <= static_cast<std::size_t>(c.MaxLen)) {
        EXPECT_EQ(Terminal.Shown[5][11 + c.MaxLen], platform::Cell{}) << "beyond the field";
    }
    // Put back after the editor.
    EXPECT_EQ(CursorCol(), 70);
    EXPECT_EQ(CursorRow(), 20);
    EXPECT_EQ(GetCursorShape(), CursorHidden);
    // Unlike the cursor, the colour is not put back: the caller goes on in reverse.
    EXPECT_EQ(CurrentAttr, AttrReverse);
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Scripts, EditLineTest, ::testing::ValuesIn(EditCases),
                         [](const auto& info) { return std::string(info.param.Name); });

class EditLineScreenTest : public testing::HeadlessConsole {};

TEST_F(EditLineScreenTest, FieldShowsTextAndBlanksInReverseInTheWindow) {
    PushText("12");
    PushKeyCode(KeyEnter);
    std::uint8_t lastKey = 0;
    // The window starts at screen row 2, so row 4 given to the editor is row 5 of the screen.
    SetWindow(1, 2, 80, 24);
    EditLine(3, 4, 6, "", LetterCase::AsTyped, Digits, EnterEsc, lastKey);
    EXPECT_EQ(TextAt(1, 5, 10), "  12      ");
    EXPECT_EQ(AttrAt(2, 5), platform::LightGreyOnBlack);
    EXPECT_EQ(AttrAt(3, 5), AttrReverse);
    EXPECT_EQ(AttrAt(8, 5), AttrReverse);
    EXPECT_EQ(AttrAt(9, 5), platform::LightGreyOnBlack);
}

TEST_F(EditLineScreenTest, EveryCallStartsInOverwriteModeInTheFirstCell) {
    std::uint8_t lastKey = 0;
    PushKeyCodes({KeyIns, KeyRight, KeyEnter});
    EditLine(1, 1, 5, "abc", LetterCase::AsTyped, Letters, EnterEsc, lastKey);
    // Had insert mode lasted from the first call, x would give xabc; had the cursor stayed in cell
    // 2, it would give axc.
    PushKeyCodes({'x', KeyEnter});
    EXPECT_EQ(EditLine(1, 1, 5, "abc", LetterCase::AsTyped, Letters, EnterEsc, lastKey), "xbc");
}

TEST_F(EditLineScreenTest, ResultIsCutToEightyCharacters) {
    std::uint8_t lastKey = 0;
    PushKeyCode(KeyEnter);
    const std::string longText(100, 'a');
    EXPECT_EQ(EditLine(1, 1, 80, longText, LetterCase::AsTyped, Letters, EnterEsc, lastKey).size(),
              80u);
}

} // namespace
} // namespace varnix

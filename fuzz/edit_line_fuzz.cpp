// EditLine fed random keystrokes (characters and extended keys, as the keyboard gives them)
// in a field anywhere on the screen, with any sets of typed and ending keys. Each input is
// edited again from the text of the last one until the keys run out, as the name entry does
// after a refusal. The field's text never outgrows the field, holds only what it started
// with, blanks and typed keys, nothing outside the field is drawn, the cursor comes back
// where it stood with its shape, and the key returned is the key that ended the input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "console/colours.h"
#include "console/cursor.h"
#include "console/keys.h"
#include "console/line_editor.h"
#include "console/text_routines.h"
#include "fuzz/fuzz_support.h"
#include "platform/screen.h"

namespace varnix::fuzz {
namespace {

struct FieldSetup {
    int X, Y, MaxLen;
    bool UpperCase;
    KeySet Allowed, Terminators;
};

KeySet AnyKeySet(FuzzedDataProvider& input) {
    KeySet keys;
    for (std::uint64_t& word : keys.Bits) word = input.ConsumeIntegral<std::uint64_t>();
    return keys;
}

// Cells that differ from one another, so that a cell drawn outside the field shows.
void FillScreen() {
    for (int y = 1; y <= platform::ScreenHeight; ++y) {
        for (int x = 1; x <= platform::ScreenWidth; ++x)
            platform::WriteCell(x, y, {static_cast<std::uint8_t>(x * 7 + y), 0x1E});
    }
}

bool InField(const FieldSetup& field, int x, int y) {
    return y == field.Y && x >= field.X && x < field.X + field.MaxLen;
}

// The key code that ReadKeyCode gives for the keystroke, as EditLine sees it.
std::uint8_t KeyCodeOf(platform::KeyStroke key, bool upperCase) {
    std::uint8_t code = key.Char != 0 ? key.Char : ExtendedKeyCode(key.Scan);
    if (code == KeyCtrlU) code = KeyEsc;
    return upperCase ? UpperCaseChar(code) : code;
}

void CheckEdit(const FieldSetup& field, const platform::ScreenImage& before,
               const std::string& initial, const std::string& result, std::uint8_t lastKey,
               platform::KeyStroke lastStroke) {
    Require(result.size() <= static_cast<std::size_t>(field.MaxLen),
            "the text never outgrows its field");
    for (char c : result) {
        const auto code = static_cast<std::uint8_t>(c);
        Require(c == ' ' || field.Allowed.Contains(code) || initial.find(c) != std::string::npos,
                "the text holds only what it started with, blanks and typed keys");
    }
    const platform::ScreenImage& after = platform::Screen.Cells;
    for (int y = 1; y <= platform::ScreenHeight; ++y) {
        if (y != field.Y) {
            Require(after[y] == before[y], "nothing outside the field is drawn");
            continue;
        }
        for (int x = 1; x <= platform::ScreenWidth; ++x) {
            Require(InField(field, x, y) || after[y][x] == before[y][x],
                    "nothing outside the field is drawn");
        }
    }
    Require(field.Terminators.Contains(lastKey) &&
                lastKey == KeyCodeOf(lastStroke, field.UpperCase),
            "the key returned is the key that ended the input");
    Require(CurrentAttr == AttrReverse, "the field's attribute stays current");
}

} // namespace
} // namespace varnix::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace varnix;
    using fuzz::Require;
    FuzzedDataProvider input(data, size);
    platform::HeadlessTerminal& terminal = fuzz::FreshHeadlessConsole();
    fuzz::FieldSetup field{};
    field.X = input.ConsumeIntegralInRange(1, platform::ScreenWidth);
    field.Y = input.ConsumeIntegralInRange(1, platform::ScreenHeight);
    field.MaxLen = input.ConsumeIntegralInRange(1, static_cast<int>(MaxLineLength));
    field.UpperCase = input.ConsumeBool();
    field.Allowed = fuzz::AnyKeySet(input);
    field.Terminators = fuzz::AnyKeySet(input).Add(KeyEnter);
    const int cursorX = input.ConsumeIntegralInRange(1, platform::ScreenWidth);
    const int cursorY = input.ConsumeIntegralInRange(1, platform::ScreenHeight);
    const auto shape = input.ConsumeIntegral<std::uint16_t>();
    std::string text = input.ConsumeRandomLengthString(static_cast<std::size_t>(field.MaxLen));
    // The rest in pairs: a character, or 0 and the scan code of an extended key.
    const std::vector<std::uint8_t> keys = input.ConsumeRemainingBytes<std::uint8_t>();
    std::vector<platform::KeyStroke> strokes;
    for (std::size_t i = 0; i + 1 < keys.size(); i += 2)
        strokes.push_back({keys[i], keys[i] == 0 ? keys[i + 1] : std::uint8_t{0}});
    strokes.push_back({KeyEnter, 0});
    terminal.Script.assign(strokes.begin(), strokes.end());

    fuzz::FillScreen();
    platform::MoveCursor(cursorX, cursorY);
    SetCursorShape(shape);
    while (!terminal.Script.empty()) {
        const platform::ScreenImage before = platform::Screen.Cells;
        const std::size_t keysBefore = terminal.Script.size();
        std::uint8_t lastKey = 0;
        std::string result = EditLine(field.X, field.Y, field.MaxLen, text,
                                      field.UpperCase ? LetterCase::Upper : LetterCase::AsTyped,
                                      field.Allowed, field.Terminators, lastKey);
        Require(terminal.Script.size() < keysBefore, "an edit takes at least one key");
        const platform::KeyStroke lastStroke = strokes[strokes.size() - terminal.Script.size() - 1];
        fuzz::CheckEdit(field, before, text, result, lastKey, lastStroke);
        Require(platform::CursorCol() == cursorX && platform::CursorRow() == cursorY &&
                    GetCursorShape() == shape,
                "the cursor comes back where it stood, with its shape");
        text = std::move(result);
    }
    return 0;
}

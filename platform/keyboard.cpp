/*
 * Turns what a terminal reports into PC keystrokes and hands them to the caller one byte at a
 * time. PendingScan holds the second half of an extended key between two calls of ReadKey, and
 * LastPollFlush holds the time of the last refresh made by KeyPressed; the rest keeps no state.
 * The decoders for characters, Alt combinations, keypad names and escape sequences first find a
 * NamedKey where there is one and pass it to PcKeyForNamed, which holds the modifier rules.
 */
#include "platform/keyboard.h"

#include <array>
#include <utility>

#include "platform/cp437.h"

namespace varnix::platform {
namespace {

// The scan code still to be read after the 0 of an extended key.
std::optional<std::uint8_t> PendingScan;
// Empty until the first poll, so that poll presents the screen whatever the clock reads.
std::optional<std::int64_t> LastPollFlush;

// A nonzero character is the whole key. Otherwise the scan code is kept for the next ReadKey: the
// left arrow {0, 75} returns 0 now and 75 on the next call.
std::uint8_t Deliver(KeyStroke key) {
    if (key.Char != 0) return key.Char;
    PendingScan = key.Scan;
    return 0;
}

struct ModifiedScans {
    std::uint8_t Plain, Ctrl, Alt;
};

// Covers the keys whose codes follow no formula. The zeros of the default are for keys that
// PcKeyForNamed answers before it looks here.
ModifiedScans ScansOf(NamedKey key) {
    switch (key) {
    case NamedKey::F11: return {133, 137, 139};
    case NamedKey::F12: return {134, 138, 140};
    case NamedKey::Home: return {scan::Home, 119, 151};
    case NamedKey::Up: return {scan::Up, 141, 152};
    case NamedKey::PgUp: return {scan::PgUp, 132, 153};
    case NamedKey::Left: return {scan::Left, 115, 155};
    case NamedKey::Centre: return {scan::Centre, 143, 0};
    case NamedKey::Right: return {scan::Right, 116, 157};
    case NamedKey::End: return {scan::End, 117, 159};
    case NamedKey::Down: return {scan::Down, 145, 160};
    case NamedKey::PgDn: return {scan::PgDn, 118, 161};
    case NamedKey::Ins: return {scan::Ins, 146, 162};
    case NamedKey::Del: return {scan::Del, 147, 163};
    default: return {0, 0, 0};
    }
}

// The index counts from 0 for F1, and Alt wins over Ctrl, Ctrl over Shift. F3 has index 2 and
// gives 61 plain, 86 with Shift, 96 with Ctrl and 106 with Alt.
KeyStroke FunctionKey(int index, KeyModifiers mods) {
    const auto n = static_cast<std::uint8_t>(index);
    if (mods.Alt) return {0, static_cast<std::uint8_t>(104 + n)};
    if (mods.Ctrl) return {0, static_cast<std::uint8_t>(94 + n)};
    if (mods.Shift) return {0, static_cast<std::uint8_t>(84 + n)};
    return {0, static_cast<std::uint8_t>(scan::F1 + n)};
}

// Alt scan codes of the letters a..z.
constexpr std::array<std::uint8_t, 26> AltLetterScans = {30, 48, 46, 32, 18, 33, 34, 35, 23,
                                                         36, 37, 38, 50, 49, 24, 25, 16, 19,
                                                         31, 20, 22, 47, 17, 45, 21, 44};

// Alt scan codes of the digit row and the punctuation keys, by their unshifted and shifted
// characters (US layout).
std::uint8_t AltSymbolScan(char32_t c) {
    // Both characters of a key share its code, because Alt with Shift gives the same code as Alt
    // alone. The 0 of the default means no code, and PcKeyForAlt turns it into no key.
    switch (c) {
    case U'1':
    case U'!': return 120;
    case U'2':
    case U'@': return 121;
    case U'3':
    case U'#': return 122;
    case U'4':
    case U'$': return 123;
    case U'5':
    case U'%': return 124;
    case U'6':
    case U'^': return 125;
    case U'7':
    case U'&': return 126;
    case U'8':
    case U'*': return 127;
    case U'9':
    case U'(': return 128;
    case U'0':
    case U')': return 129;
    case U'-':
    case U'_': return 130;
    case U'=':
    case U'+': return 131;
    case U'[':
    case U'{': return 26;
    case U']':
    case U'}': return 27;
    case U';':
    case U':': return 39;
    case U'\'':
    case U'"': return 40;
    case U'`':
    case U'~': return 41;
    case U'\\':
    case U'|': return 43;
    case U',':
    case U'<': return 51;
    case U'.':
    case U'>': return 52;
    case U'/':
    case U'?': return 53;
    default: return 0;
    }
}

KeyModifiers ModifiersOfParameter(int parameter) {
    // A missing parameter arrives as 0 and gives -1 here, and 1 gives 0; both mean no modifiers.
    // Parameter 6 gives 5, which is Shift and Ctrl. The result lists Ctrl before Alt, so bit 4 is
    // tested before bit 2.
    const int bits = parameter - 1; // xterm: 1 + (shift 1, alt 2, ctrl 4)
    if (bits < 1 || bits > 7) return {};
    return {(bits & 1) != 0, (bits & 4) != 0, (bits & 2) != 0};
}

// The numbering has gaps at 16 and 22, so F1..F5, F6..F10 and F11 onwards are mapped apart: 15 is
// F5, 17 is F6. The casts need F1..F10 to stay adjacent and in order in NamedKey.
std::optional<NamedKey> TildeKey(int number) {
    switch (number) {
    case 1:
    case 7: return NamedKey::Home;
    case 2: return NamedKey::Ins;
    case 3: return NamedKey::Del;
    case 4:
    case 8: return NamedKey::End;
    case 5: return NamedKey::PgUp;
    case 6: return NamedKey::PgDn;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15: return static_cast<NamedKey>(static_cast<int>(NamedKey::F1) + number - 11);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21: return static_cast<NamedKey>(static_cast<int>(NamedKey::F6) + number - 17);
    case 23: return NamedKey::F11;
    case 24: return NamedKey::F12;
    default: return std::nullopt;
    }
}

// Looks at the letter alone; PcKeyForEscapeSequence decides whether the introducer before it makes
// the letter a key.
std::optional<NamedKey> LetterKey(char final) {
    switch (final) {
    case 'A': return NamedKey::Up;
    case 'B': return NamedKey::Down;
    case 'C': return NamedKey::Right;
    case 'D': return NamedKey::Left;
    case 'E': return NamedKey::Centre;
    case 'H': return NamedKey::Home;
    case 'F': return NamedKey::End;
    case 'M': return NamedKey::Enter;
    case 'P': return NamedKey::F1;
    case 'Q': return NamedKey::F2;
    case 'R': return NamedKey::F3;
    case 'S': return NamedKey::F4;
    default: return std::nullopt;
    }
}

// The numeric pad's keys by the final letter of the Esc O sequence that a terminal in its
// application keypad mode sends: +, -, * and / type their characters; the digits and the
// point are the editing and cursor keys they are on the PC with Num Lock off (a terminal
// sends them as digits while Num Lock is on).
std::optional<KeyStroke> KeypadKey(char final) {
    switch (final) {
    case 'k': return KeyStroke{'+', 0};
    case 'm': return KeyStroke{'-', 0};
    case 'j': return KeyStroke{'*', 0};
    case 'o': return KeyStroke{'/', 0};
    case 'p': return PcKeyForNamed(NamedKey::Ins);
    case 'q': return PcKeyForNamed(NamedKey::End);
    case 'r': return PcKeyForNamed(NamedKey::Down);
    case 's': return PcKeyForNamed(NamedKey::PgDn);
    case 't': return PcKeyForNamed(NamedKey::Left);
    case 'u': return PcKeyForNamed(NamedKey::Centre);
    case 'v': return PcKeyForNamed(NamedKey::Right);
    case 'w': return PcKeyForNamed(NamedKey::Home);
    case 'x': return PcKeyForNamed(NamedKey::Up);
    case 'y': return PcKeyForNamed(NamedKey::PgUp);
    case 'n': return PcKeyForNamed(NamedKey::Del);
    default: return std::nullopt;
    }
}

} // namespace

bool KeyPressed() {
    // The second half of an extended key is ready without asking the terminal.
    if (PendingScan) return true;
    Terminal& terminal = CurrentTerminal();
    const std::int64_t now = terminal.Milliseconds();
    // The interval runs from the last poll that presented, not from the last poll: polls at 0, 10
    // and 16 ms present at 0 and 16. A Present made by ReadKey does not move it.
    if (!LastPollFlush || now - *LastPollFlush >= PollFlushMilliseconds) {
        terminal.Present();
        LastPollFlush = now;
    }
    return terminal.KeyReady();
}

std::uint8_t ReadKey() {
    // The scan code goes out before the terminal is touched, so no other key can come between the
    // two bytes and this call never waits.
    if (PendingScan) {
        const std::uint8_t code = *PendingScan;
        PendingScan.reset();
        return code;
    }
    Terminal& terminal = CurrentTerminal();
    terminal.Present();
    return Deliver(terminal.NextKey());
}

void ResetKeyboard() {
    PendingScan.reset();
    LastPollFlush.reset();
}

KeyStroke PcKeyForNamed(NamedKey key, KeyModifiers mods) {
    // F11 and F12 are left to the table, since their codes do not follow on from F10's 68.
    if (key >= NamedKey::F1 && key <= NamedKey::F10)
        return FunctionKey(static_cast<int>(key) - static_cast<int>(NamedKey::F1), mods);
    switch (key) {
    case NamedKey::Backspace:
        if (mods.Alt) return {0, 14};
        return {static_cast<std::uint8_t>(mods.Ctrl ? 127 : 8), 0};
    case NamedKey::Tab:
        if (mods.Alt) return {0, 165};
        if (mods.Ctrl) return {0, 148};
        if (mods.Shift) return {0, scan::ShiftTab};
        return {9, 0};
    case NamedKey::Enter:
        if (mods.Alt) return {0, 28};
        return {static_cast<std::uint8_t>(mods.Ctrl ? 10 : 13), 0};
    case NamedKey::Esc:
        if (mods.Alt) return {0, 1};
        return {27, 0};
    default: break;
    }
    const ModifiedScans scans = ScansOf(key);
    // Shifted F11 and F12 are 135 and 136, two above the plain codes. The test leaves out Ctrl and
    // Alt to keep the precedence of FunctionKey; for the other keys that reach this point Shift is
    // ignored.
    if ((key == NamedKey::F11 || key == NamedKey::F12) && mods.Shift && !mods.Ctrl && !mods.Alt)
        return {0, static_cast<std::uint8_t>(scans.Plain + 2)};
    if (mods.Alt) return {0, scans.Alt};
    if (mods.Ctrl) return {0, scans.Ctrl};
    return {0, scans.Plain};
}

std::optional<KeyStroke> PcKeyForChar(char32_t typed) {
    if (typed == 0) return KeyStroke{0, scan::CtrlAt};
    // Must come before the range test below, which would pass 8 but not 127. Other control codes,
    // such as 13 and 27, go through that test unchanged.
    if (typed == 127 || typed == 8) return KeyStroke{8, 0};
    if (typed < 127) return KeyStroke{static_cast<std::uint8_t>(typed), 0};
    const auto code = UnicodeToCp437(typed);
    // Characters whose code is a control code or the house would act as editing keys; the
    // PC keyboard cannot type them.
    if (!code || *code < 128) return std::nullopt;
    return KeyStroke{*code, 0};
}

std::optional<KeyStroke> PcKeyForAlt(char32_t typed) {
    if (typed >= U'a' && typed <= U'z') return KeyStroke{0, AltLetterScans[typed - U'a']};
    if (typed >= U'A' && typed <= U'Z') return KeyStroke{0, AltLetterScans[typed - U'A']};
    // Ctrl with a letter arrives as 1..26, so with Alt it takes the letter's Alt code: 1 is A and
    // gives 30. The codes 8, 9 and 13 are left out because Backspace, Tab and Enter send them too,
    // and the switch below treats them as those keys.
    if (typed >= 1 && typed <= 26 && typed != 8 && typed != 9 && typed != 13)
        return KeyStroke{0, AltLetterScans[typed - 1]};
    switch (typed) {
    case 8:
    case 127: return PcKeyForNamed(NamedKey::Backspace, {.Alt = true});
    case 9: return PcKeyForNamed(NamedKey::Tab, {.Alt = true});
    case 13: return PcKeyForNamed(NamedKey::Enter, {.Alt = true});
    default: break;
    }
    const std::uint8_t scan = AltSymbolScan(typed);
    if (scan == 0) return std::nullopt;
    return KeyStroke{0, scan};
}

std::optional<KeyStroke> PcKeyForKeypadName(std::string_view name) {
    // The terminal description's names of the pad's keys that curses has no key code for.
    static constexpr std::pair<std::string_view, char> Names[] = {
        {"kpADD", 'k'}, {"kpSUB", 'm'}, {"kpMUL", 'j'}, {"kpDIV", 'o'}, {"kpZRO", 'p'},
        {"kpDOT", 'n'}, {"ka2", 'x'},   {"kb1", 't'},   {"kb3", 'v'},   {"kc2", 'r'}};
    // Each name is mapped to the final letter of the matching Esc O sequence, so KeypadKey alone
    // decides what a pad key types: "kpADD" becomes k and then +.
    for (const auto& [capability, final] : Names)
        if (name == capability) return KeypadKey(final);
    return std::nullopt;
}

std::optional<KeyStroke> PcKeyForEscapeSequence(std::string_view sequence) {
    if (sequence.size() < 2 || (sequence[0] != '[' && sequence[0] != 'O')) return std::nullopt;
    // An unknown letter falls through to LetterKey, so "OP" still becomes F1. The pad's finals are
    // lower case and LetterKey's are upper case, so neither hides the other.
    if (sequence.size() == 2 && sequence[0] == 'O') {
        if (auto key = KeypadKey(sequence[1])) return key;
    }
    // Has to come before the parameter loop, which rejects the second bracket. "[[C" is F1 plus 2,
    // that is F3.
    if (sequence.size() == 3 && sequence.starts_with("[[") && sequence[2] >= 'A' &&
        sequence[2] <= 'E') // the Linux console's F1..F5
        return PcKeyForNamed(
            static_cast<NamedKey>(static_cast<int>(NamedKey::F1) + sequence[2] - 'A'));
    // The first digit sets count to 1 and each semicolon raises it. For "[1;5D" the parameters are
    // 1 and 5 with count 2; 5 means Ctrl, D means Left, and the result is extended 115.
    int parameters[2] = {0, 0};
    int count = 0;
    std::size_t i = 1;
    // Stops short of the last character, which is the final that names the key or its family.
    for (; i + 1 < sequence.size(); ++i) {
        const char c = sequence[i];
        if (c >= '0' && c <= '9') {
            if (count == 0) count = 1;
            // The limit keeps a long run of digits from overflowing: a value below 1000 grows to
            // 9999 at most and then stays. Digits after the second parameter are passed over.
            if (count <= 2 && parameters[count - 1] < 1000)
                parameters[count - 1] = parameters[count - 1] * 10 + (c - '0');
        } else if (c == ';') {
            ++count;
        } else {
            return std::nullopt;
        }
    }
    const char final = sequence.back();
    const KeyModifiers mods = ModifiersOfParameter(count >= 2 ? parameters[1] : 0);
    if (sequence[0] == '[' && final == '~') {
        // The first parameter names the key and the second its modifiers: "[15;2~" is F5 with
        // Shift, extended 88.
        if (auto key = TildeKey(parameters[0])) return PcKeyForNamed(*key, mods);
        return std::nullopt;
    }
    if (sequence[0] == '[' && final == 'Z') return PcKeyForNamed(NamedKey::Tab, {.Shift = true});
    // F1 is the first NamedKey, so the comparison with F12 below covers just the function keys.
    // "[A" is Up with no parameters, while "[P" is refused and "[1;5P" is Ctrl+F1, extended 94.
    if (auto key = LetterKey(final)) {
        // Enter and F1..F4 as letters come with O (or with [1;m for the modified ones).
        if (sequence[0] == '[' && (*key == NamedKey::Enter || *key <= NamedKey::F12) && count < 2)
            return std::nullopt;
        return PcKeyForNamed(*key, mods);
    }
    return std::nullopt;
}

} // namespace varnix::platform

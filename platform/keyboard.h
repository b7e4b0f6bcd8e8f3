// The PC keyboard on a terminal.
//
// ReadKey and KeyPressed give keys the way the PC keyboard service does: an ordinary key as
// its character code (code page 437), an extended key as 0 and then, on the next read, its
// scan code. KeyPressed never waits; ReadKey waits for a key.
//
// Both bring the terminal up to date first: ReadKey always, KeyPressed at most about 60
// times a second by the terminal's clock, so that a loop that polls between deals is never
// held up by terminal output.
//
// The functions below ReadKey turn what a terminal reports (a character, or a named key with
// its modifiers) into the PC's keystroke, so that every back end decodes keys alike.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/terminal.h"

namespace varnix::platform {

bool KeyPressed();
std::uint8_t ReadKey();

// Forgets a half-read extended key and the time of the last poll (for a fresh start).
void ResetKeyboard();

// How often KeyPressed may bring the terminal up to date.
inline constexpr int PollFlushMilliseconds = 16;

// PC scan codes of the extended keys.
namespace scan {
inline constexpr std::uint8_t F1 = 59; // F1..F10 are 59..68
inline constexpr std::uint8_t Home = 71;
inline constexpr std::uint8_t Up = 72;
inline constexpr std::uint8_t PgUp = 73;
inline constexpr std::uint8_t Left = 75;
inline constexpr std::uint8_t Centre = 76;
inline constexpr std::uint8_t Right = 77;
inline constexpr std::uint8_t End = 79;
inline constexpr std::uint8_t Down = 80;
inline constexpr std::uint8_t PgDn = 81;
inline constexpr std::uint8_t Ins = 82;
inline constexpr std::uint8_t Del = 83;
inline constexpr std::uint8_t ShiftTab = 15;
inline constexpr std::uint8_t CtrlAt = 3;
} // namespace scan

enum class NamedKey {
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Up,
    Down,
    Left,
    Right,
    Home,
    End,
    PgUp,
    PgDn,
    Ins,
    Del,
    Centre,
    Backspace,
    Tab,
    Enter,
    Esc,
};

struct KeyModifiers {
    bool Shift = false;
    bool Ctrl = false;
    bool Alt = false;
};

// A named key with modifiers. Shift leaves the arrow and editing keys as they are, as on the
// PC; Shift+Tab is extended 15; Backspace is 8, Enter 13, Esc 27.
KeyStroke PcKeyForNamed(NamedKey key, KeyModifiers mods = {});

// A typed character (a Unicode code point): its code page 437 code; none for a character
// that the PC keyboard cannot type. The terminal's Backspace (127 or 8) gives 8; the NUL of
// Ctrl+@ gives extended 3.
std::optional<KeyStroke> PcKeyForChar(char32_t typed);

// A character typed with Alt (a terminal sends Esc and the character): the PC's Alt scan
// code for letters, digits and the keys that have one; none otherwise.
std::optional<KeyStroke> PcKeyForAlt(char32_t typed);

// A key of the numeric pad that a terminal in its application keypad mode names in its
// description but curses has no key code for ("kpADD", "kpSUB", "kpMUL", "kpDIV", "kpZRO",
// "kpDOT", "ka2", "kb1", "kb3", "kc2"): +, -, * and / type their characters, as on the PC,
// and the digits and the point are the keys they are with Num Lock off. None for any other
// name.
std::optional<KeyStroke> PcKeyForKeypadName(std::string_view name);

// The rest of a terminal's escape sequence for a cursor, editing or function key, after the
// Esc ("[1;5D", "OP", "[3~", "[[A"), for the sequences that the terminal description did not
// name: the xterm, VT220 and Linux console forms, with xterm's modifier parameter, and the
// application keypad's keys ("Ok" is +, "Ox" the pad's 8). None for a sequence that is no
// key.
std::optional<KeyStroke> PcKeyForEscapeSequence(std::string_view sequence);

} // namespace varnix::platform

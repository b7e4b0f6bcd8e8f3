// Key codes: every keystroke, extended keys included, as one byte.
//
// Ordinary keys give their code page 437 character. The arrow and editing keys are mapped
// onto control-character codes, so that typing those control characters has the same
// effect (Ctrl+E is Up, Ctrl+X Down, Ctrl+S Left, Ctrl+D Right, Ctrl+R PgUp, Ctrl+C PgDn,
// Ctrl+W Home, Ctrl+Z End, Ctrl+V Ins, Ctrl+H Backspace); Ctrl+U is Esc; any other
// extended key gives 0.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

#include "platform/keyboard.h"

namespace varnix {

inline constexpr std::uint8_t KeyF1 = 201;
inline constexpr std::uint8_t KeyF2 = 202;
inline constexpr std::uint8_t KeyF3 = 203;
inline constexpr std::uint8_t KeyF4 = 204;
inline constexpr std::uint8_t KeyF5 = 205;
inline constexpr std::uint8_t KeyF6 = 206;
inline constexpr std::uint8_t KeyF7 = 207;
inline constexpr std::uint8_t KeyF8 = 208;
inline constexpr std::uint8_t KeyF9 = 209;
inline constexpr std::uint8_t KeyF10 = 210;
inline constexpr std::uint8_t KeyUp = 5;
inline constexpr std::uint8_t KeyDown = 24;
inline constexpr std::uint8_t KeyLeft = 19;
inline constexpr std::uint8_t KeyRight = 4;
inline constexpr std::uint8_t KeyPgUp = 18;
inline constexpr std::uint8_t KeyPgDn = 3;
inline constexpr std::uint8_t KeyHome = 23;
inline constexpr std::uint8_t KeyEnd = 26;
inline constexpr std::uint8_t KeyIns = 22;
inline constexpr std::uint8_t KeyDel = 127;
inline constexpr std::uint8_t KeyBackspace = 8;
inline constexpr std::uint8_t KeyTab = 9;
inline constexpr std::uint8_t KeyEnter = 13;
inline constexpr std::uint8_t KeyEsc = 27;
inline constexpr std::uint8_t KeyCtrlU = 21;
inline constexpr std::uint8_t KeyCtrlY = 25;

// The key code of an extended key, by its PC scan code: F1..F10, the arrows, PgUp, PgDn,
// Home, End, Ins and Del; 0 for every other scan code.
constexpr std::uint8_t ExtendedKeyCode(std::uint8_t scan) {
    namespace pc = platform::scan;
    if (scan >= pc::F1 && scan < pc::F1 + 10)
        return static_cast<std::uint8_t>(KeyF1 + (scan - pc::F1));
    switch (scan) {
    case pc::Up: return KeyUp;
    case pc::Down: return KeyDown;
    case pc::Left: return KeyLeft;
    case pc::Right: return KeyRight;
    case pc::PgUp: return KeyPgUp;
    case pc::PgDn: return KeyPgDn;
    case pc::Home: return KeyHome;
    case pc::End: return KeyEnd;
    case pc::Ins: return KeyIns;
    case pc::Del: return KeyDel;
    default: return 0;
    }
}

// Waits for one keystroke and returns its code. Nothing is echoed.
std::uint8_t ReadKeyCode();

// True when a keystroke is waiting; never waits (the run loops poll with it).
bool KeyWaiting();

// A set of key codes 0..255.
struct KeySet {
    std::array<std::uint64_t, 4> Bits{};

    constexpr KeySet() = default;
    constexpr KeySet(std::initializer_list<int> codes) {
        for (int code : codes) Add(code);
    }

    constexpr KeySet& Add(int code) {
        if (code >= 0 && code <= 255) Bits[code >> 6] |= std::uint64_t{1} << (code & 63);
        return *this;
    }
    constexpr KeySet& AddRange(int first, int last) {
        for (int code = first; code <= last; ++code) Add(code);
        return *this;
    }
    constexpr bool Contains(int code) const {
        return code >= 0 && code <= 255 && (Bits[code >> 6] >> (code & 63) & 1) != 0;
    }

    friend constexpr KeySet operator|(KeySet a, const KeySet& b) {
        for (int i = 0; i < 4; ++i) a.Bits[i] |= b.Bits[i];
        return a;
    }
    friend constexpr bool operator==(const KeySet&, const KeySet&) = default;
};

constexpr KeySet KeyRange(int first, int last) {
    return KeySet{}.AddRange(first, last);
}

} // namespace varnix

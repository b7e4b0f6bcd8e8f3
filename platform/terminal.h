// The terminal back end: what shows the screen's cells, delivers keystrokes, rings the bell,
// waits and tells the time.
//
// Two back ends exist: the real terminal (ncurses_backend.h) and the headless one of the
// tests (headless_backend.h). Exactly one is in use at a time. Until one is installed, a
// detached back end shows nothing, has no keys (waiting for one is an error), does not sound
// and does not wait, so nothing drawn before start-up can fail.
#pragma once

#include <cstdint>

namespace varnix::platform {

// One keystroke in the PC keyboard's form: a character code, or Char 0 and the scan code
// of an extended key (F1 = 0 and 59).
struct KeyStroke {
    std::uint8_t Char = 0;
    std::uint8_t Scan = 0;

    friend constexpr bool operator==(const KeyStroke&, const KeyStroke&) = default;
};

class Terminal {
public:
    virtual ~Terminal() = default;

    // Brings the terminal up to date with platform::Screen (changed cells and the cursor).
    virtual void Present() = 0;
    // True when a keystroke can be read at once; never waits.
    virtual bool KeyReady() = 0;
    // Waits for the next keystroke.
    virtual KeyStroke NextKey() = 0;
    // The speaker: a tone from Sound until NoSound.
    virtual void Sound(int hertz) = 0;
    virtual void NoSound() = 0;
    virtual void Sleep(int milliseconds) = 0;
    // A clock that only moves forward, in milliseconds.
    virtual std::int64_t Milliseconds() = 0;
    // How many colours the display can show: 0 for a monochrome display.
    virtual int Colours() = 0;
    // Gives the terminal back to the system; see RestoreTerminal.
    virtual void Restore() noexcept = 0;
};

// The system's monotonic clock in milliseconds: the clock of the real terminal and of the
// detached one.
std::int64_t SteadyMilliseconds();

// Installs the back end that shows the screen from now on; the caller keeps it alive until
// another one is installed. UseDetachedTerminal goes back to the detached back end.
void UseTerminal(Terminal& terminal);
void UseDetachedTerminal();
Terminal& CurrentTerminal();

// Shows the screen's changed cells now.
void FlushScreen();

// Gives the terminal back in a clean state: cursor shown, colours reset, keypad and
// alternate screen left, the terminal modes of start-up restored. It can be called any
// number of times (only the first call acts) and from a signal handler: it only writes
// prepared bytes and restores saved modes. The normal exit path flushes the final screen
// first (FlushScreen); a signal handler calls this alone.
void RestoreTerminal() noexcept;

} // namespace varnix::platform

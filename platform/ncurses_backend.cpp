#include "platform/ncurses_backend.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp437.h"
#include "platform/enlarge_request.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/standard_streams.h"
#include "platform/terminal.h"

// Only this file sees curses; its function-like macros are kept out.
#define NCURSES_NOMACROS 1
#define NCURSES_WIDECHAR 1
#if __has_include(<ncursesw/curses.h>)
#include <ncursesw/curses.h>
#include <ncursesw/term.h>
#else
#include <curses.h>
#include <term.h>
#endif

namespace varnix::platform {
namespace {

// ---- Giving the terminal back ---------------------------------------------------------
// Prepared at start, so that the give-back only writes bytes and sets saved modes: both are
// safe in a signal handler.

struct GiveBack {
    termios Modes;
    bool HaveModes;
    int OutputFd;
    char Bytes[256];
    int Length;
};

constinit GiveBack Saved{};
constinit std::atomic<bool> GivenBack{true};

// The capability as tputs sends it (its padding marks expanded), collected into Saved.Bytes;
// a capability that does not fit whole is left out.
int CollectedLength = 0;

int CollectByte(int byte) {
    if (CollectedLength < static_cast<int>(sizeof Saved.Bytes))
        Saved.Bytes[CollectedLength] = static_cast<char>(byte);
    ++CollectedLength;
    return byte;
}

void AppendCapability(const char* name) {
    char* text = tigetstr(name);
    if (text == nullptr || text == reinterpret_cast<char*>(-1)) return;
    CollectedLength = Saved.Length;
    tputs(text, 1, &CollectByte);
    if (CollectedLength <= static_cast<int>(sizeof Saved.Bytes)) Saved.Length = CollectedLength;
}

void PrepareGiveBack() {
    Saved.Length = 0;
    AppendCapability("sgr0");  // colours and attributes off
    AppendCapability("cnorm"); // the cursor shown
    AppendCapability("rmkx");  // the keypad back in its normal mode
    AppendCapability("rmcup"); // out of the full-screen mode
}

void GiveTerminalBack() noexcept {
    if (GivenBack.exchange(true)) return;
    const char* bytes = Saved.Bytes;
    int left = Saved.Length;
    while (left > 0) {
        const ssize_t written = ::write(Saved.OutputFd, bytes, static_cast<std::size_t>(left));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) break;
        bytes += written;
        left -= static_cast<int>(written);
    }
    if (Saved.HaveModes) ::tcsetattr(STDIN_FILENO, TCSANOW, &Saved.Modes);
}

// ---- Colours and glyphs -----------------------------------------------------------------

// The PC orders its colours blue, green, cyan, red, magenta, brown, grey; ANSI orders them
// red, green, yellow, blue, magenta, cyan, white.
constexpr std::array<short, 8> AnsiOfPc = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                           COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

struct Rendition {
    attr_t Attrs = A_NORMAL;
    short Pair = 0;
};

// Without a UTF-8 locale: ASCII stand-ins, and the terminal's line-drawing set (named by
// its VT100 letters) for lines, corners, blocks and a few signs.
constexpr std::string_view AsciiLow = " oohdcs*#o#mf##*><|!PS_|^v><L-^v";
constexpr std::string_view AsciiHigh = "CueaaaaceeeiiiAAEaAooouuyOUcLYPfaiounNao?--%%!<>"
                                       "###|++++++|++++++++++-+++++++=++++++++++++++####"
                                       "aBGpSsutFTOd8fen=+><()/~o..vn2# ";
constexpr std::string_view AcsBoxes = "aaaxuuukkuxkjjjkmvwtqnttmlvwtqnvvwwmmllnnjl00000";

chtype FallbackGlyph(std::uint8_t code) {
    auto acs = [](char letter) { return acs_map[static_cast<unsigned char>(letter)]; };
    if (code >= 0xB0 && code <= 0xDF) return acs(AcsBoxes[code - 0xB0]);
    switch (code) {
    case 7: return acs('~');
    case 24: return acs('-');
    case 25: return acs('.');
    case 26: return acs('+');
    case 27: return acs(',');
    case 0x9C: return acs('}');
    case 0xE3: return acs('{');
    case 0xF1: return acs('g');
    case 0xF2: return acs('z');
    case 0xF3: return acs('y');
    case 0xF8: return acs('f');
    case 0xF9: return acs('~');
    default: break;
    }
    if (code < 32) return static_cast<chtype>(AsciiLow[code]);
    if (code == 127) return '^';
    if (code < 127) return code;
    return static_cast<chtype>(AsciiHigh[code - 128]);
}

// How long KeyReady trusts an empty input before it asks the terminal again.
constexpr int InputCheckMilliseconds = 4;

// ---- Keys ---------------------------------------------------------------------------------

std::optional<NamedKey> ModifiedKeyName(std::string_view name, KeyModifiers& mods) {
    static constexpr std::pair<std::string_view, NamedKey> Prefixes[] = {
        {"kUP", NamedKey::Up},     {"kDN", NamedKey::Down},  {"kLFT", NamedKey::Left},
        {"kRIT", NamedKey::Right}, {"kHOM", NamedKey::Home}, {"kEND", NamedKey::End},
        {"kNXT", NamedKey::PgDn},  {"kPRV", NamedKey::PgUp}, {"kIC", NamedKey::Ins},
        {"kDC", NamedKey::Del}};
    for (const auto& [prefix, key] : Prefixes) {
        if (name.size() != prefix.size() + 1 || !name.starts_with(prefix)) continue;
        const int level = name.back() - '1'; // xterm's modifier number minus one
        if (level < 1 || level > 7) return std::nullopt;
        mods.Shift = mods.Shift || (level & 1) != 0;
        mods.Alt = mods.Alt || (level & 2) != 0;
        mods.Ctrl = mods.Ctrl || (level & 4) != 0;
        return key;
    }
    return std::nullopt;
}

std::optional<KeyStroke> DecodeKeyCode(int code, KeyModifiers mods) {
    auto named = [&](NamedKey key) { return PcKeyForNamed(key, mods); };
    auto shifted = [&](NamedKey key) {
        mods.Shift = true;
        return PcKeyForNamed(key, mods);
    };
    if (code >= KEY_F(1) && code <= KEY_F(63)) {
        const int n = code - KEY_F(0) - 1; // 0..62
        const int group = n / 12;
        const auto key = static_cast<NamedKey>(static_cast<int>(NamedKey::F1) + n % 12);
        mods.Shift = mods.Shift || group == 1 || group == 3 || group == 5;
        mods.Ctrl = mods.Ctrl || group == 2 || group == 3;
        mods.Alt = mods.Alt || group == 4 || group == 5;
        return PcKeyForNamed(key, mods);
    }
    switch (code) {
    case KEY_UP: return named(NamedKey::Up);
    case KEY_DOWN: return named(NamedKey::Down);
    case KEY_LEFT: return named(NamedKey::Left);
    case KEY_RIGHT: return named(NamedKey::Right);
    case KEY_HOME:
    case KEY_A1: return named(NamedKey::Home);
    case KEY_END:
    case KEY_C1: return named(NamedKey::End);
    case KEY_PPAGE:
    case KEY_A3: return named(NamedKey::PgUp);
    case KEY_NPAGE:
    case KEY_C3: return named(NamedKey::PgDn);
    case KEY_IC: return named(NamedKey::Ins);
    case KEY_DC: return named(NamedKey::Del);
    case KEY_B2: return named(NamedKey::Centre);
    case KEY_BACKSPACE: return named(NamedKey::Backspace);
    case KEY_ENTER: return named(NamedKey::Enter);
    case KEY_BTAB: return shifted(NamedKey::Tab);
    case KEY_SR: return shifted(NamedKey::Up);
    case KEY_SF: return shifted(NamedKey::Down);
    case KEY_SLEFT: return shifted(NamedKey::Left);
    case KEY_SRIGHT: return shifted(NamedKey::Right);
    case KEY_SHOME: return shifted(NamedKey::Home);
    case KEY_SEND: return shifted(NamedKey::End);
    case KEY_SPREVIOUS: return shifted(NamedKey::PgUp);
    case KEY_SNEXT: return shifted(NamedKey::PgDn);
    case KEY_SIC: return shifted(NamedKey::Ins);
    case KEY_SDC: return shifted(NamedKey::Del);
    default: break;
    }
    const char* name = keyname(code);
    if (name == nullptr) return std::nullopt;
    if (auto key = ModifiedKeyName(name, mods)) return PcKeyForNamed(*key, mods);
    if (auto key = PcKeyForKeypadName(name); key && !mods.Alt) return key;
    return std::nullopt;
}

// Why TERM cannot show the screen: it names no terminal description, or one without cursor
// addressing (TERM=dumb), on which a full screen cannot be drawn. Nothing when it can; nothing
// is sent to the terminal.
std::optional<std::string> TerminalTypeProblem() {
    const char* term = std::getenv("TERM");
    const std::string type = std::string("the terminal type \"") + (term ? term : "") + "\"";
    int status = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &status) != OK) return type + " is not known";
    const char* address = tigetstr("cup");
    const bool can = address != nullptr && address != reinterpret_cast<char*>(-1);
    del_curterm(cur_term);
    if (can) return std::nullopt;
    return type + " has no cursor addressing, which the full screen needs (set TERM to the "
                  "terminal's type)";
}

// ---- The back end --------------------------------------------------------------------------

// Whether a read of the terminal's input waits for a key.
enum class InputWait : std::uint8_t { None, UntilAKey };

class CursesTerminal final : public Terminal {
public:
    bool Start(std::string& problem);

    void Present() override;
    bool KeyReady() override;
    KeyStroke NextKey() override;
    void Sound(int) override {
        if (!GivenBack) beep();
    }
    void NoSound() override {}
    void Sleep(int milliseconds) override { napms(milliseconds); }
    std::int64_t Milliseconds() override { return SteadyMilliseconds(); }
    int Colours() override { return ColourCount; }
    void Restore() noexcept override { GiveTerminalBack(); }

private:
    void SetUpColours();
    Rendition RenditionOf(std::uint8_t attr) const;
    void Put(int x, int y, Cell cell);
    void ShowEnlargeRequest();
    bool ReadInput(InputWait wait);
    void ReadWaitingInput();
    void ReadAfterEscape();
    bool ReadEscapeSequence(char introducer);
    bool Fits() const { return LINES >= ScreenHeight && COLS >= ScreenWidth; }

    bool Unicode = false;
    int ColourCount = 0;
    bool BrightColours = false; // foregrounds 8..15 as colours, not bold
    int PairOffset = 0;
    std::array<Rendition, 256> Renditions{};
    std::array<chtype, 256> Fallback{};
    ScreenImage Shown;
    bool Repaint = true;
    bool ShowingRequest = false;
    int RequestCols = 0, RequestLines = 0; // the size the request was shown for
    int ShownVisibility = -1;
    std::deque<KeyStroke> Pending;
    std::int64_t LastInputCheck = 0;
};

bool CursesTerminal::Start(std::string& problem) {
    if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
        problem = "standard input and output must be a terminal";
        return false;
    }
    Unicode = CharacterSetIsUtf8();
    Saved.HaveModes = ::tcgetattr(STDIN_FILENO, &Saved.Modes) == 0;
    Saved.OutputFd = STDOUT_FILENO;
    if (auto why = TerminalTypeProblem()) {
        problem = *why;
        return false;
    }
    SCREEN* screen = newterm(nullptr, stdout, stdin);
    if (screen == nullptr) {
        problem = "the terminal cannot be started";
        return false;
    }
    set_term(screen);
    raw(); // Ctrl+C, Ctrl+S, Ctrl+Z and the others arrive as keys
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    intrflush(stdscr, FALSE);
    scrollok(stdscr, FALSE);
    set_escdelay(25);
    SetUpColours();
    for (int a = 0; a < 256; ++a) Renditions[a] = RenditionOf(static_cast<std::uint8_t>(a));
    for (int c = 0; c < 256; ++c) Fallback[c] = FallbackGlyph(static_cast<std::uint8_t>(c));
    PrepareGiveBack();
    GivenBack = false;
    Repaint = true;
    return true;
}

void CursesTerminal::SetUpColours() {
    const char* noColour = std::getenv("NO_COLOR");
    if (!has_colors() || (noColour != nullptr && noColour[0] != '\0')) return;
    start_color();
    if (COLORS < 8) return;
    BrightColours = COLORS >= 16 && COLOR_PAIRS > 16 * 8;
    const int fores = BrightColours ? 16 : 8;
    ColourCount = BrightColours ? 16 : 8;
    // Pair 0 is light grey on black, the terminal's own default, when there is no room to
    // give every combination a pair of its own.
    PairOffset = COLOR_PAIRS > fores * 8 ? 1 : 0;
    for (int back = 0; back < 8; ++back) {
        for (int fore = 0; fore < fores; ++fore) {
            const int pair = back * fores + (fore ^ 7) + PairOffset;
            if (pair == 0 || pair >= COLOR_PAIRS) continue;
            const auto curses = static_cast<short>(AnsiOfPc[fore & 7] + (fore & 8));
            init_pair(static_cast<short>(pair), curses, AnsiOfPc[back]);
        }
    }
}

Rendition CursesTerminal::RenditionOf(std::uint8_t attr) const {
    const int fore = attr & 0x0F;
    const int back = (attr >> 4) & 0x07;
    Rendition r;
    if ((attr & 0x80) != 0) r.Attrs |= A_BLINK;
    if (ColourCount == 0) {
        // The monochrome adapter: a background makes reverse video, blue underlines.
        if (back != 0)
            r.Attrs |= A_REVERSE;
        else if ((fore & 7) == 1)
            r.Attrs |= A_UNDERLINE;
        if ((fore & 8) != 0) r.Attrs |= A_BOLD;
        return r;
    }
    const int fores = BrightColours ? 16 : 8;
    const int shownFore = BrightColours ? fore : fore & 7;
    if (!BrightColours && (fore & 8) != 0) r.Attrs |= A_BOLD;
    const int pair = back * fores + (shownFore ^ 7) + PairOffset;
    r.Pair = static_cast<short>(pair < COLOR_PAIRS ? pair : 0);
    return r;
}

void CursesTerminal::Put(int x, int y, Cell cell) {
    const Rendition& r = Renditions[cell.Attr];
    if (Unicode) {
        const wchar_t text[2] = {static_cast<wchar_t>(Cp437ToUnicode(cell.Char)), L'\0'};
        cchar_t glyph;
        setcchar(&glyph, text, r.Attrs, r.Pair, nullptr);
        mvwadd_wch(stdscr, y - 1, x - 1, &glyph);
    } else {
        mvwaddch(stdscr, y - 1, x - 1, Fallback[cell.Char] | r.Attrs | COLOR_PAIR(r.Pair));
    }
}

void CursesTerminal::ShowEnlargeRequest() {
    if (ShowingRequest && RequestCols == COLS && RequestLines == LINES) return;
    RequestCols = COLS;
    RequestLines = LINES;
    werase(stdscr);
    // (`lines` and `columns` are macros of term.h.)
    const std::vector<std::string> request = EnlargeRequestLines(COLS, LINES);
    for (std::size_t row = 0; row < request.size(); ++row)
        mvwaddstr(stdscr, static_cast<int>(row), 0, request[row].c_str());
    curs_set(0);
    ShownVisibility = 0;
    wnoutrefresh(stdscr);
    doupdate();
    ShowingRequest = true;
}

void CursesTerminal::Present() {
    if (GivenBack) return;
    if (!Fits()) {
        ShowEnlargeRequest();
        return;
    }
    if (ShowingRequest || Repaint) {
        werase(stdscr);
        clearok(curscr, TRUE);
        ShowingRequest = false;
        Repaint = true;
    }
    for (int y = 1; y <= ScreenHeight; ++y) {
        for (int x = 1; x <= ScreenWidth; ++x) {
            const Cell cell = Screen.Cells[y][x];
            if (!Repaint && cell == Shown[y][x]) continue;
            Put(x, y, cell);
            Shown[y][x] = cell;
        }
    }
    Repaint = false;
    const int visibility = CursorVisible() ? 1 : 0;
    if (visibility != ShownVisibility) {
        curs_set(visibility);
        ShownVisibility = visibility;
    }
    wmove(stdscr, std::clamp(Screen.CursorY, 1, ScreenHeight) - 1,
          std::clamp(Screen.CursorX, 1, ScreenWidth) - 1);
    wnoutrefresh(stdscr);
    doupdate();
}

bool CursesTerminal::ReadEscapeSequence(char introducer) {
    // Esc [ or Esc O and what came with them: parameters up to a final character.
    std::string sequence(1, introducer);
    while (sequence.size() < 16) {
        wint_t c = 0;
        if (wget_wch(stdscr, &c) != OK) break;
        sequence += static_cast<char>(c < 128 ? c : '?');
        const bool linuxFunctionKey = sequence == "[[";
        if (!linuxFunctionKey && sequence.size() > 1 && c >= 0x40 && c <= 0x7E) break;
    }
    if (sequence.size() == 1) return false; // Alt+[ or Alt+O
    if (auto key = PcKeyForEscapeSequence(sequence)) Pending.push_back(*key);
    return true;
}

void CursesTerminal::ReadAfterEscape() {
    // A key that came with the Esc was typed with Alt (the terminal sends Esc first).
    wtimeout(stdscr, 0);
    wint_t next = 0;
    const int kind = wget_wch(stdscr, &next);
    const KeyStroke esc = PcKeyForNamed(NamedKey::Esc);
    if (kind == ERR) {
        Pending.push_back(esc);
    } else if (kind == KEY_CODE_YES) {
        if (next == KEY_RESIZE) {
            Pending.push_back(esc);
            Repaint = true;
        } else if (auto key = DecodeKeyCode(static_cast<int>(next), {.Alt = true})) {
            Pending.push_back(*key);
        }
    } else if (next == 27) {
        Pending.push_back(esc);
        unget_wch(next);
    } else if ((next == '[' || next == 'O') && ReadEscapeSequence(static_cast<char>(next))) {
        // a key sequence that the terminal description does not name, decoded or dropped
    } else if (auto alt = PcKeyForAlt(next)) {
        Pending.push_back(*alt);
    } else {
        Pending.push_back(esc);
        if (auto key = PcKeyForChar(next)) Pending.push_back(*key);
    }
}

// One key from the terminal, waiting for it or not; false when there was none.
bool CursesTerminal::ReadInput(InputWait wait) {
    wtimeout(stdscr, wait == InputWait::UntilAKey ? -1 : 0);
    wint_t input = 0;
    const int kind = wget_wch(stdscr, &input);
    if (kind == ERR) return false;
    const std::size_t before = Pending.size();
    if (kind == KEY_CODE_YES) {
        if (input == KEY_RESIZE) {
            Repaint = true;
            Present();
            return true;
        }
        if (auto key = DecodeKeyCode(static_cast<int>(input), {})) Pending.push_back(*key);
    } else if (input == 27) {
        ReadAfterEscape();
    } else if (auto key = PcKeyForChar(input)) {
        Pending.push_back(*key);
    }
    // Keys are dropped while the terminal is too small to show the screen, but for those that
    // end the program.
    if (!Fits()) {
        const bool quit = std::any_of(Pending.begin() + static_cast<long>(before), Pending.end(),
                                      KeyQuitsWhileTooSmall);
        Pending.resize(before);
        if (quit) throw QuitRequest{};
    }
    return true;
}

// Every key that has arrived, so that keys typed together (a stop key and what followed it in
// the same burst) are all waiting at once and a caller that drops waiting keys drops them all.
void CursesTerminal::ReadWaitingInput() {
    constexpr int MostKeys = 256; // a flood of input cannot hold the caller
    for (int i = 0; i < MostKeys && ReadInput(InputWait::None); ++i) {
    }
}

bool CursesTerminal::KeyReady() {
    if (GivenBack) return false;
    if (!Pending.empty()) return true;
    const std::int64_t now = SteadyMilliseconds();
    if (now - LastInputCheck < InputCheckMilliseconds) return false;
    LastInputCheck = now;
    ReadWaitingInput();
    return !Pending.empty();
}

// True when the terminal's input can never bring a key again: its other side has hung up (a
// closed terminal window or connection that sent no hangup signal) or it cannot be read.
bool InputHasEnded() {
    pollfd input{.fd = STDIN_FILENO, .events = POLLIN, .revents = 0};
    return ::poll(&input, 1, 0) == 1 && (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

KeyStroke CursesTerminal::NextKey() {
    if (GivenBack) throw std::runtime_error("varnix: a key was awaited after the terminal closed");
    while (Pending.empty()) {
        // A wait that ends without a key on an input that has ended would repeat for ever, at
        // full speed: the program ends instead, as an error that nothing catches.
        if (!ReadInput(InputWait::UntilAKey) && InputHasEnded()) {
            throw std::runtime_error("the terminal's input has ended");
        }
        ReadWaitingInput();
    }
    const KeyStroke key = Pending.front();
    Pending.pop_front();
    return key;
}

} // namespace

bool StartTerminal(std::string& problem) {
    static CursesTerminal& terminal = *new CursesTerminal; // lives until the process ends
    if (!GivenBack) return true;                           // already running
    if (!terminal.Start(problem)) return false;
    UseTerminal(terminal);
    static const bool registered = std::atexit([] { RestoreTerminal(); }) == 0;
    (void)registered;
    return true;
}

} // namespace varnix::platform

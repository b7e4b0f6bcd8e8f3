// The probe of the terminal test (tmux_terminal_test.cpp): draws boxes, suits, glyphs and
// colours through the real terminal back end, then writes the code of every key it reads on
// row 20 until it reads "q". It then gives the terminal back, says so on the normal screen
// and reads one line there.
#include <cstdio>
#include <string>

#include "console/console.h"
#include "platform/ncurses_backend.h"
#include "platform/terminal.h"

namespace {

using namespace varnix;

void DrawProbeScreen() {
    UseNormalColours();
    ClearScreen();
    CurrentAttr = AttrBackdrop;
    DrawBox(1, 1, 5, 30);
    WriteAt(3, 2, "Varnix probe");
    DrawCardBox(7, 2, CardBoxHeight::Full);
    CurrentAttr = AttrPlain;
    WriteAt(1, 12, "\x03\x04\x05\x06");
    WriteAt(1, 16, "\xB0\xB1\xB2\xDB\xFB\xFE\xF1\x18\x19\x10\x11\x7F");
    const struct {
        std::uint8_t Attr;
        char Char;
    } colours[] = {{0x74, 'R'}, {0x1E, 'Y'}, {0x20, 'G'}, {0x0F, 'W'},
                   {0xF0, 'B'}, {0x4F, 'X'}, {0x07, 'N'}};
    MoveCursor(1, 14);
    for (const auto& c : colours) {
        CurrentAttr = c.Attr;
        WriteChar(static_cast<std::uint8_t>(c.Char));
    }
    CurrentAttr = AttrPlain;
    WriteAt(80, 25, "Z");
    WriteAt(1, 20, "KEYS:");
}

} // namespace

int main() {
    std::string problem;
    if (!platform::StartTerminal(problem)) {
        std::fprintf(stderr, "tmux_probe: %s\n", problem.c_str());
        return 2;
    }
    DrawProbeScreen();
    std::string keys = "KEYS:";
    for (;;) {
        const std::uint8_t key = ReadKeyCode();
        if (key == 'q') break;
        keys += ' ';
        keys += std::to_string(key);
        CurrentAttr = AttrPlain;
        WriteAt(1, 20, keys);
    }
    platform::FlushScreen();
    platform::RestoreTerminal();
    platform::RestoreTerminal(); // a second call does nothing
    std::printf("probe finished\n");
    std::fflush(stdout);
    // The terminal is back in its line mode: a typed line is echoed and read whole. The probe
    // then stays until tmux ends it, so that the pane can be read.
    char line[80];
    if (std::fgets(line, sizeof line, stdin) != nullptr) std::printf("line read: %s", line);
    std::fflush(stdout);
    while (std::fgets(line, sizeof line, stdin) != nullptr) {
    }
    return 0;
}

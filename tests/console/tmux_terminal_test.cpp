// The real terminal back end, seen through tmux: the probe program (tmux_probe/) runs in a
// detached tmux pane of 80 x 25 with its own server socket; the test reads the pane with
// capture-pane and types with send-keys.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace varnix {
namespace {

// One cell of the pane as tmux holds it.
struct PaneCell {
    char32_t Char = U' ';
    int Fore = -1; // -1: the terminal's default colour
    int Back = -1;
    bool Blink = false;
};

using PaneRows = std::vector<std::vector<PaneCell>>;

std::u32string DecodeUtf8(const std::string& text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
        char32_t c = extra == 0 ? b : b & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < text.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out += c;
        i += 1 + extra;
    }
    return out;
}

void ApplySgr(const std::string& params, PaneCell& pen) {
    std::vector<int> codes;
    std::size_t start = 0;
    while (start <= params.size()) {
        const std::size_t end = std::min(params.find(';', start), params.size());
        codes.push_back(end > start ? std::stoi(params.substr(start, end - start)) : 0);
        start = end + 1;
    }
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const int c = codes[i];
        if (c == 0)
            pen = PaneCell{};
        else if (c == 5)
            pen.Blink = true;
        else if (c == 25)
            pen.Blink = false;
        else if (c >= 30 && c <= 37)
            pen.Fore = c - 30;
        else if (c == 39)
            pen.Fore = -1;
        else if (c >= 40 && c <= 47)
            pen.Back = c - 40;
        else if (c == 49)
            pen.Back = -1;
        else if (c >= 90 && c <= 97)
            pen.Fore = c - 90 + 8;
        else if (c >= 100 && c <= 107)
            pen.Back = c - 100 + 8;
        else if ((c == 38 || c == 48) && i + 2 < codes.size() && codes[i + 1] == 5) {
            (c == 38 ? pen.Fore : pen.Back) = codes[i + 2];
            i += 2;
        }
    }
}

// capture-pane -e output: text with the escape sequences of attribute changes, carried
// from cell to cell and line to line.
PaneRows ParseCapture(const std::string& text) {
    PaneRows rows(1);
    PaneCell pen;
    const std::u32string chars = DecodeUtf8(text);
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i];
        if (c == U'\n') {
            rows.emplace_back();
        } else if (c == 0x1B && i + 1 < chars.size() && chars[i + 1] == U'[') {
            std::string params;
            std::size_t j = i + 2;
            for (; j < chars.size() && (chars[j] < U'@' || chars[j] > U'~'); ++j)
                params += static_cast<char>(chars[j]);
            if (j < chars.size() && chars[j] == U'm') ApplySgr(params, pen);
            i = j;
        } else {
            PaneCell cell = pen;
            cell.Char = c;
            rows.back().push_back(cell);
        }
    }
    return rows;
}

class TmuxPane {
public:
    TmuxPane() {
        const std::string id = std::to_string(::getpid()) + "-" + std::to_string(++Count);
        Socket = "varnix-test-" + id;
        Session = "probe-" + id;
        Config = std::filesystem::temp_directory_path() / ("varnix-tmux-" + id + ".conf");
        std::ofstream(Config) << "set -g status off\n"
                                 "set -g remain-on-exit on\n"
                                 "set -g default-terminal tmux-256color\n";
    }
    ~TmuxPane() {
        Run("kill-server");
        std::error_code ignored;
        std::filesystem::remove(Config, ignored);
        if (!SocketPath.empty()) std::filesystem::remove(SocketPath, ignored);
    }

    static bool Available() { return std::system("tmux -V >/dev/null 2>&1") == 0; }

    bool Start(const std::string& program, const std::string& locale, const std::string& term) {
        const std::string command = "env TERM=" + term + " LC_ALL=" + locale + " '" + program + "'";
        if (Run("-f '" + Config.string() + "' new-session -d -s " + Session + " -x 80 -y 25 \"" +
                command + "\"") != 0)
            return false;
        // tmux leaves its socket behind when the server ends.
        SocketPath = Format("#{socket_path}");
        if (!SocketPath.empty() && SocketPath.back() == '\n') SocketPath.pop_back();
        return true;
    }
    bool Keys(const std::string& keys) { return Run("send-keys -t " + Session + " " + keys) == 0; }
    bool Resize(int width, int height) {
        return Run("resize-window -t " + Session + " -x " + std::to_string(width) + " -y " +
                   std::to_string(height)) == 0;
    }
    std::string Text() { return Output("capture-pane -p -N -t " + Session); }
    std::string CapturedWithCodes() { return Output("capture-pane -p -e -N -t " + Session); }
    PaneRows Cells() { return ParseCapture(CapturedWithCodes()); }
    std::string Format(const std::string& format) {
        return Output("display-message -p -t " + Session + " '" + format + "'");
    }

    // Polls the pane until the condition holds; false after the deadline.
    bool WaitFor(const std::function<bool(const std::string&)>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (std::chrono::steady_clock::now() < deadline) {
            LastText = Text();
            if (condition(LastText)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    std::string LastText;

private:
    std::string Command(const std::string& args) const {
        return "env -u TMUX LC_ALL=C.UTF-8 tmux -u -L " + Socket + " " + args;
    }
    int Run(const std::string& args) const {
        return std::system((Command(args) + " >/dev/null 2>&1").c_str());
    }
    std::string Output(const std::string& args) const {
        std::string out;
        FILE* pipe = ::popen((Command(args) + " 2>/dev/null").c_str(), "r");
        if (pipe == nullptr) return out;
        char buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
        ::pclose(pipe);
        return out;
    }

    static inline int Count = 0;
    std::string Socket, Session, SocketPath;
    std::filesystem::path Config;
};

std::vector<std::u32string> Lines(const std::string& text) {
    std::vector<std::u32string> lines(1);
    for (char32_t c : DecodeUtf8(text)) {
        if (c == U'\n')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    return lines;
}

// Row y (1-based) of the pane, as characters.
std::u32string Row(const std::string& text, int y) {
    const auto lines = Lines(text);
    return y - 1 < static_cast<int>(lines.size()) ? lines[y - 1] : std::u32string{};
}

bool RowHas(const std::string& text, int y, int x, const std::u32string& expected) {
    const std::u32string row = Row(text, y);
    return row.size() >= x - 1 + expected.size() && row.substr(x - 1, expected.size()) == expected;
}

std::string KeysRow(const std::string& text) {
    std::string row;
    for (char32_t c : Row(text, 20)) row += c < 128 ? static_cast<char>(c) : '?';
    return row.substr(0, row.find_last_not_of(' ') + 1);
}

// The probe's screen is all there: its last row too.
bool ProbeScreenShown(const std::string& t) {
    return RowHas(t, 20, 1, U"KEYS:") && RowHas(t, 25, 80, U"Z");
}

class TmuxTerminalTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!TmuxPane::Available()) GTEST_SKIP() << "tmux is not installed: terminal test skipped";
        ASSERT_TRUE(Pane.Start(VARNIX_TMUX_PROBE, Locale(), Term()))
            << "tmux could not start the probe";
        ASSERT_TRUE(Pane.WaitFor(ProbeScreenShown)) << "the probe never showed its screen:\n"
                                                    << Pane.LastText;
    }

    virtual std::string Locale() const { return "C.UTF-8"; }
    virtual std::string Term() const { return "tmux-256color"; }

    // Sends the keys one at a time, each once the one before has arrived.
    void ExpectKeyCodes(const std::vector<std::pair<const char*, int>>& keys) {
        std::string expected = "KEYS:";
        for (const auto& [key, code] : keys) {
            ASSERT_TRUE(Pane.Keys(key));
            expected += ' ';
            expected += std::to_string(code);
            ASSERT_TRUE(Pane.WaitFor([&](const std::string& t) { return KeysRow(t) == expected; }))
                << "after " << key << " the probe shows \"" << KeysRow(Pane.LastText)
                << "\", expected \"" << expected << "\"";
        }
    }

    TmuxPane Pane;
};

// A terminal description that does not match what the terminal sends (xterm's inside tmux):
// the keys are still decoded from their sequences.
class TmuxMismatchedTermTest : public TmuxTerminalTest {
protected:
    std::string Term() const override { return "xterm-256color"; }
};

TEST_F(TmuxMismatchedTermTest, KeysArriveFromTheirSequences) {
    ExpectKeyCodes({{"Home", 23},
                    {"End", 26},
                    {"IC", 22},
                    {"DC", 127},
                    {"F1", 201},
                    {"F12", 0},
                    {"C-Left", 0},
                    {"S-F3", 0},
                    {"Up", 5},
                    {"Escape", 27},
                    {"PPage", 18},
                    {"M-[", 0},
                    {"a", 97}});
}

class TmuxAsciiTerminalTest : public TmuxTerminalTest {
protected:
    std::string Locale() const override { return "C"; }
};

TEST_F(TmuxAsciiTerminalTest, WithoutUtf8LinesUseTheLineDrawingSet) {
    // capture-pane -e shows the line-drawing set as shift-out, the VT100 letters, shift-in.
    const std::string t = Pane.Text();
    const std::string escaped = Pane.CapturedWithCodes();
    EXPECT_NE(escaped.find("\x0Elqqqqqqqqqqqqqqqqqqqqqqqqqqqqk"), std::string::npos) << escaped;
    EXPECT_TRUE(RowHas(t, 2, 3, U"Varnix probe")) << t;
    EXPECT_TRUE(RowHas(t, 12, 1, U"hdcs")) << "suits as letters\n" << t;
}

TEST_F(TmuxTerminalTest, GlyphsStandAtTheirCells) {
    const std::string t = Pane.Text();
    EXPECT_TRUE(RowHas(t, 1, 1, U"╔" + std::u32string(28, U'═') + U"╗")) << t;
    EXPECT_TRUE(RowHas(t, 2, 1, U"║ Varnix probe")) << t;
    EXPECT_TRUE(RowHas(t, 2, 30, U"║")) << t;
    EXPECT_TRUE(RowHas(t, 5, 1, U"╚" + std::u32string(28, U'═') + U"╝")) << t;
    EXPECT_TRUE(RowHas(t, 7, 2, U"┌────┐")) << t;
    EXPECT_TRUE(RowHas(t, 8, 2, U"│    │")) << t;
    EXPECT_TRUE(RowHas(t, 9, 2, U"│    │")) << t;
    EXPECT_TRUE(RowHas(t, 10, 2, U"└────┘")) << t;
    EXPECT_TRUE(RowHas(t, 12, 1, U"♥♦♣♠")) << t;
    EXPECT_TRUE(RowHas(t, 16, 1, U"░▒▓█√■±↑↓►◄⌂")) << t;
    EXPECT_TRUE(RowHas(t, 25, 80, U"Z")) << "the bottom-right cell\n" << t;
}

TEST_F(TmuxTerminalTest, PcColoursBecomeAnsiColours) {
    const PaneRows rows = Pane.Cells();
    ASSERT_GE(rows.size(), 14u);
    ASSERT_GE(rows[13].size(), 7u);
    const struct {
        char32_t Char;
        int Fore, Back;
        bool Blink;
    } expected[] = {
        {U'R', 1, 7, false},  // red on light grey
        {U'Y', 11, 4, false}, // yellow on blue
        {U'G', 0, 2, false},  // black on green
        {U'W', 15, 0, false}, // bright white on black
        {U'B', 0, 7, true},   // blinking black on light grey
        {U'X', 15, 1, false}, // bright white on red
        {U'N', 7, 0, false},  // light grey on black
    };
    for (int i = 0; i < 7; ++i) {
        const PaneCell& cell = rows[13][i];
        EXPECT_EQ(cell.Char, expected[i].Char) << i;
        EXPECT_EQ(cell.Fore, expected[i].Fore) << static_cast<char>(expected[i].Char);
        EXPECT_EQ(cell.Back, expected[i].Back) << static_cast<char>(expected[i].Char);
        EXPECT_EQ(cell.Blink, expected[i].Blink) << static_cast<char>(expected[i].Char);
    }
    EXPECT_EQ(rows[0][0].Back, 2) << "the box in black on green";
}

TEST_F(TmuxTerminalTest, TerminalKeysArriveAsKeyCodes) {
    ExpectKeyCodes({{"F1", 201},  {"F10", 210}, {"Up", 5},     {"Down", 24},   {"Left", 19},
                    {"Right", 4}, {"Home", 23}, {"End", 26},   {"PPage", 18},  {"NPage", 3},
                    {"IC", 22},   {"DC", 127},  {"BSpace", 8}, {"Escape", 27}, {"C-u", 27},
                    {"M-x", 0},   {"S-F1", 0},  {"Tab", 9},    {"Enter", 13},  {"a", 97},
                    {"C-c", 3},   {"C-z", 26},  {"C-s", 19},   {"C-h", 8}});
}

TEST_F(TmuxTerminalTest, SmallTerminalAsksToEnlargeAndIgnoresKeys) {
    ASSERT_TRUE(Pane.Resize(60, 20));
    ASSERT_TRUE(Pane.WaitFor([](const std::string& t) {
        return t.find("Please enlarge the terminal") != std::string::npos;
    })) << Pane.LastText;
    ASSERT_TRUE(Pane.Keys("F1"));
    ASSERT_TRUE(Pane.Resize(80, 25));
    ASSERT_TRUE(Pane.WaitFor(ProbeScreenShown)) << "the whole screen comes back\n" << Pane.LastText;
    EXPECT_TRUE(RowHas(Pane.LastText, 1, 1, U"╔")) << Pane.LastText;
    EXPECT_TRUE(RowHas(Pane.LastText, 12, 1, U"♥♦♣♠")) << Pane.LastText;
    ASSERT_TRUE(Pane.Keys("F2"));
    ASSERT_TRUE(Pane.WaitFor([](const std::string& t) { return KeysRow(t) == "KEYS: 202"; }))
        << "the F1 typed while too small was ignored: " << KeysRow(Pane.LastText);
}

TEST_F(TmuxTerminalTest, TerminalIsGivenBackClean) {
    ASSERT_TRUE(Pane.Keys("q"));
    ASSERT_TRUE(Pane.WaitFor([](const std::string& t) {
        return t.find("probe finished") != std::string::npos;
    })) << Pane.LastText;
    EXPECT_EQ(Pane.Format("#{alternate_on} #{cursor_flag} #{keypad_cursor_flag}"), "0 1 0\n")
        << "normal screen, cursor shown, keypad in its normal mode";
    EXPECT_EQ(Pane.Text().find("KEYS:"), std::string::npos) << "back on the normal screen";
    ASSERT_TRUE(Pane.Keys("hello Enter"));
    EXPECT_TRUE(Pane.WaitFor([](const std::string& t) {
        return t.find("hello\nline read: hello") != std::string::npos;
    })) << "the terminal modes of start-up echo the typed line\n"
        << Pane.LastText;
}

} // namespace
} // namespace varnix

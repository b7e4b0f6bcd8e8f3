// The trials screen of the real program in a real terminal: varnix in a detached tmux pane of
// 80 x 25 (a server of its own, a fresh working directory), keys sent with send-keys, the pane
// read with capture-pane until a deadline.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace varnix {
namespace {

const std::string Program = std::string(VARNIX_BUILD_DIR) + "/varnix";

std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// A pane cell: its character and its SGR colours (-1 for the terminal's default).
struct PaneCell {
    char32_t Char = U' ';
    int Fore = -1;
    int Back = -1;
};

class WorkbenchPane {
public:
    WorkbenchPane() {
        const std::string id = std::to_string(::getpid());
        Socket = "varnix-workbench-test-" + id;
        Session = "varnix-" + id;
        char pattern[] = "/tmp/varnix-workbench-XXXXXX";
        if (::mkdtemp(pattern) != nullptr) Directory = pattern;
    }
    ~WorkbenchPane() {
        Run("kill-server");
        std::error_code ignored;
        std::filesystem::remove_all(Directory, ignored);
    }

    static bool Available() { return std::system("tmux -V >/dev/null 2>&1") == 0; }

    bool Start() {
        const std::string shell = "env -i PATH=/usr/bin:/bin HOME=" + Directory +
                                  " TERM=tmux-256color LC_ALL=C.UTF-8 PS1='$ ' sh";
        if (Run("new-session -d -s " + Session + " -x 80 -y 25 -c " + Quoted(Directory) + " " +
                Quoted(shell)) != 0)
            return false;
        Run("set -g status off");
        return Run("send-keys -t " + Session + " -l " +
                   Quoted(Quoted(Program) + "; echo exit=$?")) == 0 &&
               Keys("Enter");
    }
    bool Keys(const std::string& keys) { return Run("send-keys -t " + Session + " " + keys) == 0; }
    bool Type(const std::string& text) {
        return Run("send-keys -t " + Session + " -l " + Quoted(text)) == 0;
    }

    bool WaitFor(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (;;) {
            Capture();
            if (condition()) return true;
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    // The cells from column x of row y (1-based) as text.
    std::u32string Text(int x, int y, int length) const {
        std::u32string text;
        for (int i = 0; i < length; ++i) text += At(x + i, y).Char;
        return text;
    }
    PaneCell At(int x, int y) const {
        if (y < 1 || y > static_cast<int>(Cells.size())) return {};
        const auto& row = Cells[y - 1];
        return x >= 1 && x <= static_cast<int>(row.size()) ? row[x - 1] : PaneCell{};
    }
    // A figure of the pane as a number (0 when there is none).
    long Number(int x, int y, int length) const {
        std::string digits;
        for (char32_t c : Text(x, y, length))
            if ((c >= U'0' && c <= U'9') || c == U'-') digits += static_cast<char>(c);
        return digits.empty() ? 0 : std::stol(digits);
    }
    std::string Screen() const {
        std::string text;
        for (const auto& row : Cells) {
            for (const PaneCell& cell : row) text += cell.Char < 128 ? char(cell.Char) : '#';
            text += '\n';
        }
        return text;
    }

private:
    static void Sgr(const std::string& params, PaneCell& pen) {
        std::vector<int> codes;
        std::size_t start = 0;
        while (start <= params.size()) {
            const std::size_t end = std::min(params.find(';', start), params.size());
            codes.push_back(end > start ? std::atoi(params.substr(start, end - start).c_str()) : 0);
            start = end + 1;
        }
        for (std::size_t i = 0; i < codes.size(); ++i) {
            const int c = codes[i];
            if (c == 0) pen = PaneCell{};
            if (c >= 30 && c <= 37) pen.Fore = c - 30;
            if (c >= 90 && c <= 97) pen.Fore = c - 90 + 8;
            if (c == 39) pen.Fore = -1;
            if (c >= 40 && c <= 47) pen.Back = c - 40;
            if (c >= 100 && c <= 107) pen.Back = c - 100 + 8;
            if (c == 49) pen.Back = -1;
            if ((c == 38 || c == 48) && i + 2 < codes.size() && codes[i + 1] == 5) {
                (c == 38 ? pen.Fore : pen.Back) = codes[i + 2];
                i += 2;
            }
        }
    }

    // The pane with its escape sequences, decoded from UTF-8 cell by cell.
    void Capture() {
        const std::string out = Output("capture-pane -p -e -N -t " + Session);
        Cells.assign(1, {});
        PaneCell pen;
        for (std::size_t i = 0; i < out.size();) {
            const auto lead = static_cast<unsigned char>(out[i]);
            if (lead == '\n') {
                Cells.emplace_back();
                ++i;
                continue;
            }
            if (lead == 0x1B && i + 1 < out.size() && out[i + 1] == '[') {
                std::size_t j = i + 2;
                while (j < out.size() && (out[j] < '@' || out[j] > '~')) ++j;
                if (j < out.size() && out[j] == 'm') Sgr(out.substr(i + 2, j - i - 2), pen);
                i = j + 1;
                continue;
            }
            const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
            char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
            for (int k = 1; k <= extra && i + k < out.size(); ++k)
                c = (c << 6) | (static_cast<unsigned char>(out[i + k]) & 0x3F);
            PaneCell cell = pen;
            cell.Char = c;
            Cells.back().push_back(cell);
            i += 1 + extra;
        }
    }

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

    std::string Socket, Session, Directory;
    std::vector<std::vector<PaneCell>> Cells;
};

TEST(WorkbenchInTmux, TwoCardsFixedThenFiveHundredDeals) {
    if (!WorkbenchPane::Available()) GTEST_SKIP() << "tmux is not installed";
    ASSERT_TRUE(std::filesystem::exists(Program)) << Program;
    WorkbenchPane pane;
    ASSERT_TRUE(pane.Start());
    ASSERT_TRUE(pane.WaitFor([&] { return pane.Text(32, 24, 25) == U" Press a key to continue."; }))
        << pane.Screen();
    ASSERT_TRUE(pane.Keys("Space"));
    ASSERT_TRUE(pane.WaitFor([&] { return pane.Text(24, 19, 19) == U" Quit for the Night"; }))
        << pane.Screen();
    ASSERT_TRUE(pane.Keys("m"));
    ASSERT_TRUE(pane.WaitFor([&] { return pane.Text(1, 25, 20) == U" F1=Start  Esc=Exit "; }))
        << pane.Screen();
    EXPECT_EQ(pane.Text(2, 2, 11), U"┌────┌────┐");
    EXPECT_EQ(pane.Text(13, 4, 3), U"# 1");
    EXPECT_EQ(pane.Text(53, 25, 26), U"↑↓=Move ←→=Assign ◄─┘=Set ");

    // The Two of hearts on player 1's first card, the Ace of spades on player 2's.
    ASSERT_TRUE(pane.Keys("Right Down Down Down Left"));
    ASSERT_TRUE(pane.WaitFor([&] { return pane.Text(19, 3, 3) == U"A♠ "; })) << pane.Screen();
    EXPECT_EQ(pane.Text(3, 3, 3), U"2♥ ");
    EXPECT_EQ(pane.At(4, 3).Fore, 1); // red on the grey face
    EXPECT_EQ(pane.At(4, 3).Back, 7);

    ASSERT_TRUE(pane.Keys("Enter"));
    ASSERT_TRUE(pane.WaitFor([&] {
        return pane.Text(2, 25, 34) == U"Enter the number of trials to run:";
    })) << pane.Screen();
    ASSERT_TRUE(pane.Type("500"));
    ASSERT_TRUE(pane.Keys("Enter F1"));
    ASSERT_TRUE(pane.WaitFor([&] {
        return pane.Text(4, 25, 38) == U"Maximum deals completed. Clear totals!";
    })) << pane.Screen();
    EXPECT_EQ(pane.Text(3, 8, 10), U"       500");
    EXPECT_EQ(pane.Text(42, 8, 10), U"       500");
    for (int p = 1; p <= 5; ++p) {
        const int x = 6 + 16 * (p - 1);
        const long wins = pane.Number(x, 20, 10), losses = pane.Number(x, 21, 10);
        EXPECT_EQ(wins + losses, 500) << "player " << p;
        // The percentage with its two decimals, read without the point.
        EXPECT_NEAR(pane.Number(x + 4, 22, 6) / 100.0, wins * 100.0 / 500, 0.006) << p;
    }
    EXPECT_EQ(pane.Text(3, 3, 3), U"2♥ ");

    ASSERT_TRUE(pane.Keys("Space"));
    ASSERT_TRUE(pane.WaitFor([&] { return pane.Text(1, 25, 20) == U" F1=Start  Esc=Exit "; }))
        << pane.Screen();
    ASSERT_TRUE(pane.Keys("Escape"));
    ASSERT_TRUE(pane.WaitFor([&] { return pane.Text(24, 19, 19) == U" Quit for the Night"; }))
        << pane.Screen();
    ASSERT_TRUE(pane.Keys("q"));
    ASSERT_TRUE(pane.WaitFor([&] { return pane.Screen().find("exit=0") != std::string::npos; }))
        << pane.Screen();
}

} // namespace
} // namespace varnix

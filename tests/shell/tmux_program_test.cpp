// The real program in a real terminal: varnix runs from a shell in a detached tmux pane of
// 80 x 25 (a server of its own, a fresh working directory); the test types with send-keys and
// reads the pane with capture-pane, polling until a deadline.
#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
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

const std::string Program = std::string(VARNIX_BUILD_DIR) + "/varnix";

std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::u32string Decoded(const std::string& text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < text.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out += c;
        i += 1 + extra;
    }
    return out;
}

// A cell of the pane with what the test asks of its look.
struct Look {
    char32_t Char = U' ';
    int Fore = -1; // ANSI colour; -1 the terminal's default
    int Back = -1;
    bool Blink = false;
    bool Reverse = false;
    bool Plain() const { return Fore == -1 && Back == -1 && !Blink && !Reverse; }
};

void ApplySgr(const std::string& params, Look& pen) {
    std::vector<int> codes;
    std::size_t start = 0;
    while (start <= params.size()) {
        const std::size_t end = std::min(params.find(';', start), params.size());
        codes.push_back(end > start ? std::atoi(params.substr(start, end - start).c_str()) : 0);
        start = end + 1;
    }
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const int c = codes[i];
        if (c == 0) pen = Look{};
        if (c == 5) pen.Blink = true;
        if (c == 25) pen.Blink = false;
        if (c == 7) pen.Reverse = true;
        if (c == 27) pen.Reverse = false;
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

class Pane {
public:
    Pane() {
        static int count = 0;
        const std::string id = std::to_string(::getpid()) + "-" + std::to_string(++count);
        Socket = "varnix-shell-test-" + id;
        Session = "varnix-" + id;
        char pattern[] = "/tmp/varnix-pane-XXXXXX";
        if (::mkdtemp(pattern) != nullptr) Directory = pattern;
        std::ofstream(Directory + "/tmux.conf") << "set -g status off\n"
                                                   "set -g default-terminal tmux-256color\n";
    }
    ~Pane() {
        Run("kill-server");
        std::error_code ignored;
        std::filesystem::remove_all(Directory, ignored);
    }

    static bool Available() { return std::system("tmux -V >/dev/null 2>&1") == 0; }

    // An interactive shell in the pane, with the environment given and nothing else.
    bool StartShell(const std::string& environment = "") {
        const std::string shell = "env -i PATH=/usr/local/bin:/usr/bin:/bin HOME=" + Directory +
                                  " TERM=tmux-256color LC_ALL=C.UTF-8 PS1='$ ' " + environment +
                                  " sh";
        return Run("-f " + Quoted(Directory + "/tmux.conf") + " new-session -d -s " + Session +
                   " -x 80 -y 25 -c " + Quoted(Directory) + " " + Quoted(shell)) == 0;
    }
    // The program started from the shell, which tells its exit code afterwards; the
    // program's process id goes to the file varnix.pid.
    bool StartProgram(const std::string& arguments = "") {
        return Type("sh -c 'echo $$ > varnix.pid; exec \"$0\" \"$@\"' " + Quoted(Program) + " " +
                    arguments + "; echo \"exit=$?\"");
    }
    bool Type(const std::string& line) {
        return Run("send-keys -t " + Session + " -l " + Quoted(line)) == 0 && Keys("Enter");
    }
    bool Keys(const std::string& keys) { return Run("send-keys -t " + Session + " " + keys) == 0; }

    std::string Format(const std::string& format) {
        std::string out = Output("display-message -p -t " + Session + " " + Quoted(format));
        while (!out.empty() && out.back() == '\n') out.pop_back();
        return out;
    }
    pid_t ProgramPid() const {
        pid_t pid = 0;
        std::ifstream(Directory + "/varnix.pid") >> pid;
        return pid;
    }

    // Polls the pane's text until the condition holds; false at the deadline.
    bool WaitFor(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        for (;;) {
            Capture();
            if (condition()) return true;
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    // Row y (1-based) of the last capture, or its cells from column x (1-based).
    std::u32string Row(int y) const {
        return y >= 1 && y <= static_cast<int>(Rows.size()) ? Rows[y - 1] : std::u32string();
    }
    std::u32string Text(int x, int y, std::size_t length) const {
        const std::u32string row = Row(y);
        return x - 1 < static_cast<int>(row.size()) ? row.substr(x - 1, length) : U"";
    }
    Look At(int x, int y) const {
        if (y < 1 || y > static_cast<int>(Looks.size())) return {};
        const auto& row = Looks[y - 1];
        return x >= 1 && x <= static_cast<int>(row.size()) ? row[x - 1] : Look{};
    }
    bool HasLine(const std::u32string& line) const {
        for (const auto& row : Rows)
            if (row == line) return true;
        return false;
    }
    int LineOf(const std::u32string& line) const {
        for (std::size_t y = 0; y < Rows.size(); ++y)
            if (Rows[y] == line) return static_cast<int>(y) + 1;
        return 0;
    }
    std::string Screen() const {
        std::string text;
        for (const auto& row : Rows) {
            for (char32_t c : row) text += c < 128 ? static_cast<char>(c) : '#';
            text += '\n';
        }
        return text;
    }

private:
    void Capture() {
        Rows.assign(1, {});
        Looks.assign(1, {});
        Look pen;
        const std::u32string chars = Decoded(Output("capture-pane -p -e -N -t " + Session));
        for (std::size_t i = 0; i < chars.size(); ++i) {
            if (chars[i] == U'\n') {
                Rows.emplace_back();
                Looks.emplace_back();
            } else if (chars[i] == 0x1B && i + 1 < chars.size() && chars[i + 1] == U'[') {
                std::string params;
                std::size_t j = i + 2;
                for (; j < chars.size() && (chars[j] < U'@' || chars[j] > U'~'); ++j)
                    params += static_cast<char>(chars[j]);
                if (j < chars.size() && chars[j] == U'm') ApplySgr(params, pen);
                i = j;
            } else {
                Look cell = pen;
                cell.Char = chars[i];
                Rows.back() += chars[i];
                Looks.back().push_back(cell);
            }
        }
        // Lines end where their text ends.
        for (auto& row : Rows)
            while (!row.empty() && row.back() == U' ') row.pop_back();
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
    std::vector<std::u32string> Rows;
    std::vector<std::vector<Look>> Looks;
};

class ProgramInTmux : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Pane::Available()) GTEST_SKIP() << "tmux is not installed";
        ASSERT_TRUE(std::filesystem::exists(Program)) << Program;
    }

    bool NoticeShown() { return P.Text(32, 24, 25) == U" Press a key to continue."; }
    bool MenuShown() { return P.Text(24, 19, 19) == U" Quit for the Night"; }

    // The shell is back: the exit line, then a prompt that answers, in plain colours, with a
    // visible cursor, out of the alternate screen and the keypad mode.
    void ExpectShellBack(const std::u32string& exitLine) {
        ASSERT_TRUE(P.WaitFor([&] { return P.HasLine(exitLine); })) << P.Screen();
        EXPECT_EQ(P.Format("#{alternate_on}"), "0");
        EXPECT_EQ(P.Format("#{cursor_flag}"), "1");
        EXPECT_EQ(P.Format("#{keypad_cursor_flag}"), "0");
        ASSERT_TRUE(P.Type("echo the shell answers"));
        ASSERT_TRUE(P.WaitFor([&] { return P.HasLine(U"the shell answers"); })) << P.Screen();
        const int y = P.LineOf(U"the shell answers");
        for (int x = 1; x <= 17; ++x) EXPECT_TRUE(P.At(x, y).Plain()) << "column " << x;
    }

    Pane P;
};

TEST_F(ProgramInTmux, NoticeThenMenuThenQuitGivesACleanShell) {
    ASSERT_TRUE(P.StartShell());
    ASSERT_TRUE(P.StartProgram());
    ASSERT_TRUE(P.WaitFor([&] { return NoticeShown(); })) << P.Screen();

    // Seven cards in each fanned row, the notice box over the lower right.
    std::u32string cardTops;
    for (int i = 0; i < 7; ++i) cardTops += U"┌──────┐";
    for (int y = 3; y <= 13; y += 2) EXPECT_EQ(P.Text(12, y, 56), cardTops) << "row " << y;
    EXPECT_EQ(P.Text(12, 16, 16), U"│░░░░░░││░░░░░░│");
    EXPECT_EQ(P.Text(28, 15, 1), U"╔");
    EXPECT_EQ(P.Text(77, 23, 1), U"╝");
    EXPECT_EQ(P.Text(29, 20, 11), U"    Notice:");
    EXPECT_TRUE(P.At(33, 20).Blink);
    EXPECT_FALSE(P.At(40, 20).Blink);
    EXPECT_EQ(P.At(1, 1).Back, 2);  // the green table
    EXPECT_EQ(P.At(13, 8).Back, 7); // a face-up card's grey face

    ASSERT_TRUE(P.Keys("Space"));
    ASSERT_TRUE(P.WaitFor([&] { return MenuShown(); })) << P.Screen();
    EXPECT_EQ(P.Text(16, 1, 1), U"╔");
    EXPECT_EQ(P.Text(63, 6, 1), U"╝");
    EXPECT_EQ(P.Text(22, 9, 37), U"╔" + std::u32string(35, U'═') + U"╗");
    EXPECT_EQ(P.Text(22, 17, 37), U"╚" + std::u32string(35, U'═') + U"╝");
    for (int y = 10; y <= 16; ++y) {
        EXPECT_EQ(P.Text(22, y, 1), U"║") << "row " << y;
        EXPECT_EQ(P.Text(58, y, 1), U"║") << "row " << y;
    }
    EXPECT_EQ(P.Text(24, 10, 20), U" Monte Carlo Trials ");
    EXPECT_EQ(P.Text(24, 12, 8), U" Reports");
    EXPECT_EQ(P.Text(24, 14, 33), U" See License / Help for Analyzer ");
    EXPECT_EQ(P.Text(24, 16, 32), U" Info on Other Analyzers / Games");
    EXPECT_EQ(P.At(30, 10).Back, 7); // the bar: black on grey
    EXPECT_EQ(P.At(30, 12).Back, 2);
    EXPECT_LE(P.At(30, 19).Back, 0); // Quit, on black below the box

    ASSERT_TRUE(P.Keys("q"));
    ExpectShellBack(U"exit=0");
}

TEST_F(ProgramInTmux, TermSignalLeavesTheTerminalUsable) {
    ASSERT_TRUE(P.StartShell());
    ASSERT_TRUE(P.StartProgram());
    ASSERT_TRUE(P.WaitFor([&] { return NoticeShown(); })) << P.Screen();
    ASSERT_TRUE(P.Keys("Space"));
    ASSERT_TRUE(P.WaitFor([&] { return MenuShown(); })) << P.Screen();
    const pid_t pid = P.ProgramPid();
    ASSERT_GT(pid, 0);
    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    ExpectShellBack(U"exit=" + Decoded(std::to_string(128 + SIGTERM)));
}

TEST_F(ProgramInTmux, NoColorGivesTheMonochromeLook) {
    ASSERT_TRUE(P.StartShell("NO_COLOR=1"));
    ASSERT_TRUE(P.StartProgram());
    ASSERT_TRUE(P.WaitFor([&] { return NoticeShown(); })) << P.Screen();
    EXPECT_TRUE(P.At(1, 1).Plain()); // no green table
    ASSERT_TRUE(P.Keys("Space"));
    ASSERT_TRUE(P.WaitFor([&] { return MenuShown(); })) << P.Screen();
    EXPECT_TRUE(P.At(30, 2).Plain());  // the title box
    EXPECT_TRUE(P.At(30, 12).Plain()); // an entry
    EXPECT_TRUE(P.At(30, 10).Reverse); // the bar
    ASSERT_TRUE(P.Keys("Escape"));
    ExpectShellBack(U"exit=0");
}

} // namespace
} // namespace varnix

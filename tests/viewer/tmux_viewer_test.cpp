// The help viewer in a real terminal: the program runs in a detached tmux pane of 80 x 25
// with its own server socket, in a working directory of its own that holds the help file
// and receives the printer's output. The test types with send-keys and reads the pane with
// capture-pane.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace varnix {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\n') {
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    return lines;
}

class TmuxProgram {
public:
    TmuxProgram() {
        const std::string id = std::to_string(::getpid());
        Socket = "varnix-viewer-test-" + id;
        Directory = fs::temp_directory_path() / ("varnix-viewer-" + id);
        fs::create_directories(Directory);
        Config = Directory / "tmux.conf";
        std::ofstream(Config) << "set -g status off\n"
                                 "set -g remain-on-exit on\n"
                                 "set -g default-terminal tmux-256color\n";
    }
    ~TmuxProgram() {
        Run("kill-server");
        std::error_code ignored;
        if (!SocketPath.empty()) fs::remove(SocketPath, ignored);
        fs::remove_all(Directory, ignored);
    }

    static bool Available() { return std::system("tmux -V >/dev/null 2>&1") == 0; }

    // Runs the program from a small script that writes its exit code into exit.code.
    bool Start(const std::string& program, const std::string& environment) {
        const fs::path script = Directory / "run.sh";
        std::ofstream(script) << "env TERM=tmux-256color LC_ALL=C.UTF-8 " << environment << " '"
                              << program << "'\necho $? >exit.code\n";
        if (Run("-f '" + Config.string() + "' new-session -d -s viewer -x 80 -y 25 -c '" +
                Directory.string() + "' \"sh '" + script.string() + "'\"") != 0)
            return false;
        SocketPath = Format("#{socket_path}");
        return true;
    }
    bool Keys(const std::string& keys) { return Run("send-keys -t viewer " + keys) == 0; }
    std::string Format(const std::string& format) {
        std::string out = Output("display-message -p -t viewer '" + format + "'");
        if (!out.empty() && out.back() == '\n') out.pop_back();
        return out;
    }
    // The pane as UTF-8 lines, row 1 first.
    std::vector<std::string> Rows() { return SplitLines(Output("capture-pane -p -N -t viewer")); }
    std::string Row(int y) {
        const auto rows = Rows();
        return y - 1 < static_cast<int>(rows.size()) ? rows[y - 1] : "";
    }

    // Polls until the condition holds; false after the deadline.
    bool WaitFor(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (std::chrono::steady_clock::now() < deadline) {
            if (condition()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    bool WaitForRow(int y, const std::string& start) {
        return WaitFor([&] { return Row(y).starts_with(start); });
    }
    std::string Screen() {
        std::string text;
        for (const auto& row : Rows()) text += row + "\n";
        return text;
    }

    fs::path Directory;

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

    std::string Socket, SocketPath;
    fs::path Config;
};

// The help line as the pane shows it: without trailing blanks.
std::string Shown(const std::string& line) {
    return line.substr(0, line.find_last_not_of(' ') + 1);
}

TEST(TmuxViewer, HelpFromTheMenuScrollsPrintsAndLeaves) {
    if (!TmuxProgram::Available()) GTEST_SKIP() << "tmux is not installed: terminal test skipped";
    TmuxProgram pane;
    fs::copy_file(fs::path(VARNIX_SOURCE_DIR) / "data" / "VARNIX.HLP",
                  pane.Directory / "VARNIX.HLP");
    const std::vector<std::string> help = SplitLines(ReadAll(pane.Directory / "VARNIX.HLP"));
    const fs::path paper = pane.Directory / "PAPER.OUT";
    ASSERT_TRUE(pane.Start(VARNIX_PROGRAM, "VARNIX_PRINTER='" + paper.string() + "'"));

    ASSERT_TRUE(pane.WaitFor([&] {
        return pane.Row(24).find("Press a key to continue.") != std::string::npos;
    })) << "no opening notice:\n"
        << pane.Screen();
    ASSERT_TRUE(pane.Keys("Space"));
    ASSERT_TRUE(pane.WaitFor([&] {
        return pane.Screen().find("See License / Help for Analyzer") != std::string::npos;
    })) << "no main menu:\n"
        << pane.Screen();

    // S: the notice page, then the help from its first line.
    ASSERT_TRUE(pane.Keys("s"));
    ASSERT_TRUE(pane.WaitForRow(23, "          Press a key to continue.")) << "no notice page:\n"
                                                                           << pane.Screen();
    ASSERT_TRUE(pane.Keys("Space"));
    ASSERT_TRUE(pane.WaitForRow(1, " Help")) << pane.Screen();
    ASSERT_TRUE(pane.WaitForRow(2, Shown(help[0]))) << pane.Screen();
    EXPECT_TRUE(pane.Row(25).starts_with(" Esc=Exit ↑↓/Up/Dn=Scroll F9=Print all  Command:"))
        << pane.Row(25);
    EXPECT_EQ(Shown(pane.Row(24)), Shown(help[22]));

    // A line at a time, a page at a time, and back to the top.
    ASSERT_TRUE(pane.Keys("Down"));
    ASSERT_TRUE(pane.WaitFor([&] { return Shown(pane.Row(24)) == Shown(help[23]); }))
        << pane.Screen();
    EXPECT_EQ(Shown(pane.Row(2)), Shown(help[1]));
    ASSERT_TRUE(pane.Keys("NPage"));
    ASSERT_TRUE(pane.WaitFor([&] { return Shown(pane.Row(2)) == Shown(help[24]); }))
        << pane.Screen();
    ASSERT_TRUE(pane.Keys("PPage"));
    ASSERT_TRUE(pane.WaitFor([&] { return Shown(pane.Row(2)) == Shown(help[1]); }))
        << pane.Screen();
    ASSERT_TRUE(pane.Keys("Up"));
    ASSERT_TRUE(pane.WaitFor([&] { return Shown(pane.Row(2)) == Shown(help[0]); }))
        << pane.Screen();
    ASSERT_TRUE(pane.Keys("Up"));
    ASSERT_TRUE(pane.WaitFor([&] {
        return pane.Row(25).find("Top of file!") != std::string::npos;
    })) << pane.Screen();
    const std::string before = pane.Screen();

    // F9 prints the whole help: 54 lines a page under "Page # n", each page ended by a form
    // feed, the screen's glyphs as plain characters.
    ASSERT_TRUE(pane.Keys("F9"));
    const int lines = static_cast<int>(help.size()) - (help.back().empty() ? 1 : 0);
    const int pages = (lines + 53) / 54;
    const std::string lastHeader = "\r\n\r\nPage # " + std::to_string(pages) + "\r\n\r\n";
    ASSERT_TRUE(pane.WaitFor([&] {
        const std::string printed = ReadAll(paper);
        return printed.find(lastHeader) != std::string::npos && printed.ends_with("\f");
    })) << "printed:\n"
        << ReadAll(paper);
    const std::string printed = ReadAll(paper);
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\f'), pages);
    std::size_t lineEnds = 0;
    for (std::size_t at = printed.find("\r\n"); at != std::string::npos;
         at = printed.find("\r\n", at + 2))
        ++lineEnds;
    EXPECT_EQ(lineEnds, static_cast<std::size_t>(lines + 4 * pages));
    EXPECT_TRUE(printed.starts_with("\r\n\r\nPage # 1\r\n\r\n" + help[0] + "\r\n"));
    EXPECT_NE(printed.find("<-|"), std::string::npos);
    // Only the check mark has no plain form in the viewer's printing.
    const auto unprintable = std::find_if(printed.begin(), printed.end(), [](char c) {
        const auto code = static_cast<unsigned char>(c);
        return !(code == '\r' || code == '\n' || code == '\f' || (code >= 32 && code < 127) ||
                 code == 251);
    });
    EXPECT_EQ(unprintable, printed.end())
        << "byte " << int{static_cast<unsigned char>(*unprintable)} << " at "
        << unprintable - printed.begin();
    ASSERT_TRUE(pane.WaitFor([&] { return pane.Screen() == before; }))
        << "the viewer's screen is not as before printing:\n"
        << pane.Screen();

    // Esc back to the menu, Q ends the program.
    ASSERT_TRUE(pane.Keys("Escape"));
    ASSERT_TRUE(pane.WaitFor([&] {
        return pane.Screen().find("Quit for the Night") != std::string::npos;
    })) << pane.Screen();
    ASSERT_TRUE(pane.Keys("q"));
    const fs::path exitCode = pane.Directory / "exit.code";
    ASSERT_TRUE(pane.WaitFor([&] { return ReadAll(exitCode).ends_with("\n"); }))
        << "the program did not end:\n"
        << pane.Screen();
    EXPECT_EQ(ReadAll(exitCode), "0\n");
}

} // namespace
} // namespace varnix

// TmuxPane: a program in a real terminal, for the tests of what only a terminal shows.
//
// Each pane has a tmux server of its own (its socket in a fresh temporary directory, so that
// any number of test programs can run at once), one session with one pane (80 x 25), and an
// interactive sh in it whose environment is set in full: PATH, HOME, TERM=tmux-256color,
// LC_ALL=C.UTF-8, the prompt "$ " and the sanitizers' options of the test's own environment,
// then what the test adds or changes. The shell's working directory is Work, an empty
// directory that the test may fill; nothing of the harness is kept there. A test starts its
// program from the shell, types with send-keys and reads the pane with capture-pane, polling
// until the screen shows what it waits for or a deadline has passed; it never sleeps for a
// fixed time.
//
//     TmuxPane pane;
//     ASSERT_TRUE(pane.StartShell("VARNIX_PRINTER=" + paper));
//     ASSERT_TRUE(pane.StartProgram(VARNIX_PROGRAM));
//     ASSERT_TRUE(pane.WaitFor([&] { return pane.Shows(32, 24, " Press a key"); }))
//         << pane.Screen();
//     ASSERT_TRUE(pane.Keys("Space"));
//
// The server ends and the directory is removed with the pane.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace varnix::testing {

// One cell of the pane as capture-pane shows it.
struct PaneCell {
    char32_t Char = U' ';
    int Fore = -1; // ANSI colour 0..255; -1 the terminal's default
    int Back = -1;
    bool Bold = false;
    bool Underline = false;
    bool Blink = false;
    bool Reverse = false;

    // The terminal's default colours, without blink or reverse video.
    bool Plain() const { return Fore == -1 && Back == -1 && !Blink && !Reverse; }
    // Plain, and neither bold nor underlined: a cell as a shell writes it.
    bool Normal() const { return Plain() && !Bold && !Underline; }
};

// Text in single quotes for sh, whatever it holds.
std::string ShellQuoted(const std::string& text);
// N copies of the text ("═" for a frame's edge).
std::string Repeated(const std::string& text, int n);

class TmuxPane {
public:
    // A pane of 80 x 25 cells unless the test asks for another size.
    explicit TmuxPane(int width = 80, int height = 25);
    ~TmuxPane();
    TmuxPane(const TmuxPane&) = delete;
    TmuxPane& operator=(const TmuxPane&) = delete;

    // Whether tmux can be run here.
    static bool Available();

    // Starts the server with the shell in its pane. Environment holds assignments
    // (NAME=value, quoted for sh where needed) that add to or replace the standard ones.
    bool StartShell(const std::string& environment = "");
    // Types the command line that runs program with the arguments (already quoted for sh)
    // from the shell, starting the shell first when it is not running. The program's process
    // id is noted for ProgramPid, core dumps are off, and when the program ends the shell
    // writes "exit=" and its exit status (128 + the signal after a signal) on a line of its
    // own and keeps it for ExitCode.
    bool StartProgram(const std::string& program, const std::string& arguments = "");

    // Keys by tmux's names ("F1 Down Escape"), as send-keys takes them.
    bool Keys(const std::string& keys);
    // Text typed as it stands, and a line typed with Enter after it.
    bool Type(const std::string& text);
    bool TypeLine(const std::string& line);
    bool Resize(int width, int height);
    // A tmux format of the pane ("#{cursor_flag}"), without the line end.
    std::string Format(const std::string& format);

    // The process id of the program last started, 0 before it has written it.
    pid_t ProgramPid() const;
    // The exit status of the program last started, once it has ended.
    std::optional<int> ExitCode() const;

    // Reads the pane; then polls it until the condition holds or the deadline has passed.
    void Capture();
    bool WaitFor(const std::function<bool()>& condition,
                 std::chrono::milliseconds deadline = std::chrono::seconds(30));
    // capture-pane -e as it stands: the text with the escape sequences of its attributes.
    std::string CaptureWithCodes();

    // The last capture; positions are 1-based, cells outside the pane are blank.
    PaneCell At(int x, int y) const;
    // Length cells from column x of row y as UTF-8 text.
    std::string Text(int x, int y, int length) const;
    // Whether the cells from column x of row y show the text.
    bool Shows(int x, int y, const std::string& text) const;
    // Row y without the blanks at its end.
    std::string Line(int y) const;
    // Whether a row, without the blanks at its end, is this line, and which row (0: none).
    bool HasLine(const std::string& line) const { return LineOf(line) != 0; }
    int LineOf(const std::string& line) const;
    // The digits (and minus sign) of length cells from column x of row y as a number; 0
    // when there are none.
    long Number(int x, int y, int length) const;
    // The whole pane, row by row as Line gives them, for messages.
    std::string Screen() const;

    // The pane's size at its start.
    const int Width;
    const int Height;
    // The harness's directory and, inside it, the shell's working directory.
    std::filesystem::path Base;
    std::filesystem::path Work;

private:
    std::string Tmux(const std::string& args) const;
    int Run(const std::string& args) const;
    std::string Output(const std::string& args) const;

    bool ShellStarted = false;
    std::vector<std::vector<PaneCell>> Rows;
};

} // namespace varnix::testing

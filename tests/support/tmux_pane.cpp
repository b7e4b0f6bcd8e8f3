/*
 * Runs a private tmux server through shell commands and turns its captured output into a grid of
 * cells that tests can query. Run and Output pass each command through Tmux, which names the
 * socket and configuration under Base. StartShell must succeed before keys can reach a pane, and
 * StartProgram calls it when needed. Capture replaces Rows, and At, Text, Line and the other
 * readers look only at that last capture, so they go stale until Capture or WaitFor runs again.
 * ProgramPid and ExitCode read files under Base instead.
 */
#include "tests/support/tmux_pane.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/utf8.h"

namespace varnix::testing {
namespace {

namespace fs = std::filesystem;

const std::string SessionName = "varnix";

// A file that cannot be opened gives an empty string, which ExitCode takes as "not ended yet".
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The characters of the pane's UTF-8 text; a byte that starts no well-formed sequence
// stands for itself.
std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = platform::Utf8SequenceLength(text.substr(i));
        // The cast keeps a byte above 0x7F from being sign-extended into a huge char32_t where
        // char is signed.
        out += length == 0 ? static_cast<unsigned char>(text[i])
                           : platform::DecodeUtf8Sequence(text.substr(i), length);
        i += length == 0 ? 1 : length;
    }
    return out;
}

// The parameters of an SGR sequence ("38;5;196") applied to the pen.
void ApplySgr(const std::string& params, PaneCell& pen) {
    std::vector<int> codes;
    std::size_t start = 0;
    // The <= makes an empty string yield one code 0, so a bare "ESC[m" resets the pen; an empty
    // field between semicolons counts as 0 too.
    while (start <= params.size()) {
        const std::size_t end = std::min(params.find(';', start), params.size());
        codes.push_back(end > start ? std::atoi(params.substr(start, end - start).c_str()) : 0);
        start = end + 1;
    }
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const int c = codes[i];
        if (c == 0) pen = PaneCell{};
        if (c == 1) pen.Bold = true;
        if (c == 4) pen.Underline = true;
        if (c == 5) pen.Blink = true;
        if (c == 7) pen.Reverse = true;
        if (c == 22) pen.Bold = false;
        if (c == 24) pen.Underline = false;
        if (c == 25) pen.Blink = false;
        if (c == 27) pen.Reverse = false;
        if (c >= 30 && c <= 37) pen.Fore = c - 30;
        // The bright colours follow the eight basic ones: 91 becomes 9, as 31 becomes 1.
        if (c >= 90 && c <= 97) pen.Fore = c - 90 + 8;
        if (c == 39) pen.Fore = -1;
        if (c >= 40 && c <= 47) pen.Back = c - 40;
        if (c >= 100 && c <= 107) pen.Back = c - 100 + 8;
        if (c == 49) pen.Back = -1;
        // For "38;5;196" the foreground becomes 196 and i moves past both operands; otherwise the
        // 5 would also be read as blink.
        if ((c == 38 || c == 48) && i + 2 < codes.size() && codes[i + 1] == 5) {
            (c == 38 ? pen.Fore : pen.Back) = codes[i + 2];
            i += 2;
        }
    }
}

} // namespace

std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    // A quote cannot be escaped inside single quotes, so each one closes the string, adds \' and
    // opens it again: it's becomes 'it'\''s'.
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string Repeated(const std::string& text, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += text;
    return out;
}

TmuxPane::TmuxPane(int width, int height) : Width(width), Height(height) {
    char pattern[] = "/tmp/varnix-pane-XXXXXX";
    // mkdtemp writes the final name into pattern, which is why it is a writable array. On failure
    // Base and Work stay empty, and StartShell and the destructor test Base for that.
    if (::mkdtemp(pattern) == nullptr) return;
    Base = pattern;
    Work = Base / "work";
    fs::create_directory(Work);
    std::ofstream(Base / "tmux.conf") << "set -g status off\n"
                                         "set -g default-terminal tmux-256color\n";
    // The program's wrapper: it notes its process id, then becomes the program.
    std::ofstream(Base / "run") << "echo $$ >" << ShellQuoted((Base / "program.pid").string())
                                << "\nulimit -c 0\nexec \"$@\"\n";
}

TmuxPane::~TmuxPane() {
    if (Base.empty()) return;
    // The server has to be stopped while its socket still exists, hence before the directory goes.
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    Run("kill-server");
    std::error_code ignored;
    fs::remove_all(Base, ignored);
}

bool TmuxPane::Available() {
    return std::system("tmux -V >/dev/null 2>&1") == 0;
}

// The sanitizers' options of the test's own environment, as assignments for the pane's
// shell, so that a sanitized program in the pane reports where the test programs do.
static std::string SanitizerOptions() {
    std::string kept;
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
        if (const char* value = std::getenv(name))
            kept += std::string(name) + "=" + ShellQuoted(value) + " ";
    }
    return kept;
}

bool TmuxPane::StartShell(const std::string& environment) {
    if (Base.empty()) return false;
    // env applies assignments from left to right, so those in environment come last and win over
    // the standard ones.
    const std::string shell =
        "env -i PATH=/usr/local/bin:/usr/bin:/bin HOME=" + ShellQuoted(Base.string()) +
        " TERM=tmux-256color LC_ALL=C.UTF-8 PS1='$ ' " + SanitizerOptions() + environment + " sh";
    if (Run("new-session -d -s " + SessionName + " -x " + std::to_string(Width) + " -y " +
            std::to_string(Height) + " -c " + ShellQuoted(Work.string()) + " " +
            ShellQuoted(shell)) != 0)
        return false;
    // Set before the prompt is awaited, so that StartProgram does not try to create the session a
    // second time if the wait fails. Line drops the prompt's trailing blank, hence "$".
    ShellStarted = true;
    return WaitFor([&] { return Line(1) == "$"; });
}

bool TmuxPane::StartProgram(const std::string& program, const std::string& arguments) {
    if (!ShellStarted && !StartShell()) return false;
    std::error_code ignored;
    // Files left by an earlier run would make ProgramPid and ExitCode answer for the wrong
    // program.
    fs::remove(Base / "program.pid", ignored);
    fs::remove(Base / "program.exit", ignored);
    // The shell stands in Work, so ".." is Base. True means only that the line was typed; the
    // caller must wait for the program's screen. The exit line is shown by cat after the file is
    // written, so the file is complete by then.
    return TypeLine("sh ../run " + ShellQuoted(program) + " " + arguments +
                    "; echo exit=$? >../program.exit; cat ../program.exit");
}

bool TmuxPane::Keys(const std::string& keys) {
    // The keys stay unquoted so that sh splits "Enter F1" into two key names.
    return Run("send-keys -t " + SessionName + " " + keys) == 0;
}

bool TmuxPane::Type(const std::string& text) {
    // With -l tmux takes the text literally: "Enter" arrives as five letters, not as the key.
    return Run("send-keys -t " + SessionName + " -l " + ShellQuoted(text)) == 0;
}

bool TmuxPane::TypeLine(const std::string& line) {
    return Type(line) && Keys("Enter");
}

bool TmuxPane::Resize(int width, int height) {
    return Run("resize-window -t " + SessionName + " -x " + std::to_string(width) + " -y " +
               std::to_string(height)) == 0;
}

std::string TmuxPane::Format(const std::string& format) {
    std::string out = Output("display-message -p -t " + SessionName + " " + ShellQuoted(format));
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

pid_t TmuxPane::ProgramPid() const {
    pid_t pid = 0;
    std::ifstream(Base / "program.pid") >> pid;
    return pid;
}

std::optional<int> TmuxPane::ExitCode() const {
    // The shell's line "exit=N", complete once it ends.
    const std::string line = ReadAll(Base / "program.exit");
    if (!line.starts_with("exit=") || !line.ends_with("\n")) return std::nullopt;
    return std::atoi(line.c_str() + 5);
}

// Rebuilds Rows from the escape-coded text. The pen is carried over line ends, because an
// attribute holds until a later sequence changes it.
void TmuxPane::Capture() {
    Rows.assign(1, {});
    PaneCell pen;
    const std::u32string chars = DecodeUtf8(CaptureWithCodes());
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i];
        if (c == U'\n') {
            Rows.emplace_back();
        } else if (c == 0x1B && i + 1 < chars.size() && chars[i + 1] == U'[') {
            std::string params;
            std::size_t j = i + 2;
            // A sequence runs up to its first character from @ to ~. "ESC[1;31m" gives the
            // parameters "1;31" and the final m; sequences with another final character are
            // skipped without effect.
            for (; j < chars.size() && (chars[j] < U'@' || chars[j] > U'~'); ++j)
                params += static_cast<char>(chars[j]);
            if (j < chars.size() && chars[j] == U'm') ApplySgr(params, pen);
            i = j;
        } else if (c >= U' ') {
            // Other control characters (the shifts in and out of the line-drawing set)
            // take no cell.
            PaneCell cell = pen;
            cell.Char = c;
            Rows.back().push_back(cell);
        }
    }
    // The newline after the last row opens one row too many, which this cuts off; a short or empty
    // capture is filled up with blank rows.
    Rows.resize(Height);
}

// The condition is tested on a fresh capture before the clock is looked at, so it gets at least
// one try even with a zero deadline. After a timeout Rows still holds the last capture, ready for
// Screen to report.
bool TmuxPane::WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds deadline) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        Capture();
        if (condition()) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

std::string TmuxPane::CaptureWithCodes() {
    // -N keeps the blanks at the ends of rows, so coloured blanks there stay visible to the
    // attribute checks.
    return Output("capture-pane -p -e -N -t " + SessionName);
}

PaneCell TmuxPane::At(int x, int y) const {
    if (y < 1 || y > static_cast<int>(Rows.size())) return {};
    const auto& row = Rows[y - 1];
    return x >= 1 && x <= static_cast<int>(row.size()) ? row[x - 1] : PaneCell{};
}

std::string TmuxPane::Text(int x, int y, int length) const {
    std::string text;
    for (int i = 0; i < length; ++i) platform::AppendUtf8(text, At(x + i, y).Char);
    return text;
}

bool TmuxPane::Shows(int x, int y, const std::string& text) const {
    // The length is counted in characters, not bytes: "═" takes three bytes but one cell.
    return Text(x, y, static_cast<int>(DecodeUtf8(text).size())) == text;
}

std::string TmuxPane::Line(int y) const {
    std::string line = Text(1, y, Width);
    // For a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, which yields an empty
    // string.
    return line.substr(0, line.find_last_not_of(' ') + 1);
}

int TmuxPane::LineOf(const std::string& line) const {
    for (int y = 1; y <= Height; ++y)
        if (Line(y) == line) return y;
    return 0;
}

long TmuxPane::Number(int x, int y, int length) const {
    std::string digits;
    for (int i = 0; i < length; ++i) {
        const char32_t c = At(x + i, y).Char;
        // Other characters are skipped, not treated as an end: "1,234" reads as 1234.
        if ((c >= U'0' && c <= U'9') || c == U'-') digits += static_cast<char>(c);
    }
    return digits.empty() || digits == "-" ? 0 : std::stol(digits);
}

std::string TmuxPane::Screen() const {
    std::string text;
    for (int y = 1; y <= Height; ++y) text += Line(y) + "\n";
    return text;
}

std::string TmuxPane::Tmux(const std::string& args) const {
    // Without TMUX in the environment the command does not depend on a tmux session the tests may
    // be running in. The args go to sh as they are, so callers quote their own values.
    return "env -u TMUX LC_ALL=C.UTF-8 tmux -u -S " + ShellQuoted((Base / "tmux.sock").string()) +
           " -f " + ShellQuoted((Base / "tmux.conf").string()) + " " + args;
}

int TmuxPane::Run(const std::string& args) const {
    return std::system((Tmux(args) + " >/dev/null 2>&1").c_str());
}

std::string TmuxPane::Output(const std::string& args) const {
    std::string out;
    FILE* pipe = ::popen((Tmux(args) + " 2>/dev/null").c_str(), "r");
    // A command that cannot be run gives an empty string, which Capture turns into a blank pane.
    if (pipe == nullptr) return out;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    ::pclose(pipe);
    return out;
}

} // namespace varnix::testing

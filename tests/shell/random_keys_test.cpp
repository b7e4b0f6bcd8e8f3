// The whole program under a million random keys: the real main loop on a terminal that types
// keys weighted towards what each screen takes, in a temporary working directory with help
// files, results files and a printer file of its own.
//
// The run must not crash, must never draw outside the window or the screen, must leave every
// results file it saves (and its live totals) consistent, and must still come back to the main
// menu on Esc at the end, where Q ends it. VARNIX_RANDOM_KEYS sets the number of keys (the
// sanitizer pass types fewer); the key stream is fixed by its seed.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "console/beep.h"
#include "console/keys.h"
#include "console/screen_save.h"
#include "dialogues/file_name_entry.h"
#include "dialogues/path_completion.h"
#include "dialogues/save_dialogues.h"
#include "engine/deal.h"
#include "engine/deal_results.h"
#include "engine/deck.h"
#include "engine/game_data.h"
#include "engine/setup.h"
#include "numbers/number_format.h"
#include "platform/dos_path.h"
#include "platform/headless_backend.h"
#include "platform/memory.h"
#include "platform/screen.h"
#include "results/results_record.h"
#include "results/slot_positions.h"
#include "shell/command_line.h"
#include "shell/exit_chain.h"
#include "shell/exit_handler.h"
#include "shell/main_menu.h"
#include "shell/program_entry.h"
#include "shell/start_up.h"
#include "tests/shell/random_keys.h"
#include "tests/shell/shell_test.h"
#include "tests/support/headless_console.h"
#include "viewer/text_lines.h"
#include "workbench/card_picker.h"
#include "workbench/parallel_trials.h"
#include "workbench/trials_screen.h"

namespace varnix {
namespace {

using platform::KeyStroke;
using testing::ScreenKind;

constexpr std::uint64_t KeySeed = 0x5EED20260611;
// The deals of the results files that the working directory holds at the start.
constexpr std::uint64_t RecordSeed = 20260611;
// A million keys; a sanitized build, some six times slower, types a fifth of them unless
// VARNIX_RANDOM_KEYS says otherwise.
#if defined(__SANITIZE_ADDRESS__)
#define VARNIX_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VARNIX_SANITIZED 1
#endif
#endif
#ifdef VARNIX_SANITIZED
constexpr std::int64_t DefaultKeyCount = 200'000;
#else
constexpr std::int64_t DefaultKeyCount = 1'000'000;
#endif

// A run of the program that reads no key while keys wait is stuck: after this many polls the
// terminal ends the test.
constexpr int PollLimit = 10'000'000;
// Esc presses the program may need at the end to get back to the main menu.
constexpr int EndingEscLimit = 50;
// The printer file is emptied when it grows beyond this.
constexpr std::uintmax_t PrinterFileLimit = 4u << 20;

std::int64_t KeyCount() {
    const char* text = std::getenv("VARNIX_RANDOM_KEYS");
    return text != nullptr && *text != '\0' ? std::atoll(text) : DefaultKeyCount;
}

// Another key stream, for a search beyond the fixed one (VARNIX_RANDOM_KEYS_SEED).
std::uint64_t KeyStreamSeed() {
    const char* text = std::getenv("VARNIX_RANDOM_KEYS_SEED");
    return text != nullptr && *text != '\0' ? std::strtoull(text, nullptr, 0) : KeySeed;
}

// splitmix64: a small generator whose stream is the same with every compiler.
struct KeyRandom {
    std::uint64_t State;

    std::uint64_t Next() {
        std::uint64_t z = (State += 0x9E3779B97F4A7C15);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
        return z ^ (z >> 31);
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
    bool Chance(int perMille) { return Below(1000) < perMille; }
};

// The keystroke that gives a key code: the extended key for F1..F10, the arrows and the
// editing keys, the character for the others.
KeyStroke StrokeOf(std::uint8_t code) {
    for (int scan = 1; scan < 256; ++scan) {
        if (ExtendedKeyCode(static_cast<std::uint8_t>(scan)) == code && code != 0)
            return {0, static_cast<std::uint8_t>(scan)};
    }
    return {code, 0};
}

// Any keystroke the keyboard can give: a character 1..255, or an extended key 0..255.
KeyStroke AnyStroke(KeyRandom& random) {
    const int i = random.Below(255 + 256);
    if (i < 255) return {static_cast<std::uint8_t>(i + 1), 0};
    return {0, static_cast<std::uint8_t>(i - 255)};
}

constexpr KeyStroke EnterStroke{KeyEnter, 0};
constexpr KeyStroke ClearLineStroke{KeyCtrlY, 0};

// What a screen's keys are drawn from: a weight and either key codes, any keystroke, or a
// typed entry (the line cleared, a name, a mask or digits typed, Enter).
enum class Typing { Keys, Any, Name, Mask, Digits };

struct KeyGroup {
    int Weight;
    Typing How;
    std::vector<std::uint8_t> Codes;
};

KeyGroup Keys(int weight, std::vector<std::uint8_t> codes) {
    return {weight, Typing::Keys, std::move(codes)};
}
KeyGroup Any(int weight) {
    return {weight, Typing::Any, {}};
}
KeyGroup Typed(int weight, Typing how) {
    return {weight, how, {}};
}

std::vector<std::uint8_t> CodesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

const std::vector<std::uint8_t> Moves{KeyUp, KeyDown, KeyLeft, KeyRight, KeyHome, KeyEnd};
const std::vector<std::uint8_t> EditKeys{KeyLeft, KeyRight, KeyHome,      KeyEnd,
                                         KeyDel,  KeyIns,   KeyBackspace, KeyCtrlY};
const std::vector<std::uint8_t> NameChars =
    CodesOf("ABCDEFGHIJKLMNOPQRSTUVWXYZabcxyz0123456789._-$&@:\\");

// The names typed into the file-name entry: new files, the fixture files, a directory that
// does not exist, a directory under a results name, another drive, a wrong extension.
constexpr std::string_view TypedNames[] = {
    "RUN1",    "RUN2",  "A",       "B.PKR",     "SUB1\\C", "SUB2\\DEEP\\D", "R05",
    "R17.PKR", "SHORT", "REFUSED", "EMPTY.PKR", "NOSUCH",  "NODIR\\E",      "DIR",
    "D:X",     "X.TXT", "C:F",     "",          "run3",    "SUB1\\R02",     "lower",
};
constexpr std::string_view TypedMasks[] = {
    "*.PKR", "*.*",        "R*.PKR", "SUB1\\*.*", "SUB2\\", "?.PKR",
    "*",     "NOMATCH*.X", "D:*.*",  "C:*.PKR",   "",       "SUB2\\DEEP\\*.*",
};

// The keys of each screen, weighted towards what it acts on.
const std::vector<KeyGroup>& GroupsOf(ScreenKind kind) {
    static const std::vector<KeyGroup> anyKey{Any(1)};
    static const std::vector<KeyGroup> mainMenu{
        Keys(250, {KeyUp, KeyDown, KeyPgUp, KeyPgDn, KeyHome, KeyEnd}),
        Keys(60, {KeyEnter}),
        Keys(400, CodesOf("mM")),
        Keys(110, CodesOf("rR")),
        Keys(70, CodesOf("sS")),
        Keys(70, CodesOf("iI")),
        Keys(2, {'q', KeyEsc}),
        Any(40)};
    static const std::vector<KeyGroup> trials{
        Keys(200, {KeyUp, KeyDown, KeyTab, KeyPgUp, KeyPgDn, KeyHome, KeyEnd}),
        Keys(260, {KeyLeft, KeyRight}),
        Keys(70, {KeyF1}),
        Keys(30, {KeyEnter}),
        Keys(25, {KeyF2}),
        Keys(20, {KeyF4}),
        Keys(20, {KeyF5}),
        Keys(20, {KeyF10}),
        Keys(15, {KeyBackspace}),
        Keys(30, {KeyIns}),
        Keys(30, {KeyDel}),
        Keys(50, CodesOf("+-")),
        Keys(12, {KeyEsc}),
        Any(100)};
    static const std::vector<KeyGroup> running{Keys(120, {KeyF1, KeyEsc}), Keys(80, CodesOf(" ")),
                                               Keys(250, {KeyIns}),        Keys(100, {KeyDel}),
                                               Keys(200, CodesOf("+-")),   Any(250)};
    static const std::vector<KeyGroup> paused{Keys(300, {KeyF1, KeyEsc, ' '}), Any(700)};
    static const std::vector<KeyGroup> singleStep{Keys(500, {KeyDel, ' '}), Keys(100, {KeyF9}),
                                                  Keys(200, CodesOf("+-")), Any(200)};
    static const std::vector<KeyGroup> trialsEntry{Keys(500, CodesOf("0123456789")),
                                                   Keys(150, EditKeys),
                                                   Keys(100, {KeyEnter}),
                                                   Keys(30, {KeyEsc}),
                                                   Typed(150, Typing::Digits),
                                                   Any(70)};
    static const std::vector<KeyGroup> clearCards{Keys(700, {KeyEnter, 'y', 'Y', KeyEsc}),
                                                  Any(300)};
    static const std::vector<KeyGroup> nameEntry{Typed(250, Typing::Name),
                                                 Keys(300, NameChars),
                                                 Keys(150, EditKeys),
                                                 Keys(80, {KeyF2}),
                                                 Keys(100, {KeyEnter}),
                                                 Keys(60, {KeyEsc}),
                                                 Any(60)};
    static const std::vector<KeyGroup> overwrite{Keys(500, CodesOf("yY")),
                                                 Keys(300, {'n', 'N', KeyEsc}), Any(200)};
    static const std::vector<KeyGroup> saveQuestion{
        Keys(300, CodesOf("yY")), Keys(400, CodesOf("nN")), Keys(150, {KeyEsc}), Any(150)};
    static const std::vector<KeyGroup> browserMask{Keys(350, {KeyEnter}),    Keys(80, {KeyEsc}),
                                                   Typed(150, Typing::Mask), Keys(200, NameChars),
                                                   Keys(100, EditKeys),      Any(100)};
    static const std::vector<KeyGroup> browserList{Keys(400, Moves), Keys(200, {KeyPgUp, KeyPgDn}),
                                                   Keys(180, {KeyEnter}), Keys(100, {KeyEsc}),
                                                   Any(120)};
    static const std::vector<KeyGroup> report{Keys(120, {KeyF5}), Keys(350, CodesOf("+-")),
                                              Keys(15, {KeyF1}),  Keys(8, {KeyF10}),
                                              Keys(60, {KeyEsc}), Any(200)};
    static const std::vector<KeyGroup> helpNotice{Keys(200, {KeyEsc}), Any(800)};
    static const std::vector<KeyGroup> viewer{Keys(400, {KeyUp, KeyDown}),
                                              Keys(300, {KeyPgUp, KeyPgDn}), Keys(6, {KeyF9}),
                                              Keys(40, {KeyEsc}), Any(150)};
    static const std::vector<KeyGroup> orderingPage{Keys(150, {KeyEsc}), Any(850)};
    static const std::vector<KeyGroup> printing{Keys(400, {KeyEsc}), Any(600)};
    static const std::vector<KeyGroup> stopPrinting{Keys(400, CodesOf("yY")),
                                                    Keys(400, CodesOf("nN")), Any(200)};
    static const std::vector<KeyGroup> unknown{Keys(300, {KeyEsc}), Any(700)};

    switch (kind) {
    case ScreenKind::MainMenu: return mainMenu;
    case ScreenKind::TrialsIdle: return trials;
    case ScreenKind::RunMode1:
    case ScreenKind::RunMode2:
    case ScreenKind::RunMode3:
    case ScreenKind::RunMode4:
    case ScreenKind::RunOnThreads: return running;
    case ScreenKind::Paused: return paused;
    case ScreenKind::SingleStep: return singleStep;
    case ScreenKind::TrialsEntry: return trialsEntry;
    case ScreenKind::ClearCards: return clearCards;
    case ScreenKind::SaveEntry:
    case ScreenKind::LoadEntry: return nameEntry;
    case ScreenKind::Overwrite: return overwrite;
    case ScreenKind::SaveQuestion: return saveQuestion;
    case ScreenKind::BrowserMask: return browserMask;
    case ScreenKind::BrowserList: return browserList;
    case ScreenKind::ThreeCardReport:
    case ScreenKind::TwoOfThreeReport: return report;
    case ScreenKind::HelpNotice: return helpNotice;
    case ScreenKind::Viewer: return viewer;
    case ScreenKind::OrderingPage: return orderingPage;
    case ScreenKind::Printing: return printing;
    case ScreenKind::StopPrinting: return stopPrinting;
    case ScreenKind::Unknown: return unknown;
    default: return anyKey;
    }
}

std::string UpperTrimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return "";
    text = text.substr(first, text.find_last_not_of(' ') + 1 - first);
    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return upper;
}

// Whether a name or mask typed into a file dialogue stays inside the working directory, so
// that no key can make the test read or write files elsewhere: no ".." component, and a path
// from the root only below the start-up directory. Other drives name no file at all.
bool StaysInside(std::string_view typed) {
    std::string rest = UpperTrimmed(typed);
    if (rest.size() >= 2 && rest[1] == ':') {
        if (rest[0] != 'C') return true;
        rest.erase(0, 2);
    }
    if (!rest.empty() && (rest[0] == '\\' || rest[0] == '/')) {
        const std::string inside = UpperTrimmed(StartDirectory).substr(2) + "\\";
        if (StartDirectory.size() < 3 || !rest.starts_with(inside)) return false;
        rest.erase(0, inside.size());
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = rest.find_first_of("\\/", start);
        if (rest.substr(start, end - start) == "..") return false;
        if (end == std::string::npos) return true;
        start = end + 1;
    }
}

// The text of an entry field of the file dialogues, found under the line that marks it.
bool FieldStaysInside(ScreenKind kind, std::string_view codes) {
    int row = 0;
    int column = 0;
    int width = 0;
    if (kind == ScreenKind::SaveEntry || kind == ScreenKind::LoadEntry) {
        row = testing::RowHolding(codes, "Esc-exit  F2-Directory") - 1;
        column = 7;
        width = 66;
    } else if (kind == ScreenKind::BrowserMask) {
        row = testing::RowHolding(codes, "or enter new directory mask.") + 1;
        column = 18;
        width = 60;
    } else {
        return true;
    }
    if (row < 1 || row > platform::ScreenHeight) return false;
    return StaysInside(testing::RowOf(codes, row).substr(column - 1, width));
}

// The terminal of the test: it types random keys, weighted by the screen it sees, whenever
// the program waits for a key, and now and then while it polls; it counts the screens and
// their keys. Once the keys are typed it presses Esc until the main menu shows, then Q.
class RandomKeyTerminal final : public platform::Terminal {
public:
    RandomKeyTerminal(std::uint64_t seed, std::int64_t keys) : Random{seed}, Budget(keys) {}

    void Present() override {}
    bool KeyReady() override {
        if (++PollsWithoutRead > PollLimit)
            throw std::runtime_error(
                "the program polled the keyboard " + std::to_string(PollLimit) +
                " times without reading a key; the screen was:\n" + platform::ScreenAsText());
        if (!Queue.empty()) return true;
        // While the threads of display mode 4 play, the run polls with no deal in between;
        // only a poll after new deals counts, so that keys come after as many blocks whatever
        // the threads' speed, and after the first block, since each is thousands of deals.
        if (Running && DealsDone == PolledDeals) return false;
        PolledDeals = DealsDone;
        if (Running && DealsGoToThreads()) Countdown = 1;
        if (--Countdown > 0) return false;
        Countdown = NextGap();
        const std::string codes = testing::ScreenCodes();
        const int burst = Random.Chance(100) ? 2 + Random.Below(2) : 1;
        const ScreenKind kind = Observe(codes);
        for (int i = 0; i < burst; ++i) Generate(kind);
        return true;
    }
    KeyStroke NextKey() override {
        PollsWithoutRead = 0;
        const std::string codes = testing::ScreenCodes();
        const ScreenKind previous = Last;
        const ScreenKind kind = Observe(codes);
        NoteClipping(kind);
        // Keys typed ahead are read while the program works, not while it waits.
        const bool waiting = Queue.empty();
        if (OnWait && waiting) OnWait(kind, kind != previous);
        if (waiting) Generate(kind);
        KeyStroke key = Queue.front();
        Queue.pop_front();
        if (key == EnterStroke && !FieldStaysInside(kind, codes)) {
            key = ClearLineStroke;
            ++GuardedEnters;
        }
        if ((kind == ScreenKind::SaveEntry && key == EnterStroke) ||
            (kind == ScreenKind::Overwrite && (key.Char == 'y' || key.Char == 'Y')))
            SaveAttempted = true;
        if (OnKey && waiting) OnKey(kind, key);
        ++KeysOn[static_cast<int>(kind)];
        ++Delivered;
        {
            const auto now = std::chrono::steady_clock::now();
            TimeOn[static_cast<int>(TimedKind)] +=
                std::chrono::duration<double>(now - TimedFrom).count();
            TimedFrom = now;
            TimedKind = kind;
        }
        return key;
    }
    void Sound(int) override { ++Tones; }
    void NoSound() override {}
    void Sleep(int milliseconds) override { Now += milliseconds; }
    std::int64_t Milliseconds() override { return Now; }
    int Colours() override { return ColourCount; }
    void Restore() noexcept override {}

    // Called whenever the program waits for a key, with the screen and whether it is another
    // screen than at the last look.
    std::function<void(ScreenKind, bool)> OnWait;
    // Called with each key that the program reads while it waits, and the screen.
    std::function<void(ScreenKind, KeyStroke)> OnKey;

    int ColourCount = 16;
    std::int64_t Delivered = 0;
    // Set by a key that may write a results file: Enter in a save entry, Y to overwrite.
    bool SaveAttempted = false;
    bool QuitSent = false;
    int EndingEscapes = 0;
    std::int64_t GuardedEnters = 0;
    std::int64_t Tones = 0;
    std::array<std::int64_t, testing::ScreenKindCount> Visits{};
    std::array<std::int64_t, testing::ScreenKindCount> KeysOn{};
    std::array<double, testing::ScreenKindCount> TimeOn{};
    std::chrono::steady_clock::time_point TimedFrom = std::chrono::steady_clock::now();
    ScreenKind TimedKind = ScreenKind::Unknown;
    // The first screen after which output had been clipped, as text.
    std::string FirstClipping;

private:
    ScreenKind Observe(std::string_view codes) {
        const ScreenKind kind = testing::Classify(codes);
        if (kind != Last) {
            Last = kind;
            ++Visits[static_cast<int>(kind)];
        }
        return kind;
    }

    void NoteClipping(ScreenKind kind) {
        if (platform::ClippedCells == 0 || !FirstClipping.empty()) return;
        FirstClipping = std::to_string(platform::ClippedCells) + " cells clipped before a key on " +
                        std::string(testing::NameOf(kind)) + " (key " + std::to_string(Delivered) +
                        "):\n" + platform::ScreenAsText();
    }

    bool Ending() const { return Delivered >= Budget; }

    int NextGap() {
        if (Ending()) return 1 + Random.Below(3);
        const int r = Random.Below(100);
        if (r < 70) return 1 + Random.Below(20);
        if (r < 97) return 20 + Random.Below(280);
        return 300 + Random.Below(1700);
    }

    void Push(KeyStroke key) { Queue.push_back(key); }
    void PushText(std::string_view text) {
        for (char c : text) Push({static_cast<std::uint8_t>(c), 0});
    }

    void Generate(ScreenKind kind) {
        if (Ending()) {
            if (kind == ScreenKind::MainMenu) {
                Push({'q', 0});
                QuitSent = true;
                return;
            }
            if (++EndingEscapes > EndingEscLimit)
                throw std::runtime_error(
                    "Esc did not lead back to the main menu; the screen was:\n" +
                    platform::ScreenAsText());
            Push(StrokeOf(KeyEsc));
            return;
        }
        const std::vector<KeyGroup>& groups = GroupsOf(kind);
        int total = 0;
        for (const KeyGroup& g : groups) total += g.Weight;
        int pick = Random.Below(total);
        const KeyGroup* group = &groups.front();
        for (const KeyGroup& g : groups) {
            if (pick < g.Weight) {
                group = &g;
                break;
            }
            pick -= g.Weight;
        }
        switch (group->How) {
        case Typing::Keys:
            Push(StrokeOf(group->Codes[static_cast<std::size_t>(
                Random.Below(static_cast<int>(group->Codes.size())))]));
            break;
        case Typing::Any: Push(AnyStroke(Random)); break;
        case Typing::Name:
            Push(ClearLineStroke);
            PushText(TypedNames[Random.Below(std::size(TypedNames))]);
            Push(EnterStroke);
            break;
        case Typing::Mask:
            Push(ClearLineStroke);
            PushText(TypedMasks[Random.Below(std::size(TypedMasks))]);
            Push(EnterStroke);
            break;
        case Typing::Digits:
            for (int n = 1 + Random.Below(4); n > 0; --n)
                Push({static_cast<std::uint8_t>('0' + Random.Below(10)), 0});
            Push(EnterStroke);
            break;
        }
    }

    KeyRandom Random;
    std::int64_t Budget;
    std::deque<KeyStroke> Queue;
    int Countdown = 1;
    std::int32_t PolledDeals = -1;
    int PollsWithoutRead = 0;
    ScreenKind Last = ScreenKind::Unknown;
    std::int64_t Now = 0;
};

// Deals played on the engine alone, in stints of a number of players and of deals, with no
// clearing between them; the state as a results file holds it.
struct Stint {
    int Players;
    int Deals;
};

ResultsState PlayedState(std::initializer_list<Stint> stints, std::uint64_t seed) {
    ResetDefaults();
    Deck deck{};
    BuildDeck(deck, seed);
    DealResults results{};
    Totals totals{};
    for (const Stint& stint : stints) {
        for (int p = 1; p <= PlayerMax; ++p) PlayerActive[p] = p <= stint.Players;
        CountPlayers();
        for (int i = 0; i < stint.Deals; ++i) PlayDealOn(deck, results, totals);
    }
    GameTotals = totals;
    for (int s = 1; s <= SlotCount; ++s) {
        CardSlots[s].X = TrialsSlotPosition(s).X;
        CardSlots[s].Y = TrialsSlotPosition(s).Y;
    }
    return LiveResultsState();
}

std::string PlayedRecord(int players, int deals, std::uint64_t seed) {
    const ResultsRecord record = EncodeResultsRecord(PlayedState({{players, deals}}, seed));
    return std::string(record.begin(), record.end());
}

// An information file that no editor would write: a byte-order mark, lines longer than the
// screen and than a line may be, tabs, control codes, code page 437 bytes among UTF-8, a lone
// CR, and no line end at the end.
std::string AwkwardText() {
    std::string text = "\xEF\xBB\xBF"
                       "Awkward lines\n";
    for (int i = 1; i <= 300; ++i) {
        text += std::string(static_cast<std::size_t>(i % 7 == 0 ? 300 : i % 90), 'a' + i % 26);
        if (i % 5 == 0) text += "\tafter a tab\t\t";
        if (i % 11 == 0) text += "\x01\x1B[0m\x7F";
        if (i % 13 == 0) text += "\xB3\xC4\xDA \xE2\x99\xA5 \xFF";
        if (i % 17 == 0) text += "\rafter a CR";
        text += i % 19 == 0 ? "\r\n" : "\n";
    }
    return text + "the last line has no end";
}

class RandomKeys : public testing::ShellConsole {
protected:
    void SetUp() override {
        ShellConsole::SetUp();
        // In memory where there is such a file system, since the saves flush every file to
        // the disk; both names are as long, so that the program takes the same paths.
        char memory[] = "/dev/shm/vxkXXXXXX";
        char disk[] = "/tmp/vxkeys_XXXXXX";
        char* pattern = mkdtemp(memory);
        if (pattern == nullptr) pattern = mkdtemp(disk);
        ASSERT_NE(pattern, nullptr);
        Root = pattern;
        Work = Root + "/WORK";
        SavedDirectory = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(SavedDirectory, 0);
        MakeWorkingDirectory();
        ASSERT_EQ(chdir(Work.c_str()), 0);
        PrinterFile = Root + "/spool/LPT1.PRN";
        setenv("VARNIX_PRINTER", PrinterFile.c_str(), 1);
        SavedTrialsThreads = std::exchange(TrialsThreads, 0);
    }

    void TearDown() override {
        TrialsThreads = SavedTrialsThreads;
        platform::SetFreeMemoryHook(nullptr);
        unsetenv("VARNIX_PRINTER");
        ResultsChanged = false;
        FreeText();
        CurrentTextFile.clear();
        ResetDefaults();
        if (SavedDirectory >= 0) {
            EXPECT_EQ(fchdir(SavedDirectory), 0);
            close(SavedDirectory);
        }
        std::error_code ignored;
        if (!Root.empty()) std::filesystem::remove_all(Root, ignored);
        ShellConsole::TearDown();
    }

    void MakeFile(const std::string& path, const std::string& content) {
        std::ofstream out(Work + "/" + path, std::ios::binary);
        out << content;
        ASSERT_TRUE(out.good()) << path;
    }

    // The help files, results files of several sizes (and some that cannot be loaded),
    // directories and other files, so that the browser has pages to turn.
    void MakeWorkingDirectory() {
        for (const char* dir :
             {"/WORK", "/WORK/SUB1", "/WORK/SUB2", "/WORK/SUB2/DEEP", "/WORK/DIR.PKR", "/spool"})
            ASSERT_EQ(mkdir((Root + dir).c_str(), 0755), 0) << dir;
        std::ifstream help(std::string(VARNIX_SOURCE_DIR) + "/data/VARNIX.HLP", std::ios::binary);
        MakeFile("VARNIX.HLP", std::string(std::istreambuf_iterator<char>(help), {}));
        MakeFile("VARNIX.INF", AwkwardText());
        for (int i = 1; i <= 24; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "R%02d.PKR", i);
            MakeFile(name, PlayedRecord(1 + i % PlayerMax, 37 * i, RecordSeed + i));
        }
        MakeFile("SUB1/R02.PKR", PlayedRecord(2, 300, RecordSeed));
        MakeFile("SUB2/DEEP/T.PKR", PlayedRecord(10, 50, RecordSeed + 99));
        MakeFile("SHORT.PKR", std::string(100, 'x'));
        MakeFile("REFUSED.PKR", std::string(ResultsRecordSize, '\0'));
        MakeFile("EMPTY.PKR", "");
        for (int i = 1; i <= 12; ++i) MakeFile("NOTE" + std::to_string(i) + ".TXT", "note\n");
        ResetDefaults();
    }

    // The results files of the working directory tree, and when each last changed.
    struct FileStamp {
        ino_t Inode;
        off_t Size;
        std::int64_t Modified;
        std::int64_t Changed;
        friend bool operator==(const FileStamp&, const FileStamp&) = default;
    };

    // Checks every results file that a save has written since the last look: a whole record
    // that loads and whose totals are consistent. No temporary file may be left behind.
    void CheckSavedFiles() {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(Work)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with('.') && name.ends_with(".tmp"))
                Problem("a temporary file was left behind: " + entry.path().string());
            else if (name.ends_with(".PKR"))
                CheckIfSaved(entry.path().string());
        }
        BaselineTaken = true;
    }

    // The same for the file of the last save dialogue, which keeps the name confirmed.
    void CheckLastSavedFile() {
        if (const auto path = platform::LinuxPathOf(CurrentResultsFile)) CheckIfSaved(*path);
    }

    void CheckIfSaved(const std::string& path) {
        struct stat info;
        if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return;
        const FileStamp stamp{info.st_ino, info.st_size,
                              info.st_mtim.tv_sec * 1'000'000'000 + info.st_mtim.tv_nsec,
                              info.st_ctim.tv_sec * 1'000'000'000 + info.st_ctim.tv_nsec};
        auto [known, added] = Stamps.try_emplace(std::filesystem::weakly_canonical(path), stamp);
        if (!added && known->second == stamp) return;
        known->second = stamp;
        if (BaselineTaken) CheckResultsFile(path);
    }

    void CheckResultsFile(const std::string& path) {
        ++SavesChecked;
        std::ifstream in(path, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        if (bytes.size() != ResultsRecordSize) {
            Problem(path + " holds " + std::to_string(bytes.size()) + " bytes");
            return;
        }
        const auto state = DecodeResultsRecord(
            std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
        if (!state) {
            Problem(path + " does not load");
            return;
        }
        const std::string problems = testing::ConsistencyProblems(*state);
        if (!problems.empty()) Problem(path + " is not consistent:\n" + problems);
    }

    // At the main menu: the live totals are consistent, and the printer file is kept small.
    // Every ninth visit the printer changes: a file, a file in a directory that is not there
    // (off-line), a command that takes everything, and one that takes everything and then
    // fails (so that the job always fails at its end, never part way). Every thirteenth
    // visit the help file goes away or comes back.
    void AtMainMenu() {
        const std::string problems = testing::ConsistencyProblems(LiveResultsState());
        if (!problems.empty()) Problem("the live totals are not consistent:\n" + problems);
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(PrinterFile, error);
        if (!error && size > PrinterFileLimit) {
            PrintedBytes += size;
            std::filesystem::resize_file(PrinterFile, 0);
        }
        ++MenuVisits;
        if (MenuVisits % 9 == 0) {
            const std::string targets[] = {PrinterFile, Root + "/nospool/LPT1.PRN",
                                           PrinterFile, "|cat >/dev/null",
                                           PrinterFile, "|cat >/dev/null; exit 3"};
            setenv("VARNIX_PRINTER", targets[MenuVisits / 9 % std::size(targets)].c_str(), 1);
        }
        if (MenuVisits % 13 == 0) {
            HelpFileThere = !HelpFileThere;
            std::filesystem::rename(Work + (HelpFileThere ? "/HELP.OUT" : "/VARNIX.HLP"),
                                    Work + (HelpFileThere ? "/VARNIX.HLP" : "/HELP.OUT"));
        }
    }

    // On the trials screen between commands: every slot shows its card and no card stands in
    // two slots; the picker marks exactly the cards in the slots; the deals line, the "Out"
    // marks and the cursor show the state.
    void CheckTrialsScreen() {
        static constexpr std::string_view RankTexts[] = {" ", "2", "3",  "4", "5", "6", "7",
                                                         "8", "9", "10", "J", "Q", "K", "A"};
        OneBased<int, PickerCount> slotsHolding{};
        for (int s = 1; s <= SlotCount; ++s) {
            const CardSlot& slot = CardSlots[s];
            const Card& card = slot.Card;
            if (card.Rank > RankAce || (card.Suit != 0 && card.Suit < SuitHearts) ||
                card.Suit > SuitSpades || (card.Rank == 0) != (card.Suit == 0)) {
                ScreenProblem("slot " + std::to_string(s) + " holds no card of the deck");
                continue;
            }
            if (card.Rank != 0) ++slotsHolding[PickerIndex(card)];
            std::string shown = std::string(RankTexts[card.Rank]) +
                                static_cast<char>(card.Suit == 0 ? ' ' : card.Suit) + " ";
            if (TextAt(slot.X, slot.Y, static_cast<int>(shown.size())) != shown)
                ScreenProblem("slot " + std::to_string(s) + " does not show its card");
        }
        for (int c = 1; c < EmptyPickerEntry; ++c) {
            if (slotsHolding[c] > 1) ScreenProblem("a card stands in two slots");
            if ((CardPicker[c].Placed != 0) != (slotsHolding[c] == 1))
                ScreenProblem("the picker's mark of card " + std::to_string(c) +
                              " differs from the slots");
        }
        if (TextAt(3, DealsRow, 10) != FormatInteger(DealsDone, 10).View() ||
            TextAt(TargetColumn, DealsRow, 10) != FormatInteger(DealsTarget, 10).View())
            ScreenProblem("the deals line does not show the deal count and target");
        for (int p = 2; p <= PlayerMax; ++p) {
            if (TextAt(OutMarkColumn(p), OutMarkRow(p), 3) != (PlayerActive[p] ? "   " : "Out"))
                ScreenProblem("player " + std::to_string(p) + "'s \"Out\" mark is wrong");
        }
        if (platform::Screen.CursorX != CardSlots[CursorSlot].X ||
            platform::Screen.CursorY != CardSlots[CursorSlot].Y || !platform::CursorVisible())
            ScreenProblem("the cursor is at " + std::to_string(platform::Screen.CursorX) + "," +
                          std::to_string(platform::Screen.CursorY) + ", not on slot " +
                          std::to_string(CursorSlot));
    }

    // Keys that leave their screen as it was once the program comes back to it: F2 (the save
    // dialogues) and F5 (the reports over it) on the trials screen, F9 (printing) in the
    // viewer, F1 (printing the screen) in the reports. The screen is noted before such a key
    // and compared, every cell, the cursor and its shape, at the next wait on that screen.
    static bool PutsBack(ScreenKind kind, KeyStroke key) {
        switch (kind) {
        case ScreenKind::TrialsIdle: return key == StrokeOf(KeyF2) || key == StrokeOf(KeyF5);
        case ScreenKind::Viewer: return key == StrokeOf(KeyF9);
        case ScreenKind::ThreeCardReport:
        case ScreenKind::TwoOfThreeReport: return key == StrokeOf(KeyF1);
        default: return false;
        }
    }

    void NoteBeforeKey(ScreenKind kind, KeyStroke key) {
        if (PutsBack(kind, key)) ScreensBefore[kind] = platform::Screen;
    }

    void CheckPutBack(ScreenKind kind) {
        const auto noted = ScreensBefore.find(kind);
        if (noted == ScreensBefore.end()) return;
        const platform::TextScreen& before = noted->second;
        const platform::TextScreen& now = platform::Screen;
        std::string differences;
        for (int y = 1; y <= platform::ScreenHeight; ++y) {
            for (int x = 1; x <= platform::ScreenWidth; ++x) {
                const platform::Cell was = before.Cells[y][x];
                const platform::Cell is = now.Cells[y][x];
                if (was != is && differences.size() < 200)
                    differences += " (" + std::to_string(x) + "," + std::to_string(y) + ") " +
                                   std::to_string(was.Char) + "/" + std::to_string(was.Attr) +
                                   " now " + std::to_string(is.Char) + "/" +
                                   std::to_string(is.Attr);
            }
        }
        if (now.CursorX != before.CursorX || now.CursorY != before.CursorY ||
            now.CursorShape != before.CursorShape)
            differences += " the cursor";
        if (!differences.empty())
            ScreenProblem(std::string(testing::NameOf(kind)) +
                          " is not as it was before its last key:" + differences);
        ScreensBefore.erase(noted);
    }

    void ScreenProblem(const std::string& text) {
        Problem(text + "; the screen was:\n" + platform::ScreenAsText());
    }

    void Problem(const std::string& text) {
        if (Problems.size() < 10) Problems.push_back(text);
        ++ProblemCount;
    }

    std::string Root;
    std::string Work;
    std::string PrinterFile;
    int SavedDirectory = -1;
    int SavedTrialsThreads = 1;
    std::map<std::filesystem::path, FileStamp> Stamps;
    std::map<ScreenKind, platform::TextScreen> ScreensBefore;
    bool BaselineTaken = false;
    std::vector<std::string> Problems;
    int ProblemCount = 0;
    std::int64_t SavesChecked = 0;
    std::uintmax_t PrintedBytes = 0;
    int MenuVisits = 0;
    bool HelpFileThere = true;
};

// The options and the display of the run after the n-th quit, with the switches as a new
// process finds them.
void StartAsNewRun(RandomKeyTerminal& terminal, int n) {
    static constexpr const char* Options[] = {"-S", "-N", "/b", "-M", "-SN", "mono"};
    KeyRandom random{static_cast<std::uint64_t>(n)};
    ProgramArguments.clear();
    for (const char* option : Options) {
        if (random.Chance(250)) ProgramArguments.emplace_back(option);
    }
    terminal.ColourCount = std::array{16, 16, 8, 0}[static_cast<std::size_t>(random.Below(4))];
    // Every fortieth run deals display mode 4 on threads; every sixth has little memory: for
    // long lines of the viewer, for the browser's listing, for the browser at all.
    TrialsThreads = n % 40 == 3 ? 1 + n / 40 % 3 : 0;
    if (n % 6 == 2)
        platform::SetFreeMemory(std::array{120, 3000, 4500, 9000}[n / 6 % 4]);
    else
        platform::SetFreeMemoryHook(nullptr);
    DirectScreenOutput = true;
    SoundOn = true;
    BrightOption = false;
    MonoOption = false;
    MenuSelected = 1;
}

TEST_F(RandomKeys, TheWholeProgramTakesAMillionRandomKeys) {
    const std::int64_t keys = KeyCount();
    ASSERT_GT(keys, 0);
    CheckSavedFiles(); // the files before the run
    RandomKeyTerminal terminal(KeyStreamSeed(), keys);
    terminal.OnKey = [&](ScreenKind kind, KeyStroke key) { NoteBeforeKey(kind, key); };
    terminal.OnWait = [&](ScreenKind kind, bool changed) {
        if (std::exchange(terminal.SaveAttempted, false)) CheckLastSavedFile();
        if (kind == ScreenKind::MainMenu && changed) AtMainMenu();
        CheckPutBack(kind);
        if (kind == ScreenKind::TrialsIdle) CheckTrialsScreen();
    };
    platform::UseTerminal(terminal);

    const auto start = std::chrono::steady_clock::now();
    int quits = 0;
    try {
        InstallExitHandler();
        StartProgram();
        for (;;) {
            MainLoop();
            if (terminal.QuitSent) break;
            // A Q or Esc typed on the menu: the program starts again, as a new run would,
            // with other options on a display of other colours.
            ++quits;
            StartAsNewRun(terminal, quits);
            InstallExitHandler();
            StartProgram();
        }
    } catch (const std::exception& error) {
        ADD_FAILURE() << "after " << terminal.Delivered << " keys: " << error.what();
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    platform::UseTerminal(Terminal); // the fixture's, which outlives this one
    CheckSavedFiles();
    std::error_code error;
    PrintedBytes += std::filesystem::file_size(PrinterFile, error);

    std::printf("%lld keys in %.1f s; %d quits from the menu, %lld results files checked, "
                "%llu bytes printed, %lld entries kept inside the directory, %lld beeps\n",
                static_cast<long long>(terminal.Delivered), seconds, quits,
                static_cast<long long>(SavesChecked), static_cast<unsigned long long>(PrintedBytes),
                static_cast<long long>(terminal.GuardedEnters),
                static_cast<long long>(terminal.Tones));
    for (int k = 0; k < testing::ScreenKindCount; ++k) {
        std::printf("  %-24s %8lld visits %9lld keys %6.2f s\n",
                    std::string(testing::NameOf(static_cast<ScreenKind>(k))).c_str(),
                    static_cast<long long>(terminal.Visits[k]),
                    static_cast<long long>(terminal.KeysOn[k]), terminal.TimeOn[k]);
    }

    EXPECT_GE(terminal.Delivered, keys);
    EXPECT_TRUE(terminal.QuitSent) << "the run did not come back to the main menu at the end";
    EXPECT_FALSE(MainLoopRunning);
    EXPECT_LE(terminal.EndingEscapes, EndingEscLimit);
    EXPECT_EQ(platform::ClippedCells, 0u) << terminal.FirstClipping;
    EXPECT_EQ(ProblemCount, 0);
    for (const std::string& problem : Problems) ADD_FAILURE() << problem;
    EXPECT_GT(SavesChecked, 0);
    EXPECT_GT(PrintedBytes, 0u);
    for (int k = 0; k < testing::ScreenKindCount; ++k) {
        const auto kind = static_cast<ScreenKind>(k);
        if (kind == ScreenKind::Unknown) {
            EXPECT_EQ(terminal.Visits[k], 0) << "screens that the test does not know";
        } else {
            EXPECT_GT(terminal.Visits[k], 0) << testing::NameOf(kind) << " was never reached";
        }
    }
}

// The instruments of the test above, shown to see what they must see.
class RandomKeyChecks : public testing::HeadlessConsole {
protected:
    void TearDown() override {
        ResetDefaults();
        HeadlessConsole::TearDown();
    }
};

TEST_F(RandomKeyChecks, ClippedCellsCountOutputOffTheWindowAndOffTheScreen) {
    platform::SetWindow(1, 2, 80, 24);
    platform::MoveCursor(78, 1);
    platform::WriteText("abcde"); // two cells past the right edge
    EXPECT_EQ(platform::ClippedCells, 2u);
    platform::WriteChar('f'); // after them
    platform::MoveCursor(1, 24);
    platform::WriteText("xy"); // below the window, on the screen
    platform::WriteCell(0, 5, {});
    EXPECT_EQ(platform::ClippedCells, 6u);
    platform::SetFullWindow();
    platform::MoveCursor(1, 25);
    platform::WriteText(std::string(80, 'z'));
    CardSlots[1] = {79, 3, {RankTen, SuitHearts, 0, 0}}; // "10", the suit and a blank
    DrawSlot(1);
    EXPECT_EQ(platform::ClippedCells, 8u);
    platform::ResetScreen();
    EXPECT_EQ(platform::ClippedCells, 0u);
}

TEST_F(RandomKeyChecks, TheConsistencyRulesHoldForPlayedDealsAndCatchEachBrokenTotal) {
    const ResultsState played =
        PlayedState({{3, 150}, {1, 40}, {6, 120}, {2, 90}, {10, 30}}, RecordSeed);
    EXPECT_EQ(testing::ConsistencyProblems(played), "") << "players come and go between runs";
    EXPECT_EQ(testing::ConsistencyProblems(PlayedState({{1, 100}}, RecordSeed)), "");
    ASSERT_GT(played.Wins[5], 0);

    const std::function<void(ResultsState&)> breaks[] = {
        [](ResultsState& s) { ++s.DealsDone; },
        [](ResultsState& s) { ++s.Wins[2]; },
        [](ResultsState& s) { ++s.Losses[1]; },
        [](ResultsState& s) { ++s.Losses[6]; },
        [](ResultsState& s) { s.Balance[4] += 0.25; },
        [](ResultsState& s) { ++s.WinningHands[3][2]; },
        [](ResultsState& s) { ++s.ResultantHands[2][1]; },
        [](ResultsState& s) { ++s.ComboWinning[5][2][1]; },
        [](ResultsState& s) { ++s.ComboResultant[3][3][4]; },
        [](ResultsState& s) { s.ReservedCounts[1] = 1; },
        [](ResultsState& s) { // player 8 in one deal more than player 7
            ++s.ResultantHands[1][8];
            ++s.ComboResultant[8][1][1];
            ++s.Losses[8];
            s.Balance[8] -= 1;
            s.Balance[1] += 1;
        },
    };
    for (std::size_t i = 0; i < std::size(breaks); ++i) {
        ResultsState broken = played;
        breaks[i](broken);
        EXPECT_NE(testing::ConsistencyProblems(broken), "") << "break " << i;
    }
}

TEST_F(RandomKeyChecks, TypedNamesAreKeptInsideTheWorkingDirectory) {
    StartDirectory = "C:\\TMP\\VXK\\WORK";
    const struct {
        std::string_view Typed;
        bool Inside;
    } cases[] = {
        {"", true},
        {"run1", true},
        {"SUB1\\X.PKR", true},
        {"C:X", true},
        {"c:\\tmp\\vxk\\work\\sub1\\x", true},
        {"D:\\X", true}, // another drive names no file
        {"..PKR", true},
        {"..\\X", false},
        {"SUB1\\..\\..\\X", false},
        {"\\X", false},
        {"C:\\TMP\\X", false},
        {"C:\\TMP\\VXK\\WORKX\\A", false},
        {"C:..\\A", false},
    };
    for (const auto& c : cases) EXPECT_EQ(StaysInside(c.Typed), c.Inside) << c.Typed;
    StartDirectory.clear();
}

TEST_F(RandomKeyChecks, AProgramThatPollsWithoutReadingEndsTheTest) {
    RandomKeyTerminal terminal(KeySeed, 10);
    platform::UseTerminal(terminal);
    int polls = 0;
    EXPECT_THROW(
        for (;;) {
            KeyWaiting();
            ++polls;
        },
        std::runtime_error);
    EXPECT_EQ(polls, PollLimit);
    platform::UseTerminal(Terminal);
}

} // namespace
} // namespace varnix

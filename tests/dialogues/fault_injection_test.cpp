// Results files under faults: a save that fails at any of its steps leaves the old file
// exactly as it was and tells the user so, and a process killed while it saves never leaves
// a damaged or partial file under the target name; the next save clears away what it left.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "console/keys.h"
#include "dialogues/file_name_entry.h"
#include "dialogues/path_completion.h"
#include "dialogues/save_dialogues.h"
#include "platform/dos_file.h"
#include "results/results_file.h"
#include "results/results_record.h"
#include "tests/dialogues/save_loop/numbered_state.h"
#include "tests/support/headless_console.h"
#include "tests/support/results_state.h"
#include "tests/support/screen_recorder.h"
#include "tests/support/temp_tree.h"

namespace varnix {
namespace {

using platform::ReplaceStep;
using testing::NumberedState;
using testing::RecordBytes;

constexpr ReplaceStep FailingSteps[] = {ReplaceStep::Open, ReplaceStep::Write, ReplaceStep::Flush,
                                        ReplaceStep::Rename};

const char* NameOf(ReplaceStep step) {
    switch (step) {
    case ReplaceStep::Open: return "open";
    case ReplaceStep::Write: return "write";
    case ReplaceStep::Flush: return "flush";
    case ReplaceStep::Rename: return "rename";
    default: return "none";
    }
}

// The save dialogues over a temporary working directory, with the screen noted at every key.
class FailingSaves : public testing::HeadlessConsole {
protected:
    void SetUp() override {
        HeadlessConsole::SetUp();
        Tree.Open();
        ASSERT_TRUE(ReadStartDirectory());
        CurrentResultsFile = DefaultResultsFile = StartDirectory + "\\OMAHA.PKR";
        platform::UseTerminal(Recorder);
    }
    void TearDown() override {
        platform::FailNextReplaceAt = ReplaceStep::None;
        SetLiveResultsState(ResultsState{});
        ResultsChanged = false;
        StartDirectory.clear();
        CurrentResultsFile = DefaultResultsFile = "OMAHA.PKR";
        Tree.Close();
        HeadlessConsole::TearDown();
    }

    // The working directory holds only OMAHA.PKR with state 1, or nothing; the live state
    // is state 2, changed since the last save.
    void StartRound(bool oldFile) {
        std::filesystem::remove(Tree.Root + "/OMAHA.PKR");
        if (oldFile) Tree.MakeFile("OMAHA.PKR", RecordBytes(NumberedState(1)));
        SetLiveResultsState(NumberedState(2));
        ResultsChanged = true;
        Recorder.Frames.clear();
    }

    void ExpectOldFileAsItWas(bool oldFile) const {
        if (oldFile) {
            EXPECT_EQ(Tree.ReadFile("OMAHA.PKR"), RecordBytes(NumberedState(1)));
            EXPECT_EQ(Tree.Names(), std::vector<std::string>{"OMAHA.PKR"}) << "nothing else left";
        } else {
            EXPECT_EQ(Tree.Names(), std::vector<std::string>{}) << "nothing left";
        }
    }

    // "Couldn't save the file." in its box at row 12, before the key of that frame.
    bool SaveFailureShown(std::size_t frame) const {
        return frame < Recorder.Frames.size() &&
               Recorder.Frames[frame].Row(13).find("Couldn't save the file.   Press a key") !=
                   std::string::npos;
    }
    bool NameEntryShown(std::size_t frame, std::string_view purpose) const {
        return frame < Recorder.Frames.size() &&
               Recorder.Frames[frame].Row(19).find(purpose) != std::string::npos;
    }

    // Runs the round once for every failing step, over an old file and without one.
    void ForEveryFault(const std::function<void(bool oldFile)>& round) {
        for (bool oldFile : {true, false}) {
            for (ReplaceStep step : FailingSteps) {
                SCOPED_TRACE(std::string("failing at the ") + NameOf(step) +
                             (oldFile ? ", over an old file" : ", no old file"));
                StartRound(oldFile);
                platform::FailNextReplaceAt = step;
                round(oldFile);
            }
        }
    }

    testing::TempTree Tree;
    testing::ScreenRecorder Recorder{Terminal};
};

TEST_F(FailingSaves, TheSaveCommandKeepsTheOldFileAndSaysSo) {
    ForEveryFault([this](bool oldFile) {
        PushKeyCode(KeyEnter); // the name offered
        if (oldFile) PushChar('y');
        PushChar(' '); // the message
        EXPECT_FALSE(SaveCommand());
        EXPECT_EQ(KeysLeft(), 0u);
        EXPECT_TRUE(SaveFailureShown(Recorder.Frames.size() - 1));
        EXPECT_TRUE(ResultsChanged) << "the results are still unsaved";
        ExpectOldFileAsItWas(oldFile);

        // The fault was a passing one: the same command now saves.
        PushKeyCode(KeyEnter);
        if (oldFile) PushChar('y');
        EXPECT_TRUE(SaveCommand());
        EXPECT_FALSE(ResultsChanged);
        EXPECT_EQ(Tree.ReadFile("OMAHA.PKR"), RecordBytes(NumberedState(2)));
        EXPECT_EQ(Tree.Names(), std::vector<std::string>{"OMAHA.PKR"});
    });
}

TEST_F(FailingSaves, TheSaveBeforeALoadKeepsTheOldFileAndOffersTheNameAgain) {
    ForEveryFault([this](bool oldFile) {
        PushChar('y');         // save the changed entries
        PushKeyCode(KeyEnter); // under the name offered
        PushChar(' ');         // the message
        PushKeyCode(KeyEsc);   // no second attempt
        PushKeyCode(KeyEsc);   // no load either
        EXPECT_FALSE(LoadCommand());
        EXPECT_EQ(KeysLeft(), 0u);
        ASSERT_EQ(Recorder.Frames.size(), 5u);
        EXPECT_TRUE(SaveFailureShown(2));
        EXPECT_TRUE(NameEntryShown(3, " to Save:")) << "the name entry comes back";
        EXPECT_TRUE(NameEntryShown(4, " to Load:"));
        ExpectOldFileAsItWas(oldFile);
        EXPECT_EQ(LiveResultsState(), NumberedState(2)) << "nothing was loaded";
    });
}

// The child saves in a loop; the test kills it at a random moment within a save, a hundred
// times, and each time finds under the target name one whole record of one of the states
// saved, never a mixture or a part.
class KilledSaves : public ::testing::Test {
protected:
    void SetUp() override { Tree.Open(); }
    void TearDown() override {
        SetLiveResultsState(ResultsState{});
        Tree.Close();
    }

    // The state number of the file under the target name, or -1 when it is not the whole
    // record of a numbered state that loads as that state.
    int SavedStateNumber() const {
        const std::string bytes = Tree.ReadFile("OMAHA.PKR");
        if (!ReadResultsFile("OMAHA.PKR")) return -1;
        const ResultsState loaded = LiveResultsState();
        const int number = testing::StateNumberOf(loaded);
        const bool whole =
            bytes == RecordBytes(NumberedState(number)) && loaded == NumberedState(number);
        return whole ? number : -1;
    }

    // The temporary files that killed saves left beside the target: how many.
    int Leftovers() const {
        int left = 0;
        for (const std::string& name : Tree.Names()) {
            if (name == "OMAHA.PKR") continue;
            EXPECT_TRUE(name.starts_with(".OMAHA.PKR.") && name.ends_with(".tmp")) << name;
            ++left;
        }
        return left;
    }

    // The mean time of one save here, in microseconds.
    static std::int64_t MeanSaveMicroseconds() {
        constexpr int saves = 20;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < saves; ++i) EXPECT_TRUE(WriteResultsFile("OMAHA.PKR"));
        const auto spent = std::chrono::steady_clock::now() - start;
        return std::chrono::duration_cast<std::chrono::microseconds>(spent).count() / saves + 1;
    }

    testing::TempTree Tree;
};

// splitmix64, for the kill moments.
std::uint64_t NextRandom(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
    return z ^ (z >> 31);
}

// Busy until the time has passed: the kill must land within a save, and a test does not
// sleep.
void Spin(std::int64_t microseconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(microseconds);
    while (std::chrono::steady_clock::now() < until) {
    }
}

TEST_F(KilledSaves, AKillDuringASaveNeverLeavesADamagedFile) {
    constexpr int Kills = 100;
    SetLiveResultsState(NumberedState(0));
    const std::int64_t saveTime = MeanSaveMicroseconds();
    std::uint64_t random = 20260611;
    int next = 1; // the state the next child saves first
    int last = 0; // the state in the file
    int lastSaveWhole = 0;
    int leftovers = 0;
    for (int round = 0; round < Kills; ++round) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            dup2(pipeEnds[1], STDOUT_FILENO);
            close(pipeEnds[0]);
            close(pipeEnds[1]);
            execl(VARNIX_SAVE_LOOP, VARNIX_SAVE_LOOP, Tree.Root.c_str(),
                  std::to_string(next).c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(pipeEnds[1]);
        // Let one to three saves begin, then kill the child within the next stretch of
        // three saves' time.
        const int begun = 1 + static_cast<int>(NextRandom(random) % 3);
        char mark;
        for (int i = 0; i < begun; ++i) ASSERT_EQ(read(pipeEnds[0], &mark, 1), 1);
        Spin(static_cast<std::int64_t>(NextRandom(random) % (3 * saveTime)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child ended by itself with status " << status;
        int started = begun;
        while (read(pipeEnds[0], &mark, 1) == 1) ++started;
        close(pipeEnds[0]);

        const int saved = SavedStateNumber();
        ASSERT_NE(saved, -1) << "round " << round << ": the file is damaged";
        EXPECT_GE(saved, last) << "round " << round;
        EXPECT_LE(saved, next + started - 1) << "round " << round;
        lastSaveWhole += saved == next + started - 1;
        // The first save of each child removed what the children before it left.
        const int left = Leftovers();
        EXPECT_LE(left, 1) << "round " << round << ": only the last killed save's file is left";
        leftovers += left;
        last = saved;
        next += started;
    }
    std::printf("%d kills, each saving about %lld us: the last save begun was whole %d times, "
                "the file before it %d times; %d temporary files left by the kills\n",
                Kills, static_cast<long long>(saveTime), lastSaveWhole, Kills - lastSaveWhole,
                leftovers);
    EXPECT_LT(lastSaveWhole, Kills) << "no kill fell within a save";
    ASSERT_TRUE(WriteResultsFile("OMAHA.PKR"));
    EXPECT_EQ(Tree.Names(), std::vector<std::string>{"OMAHA.PKR"})
        << "a save removes the files of saves whose process has gone";
}

} // namespace
} // namespace varnix

#include "dialogues/save_dialogues.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include "console/keys.h"
#include "dialogues/file_name_entry.h"
#include "dialogues/message_box.h"
#include "platform/dos_file.h"
#include "results/results_record.h"
#include "tests/dialogues/dialog_test.h"
#include "tests/support/results_state.h"

namespace varnix {
namespace {

class SaveDialogues : public testing::DialogFiles {
protected:
    void SetUp() override {
        DialogFiles::SetUp();
        SetLiveResultsState(testing::RichResultsState());
    }
    void TearDown() override {
        // A failure that was set up but not used would otherwise hit a save in the next test.
        platform::FailNextReplaceAt = platform::ReplaceStep::None;
        SetLiveResultsState(ResultsState{});
        DialogFiles::TearDown();
    }

    static std::string LiveRecord() { return testing::RecordBytes(LiveResultsState()); }

    // A state that differs from the rich one, as a file holds it.
    static ResultsState OtherState() {
        ResultsState state = testing::RichResultsState();
        state.DealsDone = 123456790;
        state.Losses[2] = 7;
        state.PlayerActive[7] = false;
        return state;
    }

    // Types a name into the entry (the line cleared first) and presses Enter.
    void TypeName(std::string_view name) {
        PushKeyCode(KeyCtrlY);
        PushText(name);
        PushKeyCode(KeyEnter);
    }

    // Whether "Couldn't save the file." stood on row 13 before the n-th key, or before
    // any key.
    bool SaveFailureShown(std::size_t key) const {
        // Text and key prompt are centred together, so the column comes from the whole line: 23 +
        // 27 is 50 characters, starting in column 15. Just the 23 of the message are compared.
        const std::string message = "Couldn't save the file.";
        return ShownText(key, CentreColumn(message + "   Press a key to continue."), 13, 23) ==
               message;
    }
    bool SaveFailureShown() const {
        // Searches all frames, for a message that is followed by more keys and so is not in the
        // last one.
        for (std::size_t key = 0; key < Recorder.Frames.size(); ++key) {
            if (SaveFailureShown(key)) return true;
        }
        return false;
    }

    std::string Default() const { return StartDirectory + "\\OMAHA.PKR"; }
};

TEST_F(SaveDialogues, SaveCommandWritesTheSetupAndClearsTheFlag) {
    ResultsChanged = true;
    // Enter alone accepts the name already on the line, which is completed to a full path and kept
    // in CurrentResultsFile.
    PushKeyCode(KeyEnter);
    EXPECT_TRUE(SaveCommand());
    EXPECT_FALSE(ResultsChanged);
    EXPECT_EQ(Recorder.Frames.size(), 1u) << "a new file needs no question";
    EXPECT_EQ(ShownText(0, 7, 19, 29), "Enter [filename.PKR] to Save:");
    EXPECT_EQ(Tree.ReadFile("OMAHA.PKR"), LiveRecord());
    EXPECT_EQ(CurrentResultsFile, Default());
}

TEST_F(SaveDialogues, SaveCommandAsksBeforeOverwriting) {
    Tree.MakeFile("OMAHA.PKR", "old");
    ResultsChanged = true;
    for (std::uint8_t answer : {std::uint8_t{'n'}, KeyEsc}) {
        Recorder.Frames.clear();
        PushKeyCode(KeyEnter);
        PushKeyCode(answer);
        EXPECT_FALSE(SaveCommand());
        EXPECT_EQ(ShownText(1, 24, 19, 31), "Overwrite existing file [Y/N]? ");
        EXPECT_EQ(Tree.ReadFile("OMAHA.PKR"), "old");
        EXPECT_TRUE(ResultsChanged);
    }

    // The name confirmed in the entry stays, although nothing was written.
    Tree.MakeFile("OTHER.PKR", "old");
    TypeName("other");
    PushChar('n');
    EXPECT_FALSE(SaveCommand());
    EXPECT_EQ(CurrentResultsFile, StartDirectory + "\\OTHER.PKR");

    // The entry now offers OTHER.PKR, kept from the declined overwrite, so Enter is enough to
    // choose it.
    PushKeyCode(KeyEnter);
    PushChar('y');
    EXPECT_TRUE(SaveCommand());
    EXPECT_EQ(Tree.ReadFile("OTHER.PKR"), LiveRecord());
    EXPECT_FALSE(ResultsChanged);

    ResultsChanged = true;
    PushKeyCode(KeyEsc);
    EXPECT_FALSE(SaveCommand()) << "Esc in the entry";
    EXPECT_TRUE(ResultsChanged);
    EXPECT_EQ(Beeps(), 0);
}

TEST_F(SaveDialogues, FailedWriteIsReportedAndKeepsTheFlagAndTheOldFile) {
    Tree.MakeFile("OMAHA.PKR", "old");
    ResultsChanged = true;
    // The directory does not exist, so there is no file to ask about and the next key already
    // answers the failure message.
    TypeName("nosuch\\x");
    PushChar(' ');
    EXPECT_FALSE(SaveCommand());
    EXPECT_TRUE(SaveFailureShown(Recorder.Frames.size() - 1));
    EXPECT_TRUE(ResultsChanged);
    EXPECT_FALSE(Tree.Exists("NOSUCH"));
    EXPECT_EQ(Beeps(), 1);

    Recorder.Frames.clear();
    // The write step fails after the user has agreed to overwrite. The old content must survive,
    // which it would not if the save emptied the file first.
    platform::FailNextReplaceAt = platform::ReplaceStep::Write;
    TypeName("omaha");
    PushChar('y');
    PushChar(' ');
    EXPECT_FALSE(SaveCommand());
    EXPECT_TRUE(SaveFailureShown(Recorder.Frames.size() - 1));
    EXPECT_TRUE(ResultsChanged);
    EXPECT_EQ(Tree.ReadFile("OMAHA.PKR"), "old");

    // A directory that the user may not write to.
    Tree.MakeDir("locked");
    Tree.MakeFile("locked/OMAHA.PKR", "old");
    // The file itself may be written but its directory may not, so no new file can be put in its
    // place. The save must fail here and not write over the old content directly.
    chmod((Tree.Root + "/locked/OMAHA.PKR").c_str(), 0666);
    chmod((Tree.Root + "/locked").c_str(), 0555);
    Recorder.Frames.clear();
    TypeName("locked\\omaha");
    PushChar('y');
    PushChar(' ');
    // Permission bits do not hold back a superuser, hence the run without privileges. The results
    // are packed into one int: 1 for saved, 2 for the flag, 4 for the message and 8 for all keys
    // read.
    const int outcome = Tree.RunUnprivileged([this] {
        const bool saved = SaveCommand();
        return saved | ResultsChanged << 1 | SaveFailureShown(Recorder.Frames.size() - 1) << 2 |
               (KeysLeft() == 0) << 3;
    });
    EXPECT_EQ(outcome, 2 | 4 | 8) << "not saved, flag kept, message shown, all keys read";
    EXPECT_EQ(Tree.ReadFile("locked/OMAHA.PKR"), "old");
    // A failed save must leave no temporary file behind.
    EXPECT_EQ(Tree.Names("locked"), std::vector<std::string>{"OMAHA.PKR"});
}

TEST_F(SaveDialogues, SavingOverANamedPipeOrADeviceWritesIntoItAndNeverReplacesIt) {
    auto kind = [this](const char* name) {
        struct stat info;
        return stat((Tree.Root + "/" + name).c_str(), &info) == 0 ? info.st_mode & S_IFMT : 0;
    };
    ASSERT_EQ(mkfifo((Tree.Root + "/PIPE.PKR").c_str(), 0644), 0);
    // The reader has to be open before the save, because a pipe without one makes a writer's open
    // wait or fail. O_NONBLOCK lets this open return at once although nobody writes yet.
    const int reader = open((Tree.Root + "/PIPE.PKR").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    ResultsChanged = true;
    TypeName("pipe");
    PushChar('y');
    EXPECT_TRUE(SaveCommand());
    EXPECT_EQ(ShownText(Recorder.Frames.size() - 1, 24, 19, 31), "Overwrite existing file [Y/N]? ");
    // One byte more than the record, so that a longer write shows in the count.
    std::string got(ResultsRecordSize + 1, '\0');
    EXPECT_EQ(read(reader, got.data(), got.size()), static_cast<ssize_t>(ResultsRecordSize));
    close(reader);
    EXPECT_EQ(got.substr(0, ResultsRecordSize), LiveRecord()) << "the reader gets the record";
    EXPECT_FALSE(ResultsChanged);

    // On Linux /dev/full can be opened, but writes to it fail as on a full disk.
    if (!Tree.MakeDevice("FULL.PKR", "/dev/full")) GTEST_SKIP() << "no device nodes here";
    Recorder.Frames.clear();
    ResultsChanged = true;
    TypeName("full");
    PushChar('y');
    PushChar(' ');
    EXPECT_FALSE(SaveCommand());
    EXPECT_TRUE(SaveFailureShown(Recorder.Frames.size() - 1)) << "a full device";
    EXPECT_TRUE(ResultsChanged);
    // Had a new file been renamed over them, these would be regular files now.
    EXPECT_EQ(kind("PIPE.PKR"), S_IFIFO);
    EXPECT_EQ(kind("FULL.PKR"), S_IFCHR);
    EXPECT_EQ(Tree.Names(), (std::vector<std::string>{"FULL.PKR", "PIPE.PKR"}));
}

TEST_F(SaveDialogues, QuestionBeforeALoadHasThreeAnswers) {
    std::string name = Default();
    bool changed = false;
    EXPECT_TRUE(SaveIfChanged(name, changed)) << "nothing to ask";
    EXPECT_TRUE(Recorder.Frames.empty());

    changed = true;
    PushKeyCode(KeyEsc);
    EXPECT_FALSE(SaveIfChanged(name, changed));
    EXPECT_TRUE(changed) << "Esc cancels and keeps the flag";
    // "File: " and a name of 38 characters make 44, still shorter than the 45 of the question. A
    // longer line would widen the box and move the columns checked below.
    ASSERT_LT(name.size(), 39u) << "the question is the longer line";
    EXPECT_EQ(ShownText(0, 16, 11, 7 + static_cast<int>(name.size())), " File: " + name);
    EXPECT_EQ(ShownText(0, 16, 12, 46), " Entries have changed.  Save this file [Y/N]? ");
    EXPECT_EQ(ShownText(0, 15, 10, 1), "\xC9") << "rows 10 to 13";
    EXPECT_EQ(ShownText(0, 15, 13, 1), "\xC8");

    // Answering no gives up the changes: the flag is cleared, so the next call returns without a
    // question. The two frames counted below are those of Esc and n.
    PushChar('n');
    EXPECT_TRUE(SaveIfChanged(name, changed));
    EXPECT_FALSE(changed);
    EXPECT_TRUE(SaveIfChanged(name, changed)) << "a second load does not ask again";
    EXPECT_EQ(Recorder.Frames.size(), 2u);

    changed = true;
    PushChar('y');
    PushKeyCode(KeyEsc);
    EXPECT_TRUE(SaveIfChanged(name, changed)) << "Esc in the entry goes on to the load";
    EXPECT_FALSE(changed);
    EXPECT_EQ(Tree.Names(), std::vector<std::string>{}) << "nothing saved";
    EXPECT_EQ(Beeps(), 0);
}

TEST_F(SaveDialogues, SavingBeforeALoadNeitherAsksToOverwriteNorGivesUp) {
    Tree.MakeFile("OMAHA.PKR", "old");
    std::string name = Default();
    bool changed = true;
    PushChar('y');
    PushKeyCode(KeyEnter);
    EXPECT_TRUE(SaveIfChanged(name, changed));
    EXPECT_EQ(Recorder.Frames.size(), 2u) << "no overwrite question";
    EXPECT_EQ(Tree.ReadFile("OMAHA.PKR"), LiveRecord());
    EXPECT_FALSE(changed);

    // A failed write is reported and the entry comes back.
    Recorder.Frames.clear();
    changed = true;
    PushChar('y');
    TypeName("nosuch\\x");
    PushChar(' ');
    // After the failure message the entry opens again without repeating the question, so the
    // second name can be typed at once.
    TypeName("saved");
    EXPECT_TRUE(SaveIfChanged(name, changed));
    EXPECT_TRUE(SaveFailureShown());
    EXPECT_EQ(name, StartDirectory + "\\SAVED.PKR");
    EXPECT_EQ(Tree.ReadFile("SAVED.PKR"), LiveRecord());
    EXPECT_FALSE(changed);
}

TEST_F(SaveDialogues, LoadCommandReadsTheNamedFile) {
    Tree.MakeFile("OMAHA.PKR", testing::RecordBytes(OtherState()));
    ResultsChanged = false;
    PushKeyCode(KeyEnter);
    EXPECT_TRUE(LoadCommand());
    EXPECT_EQ(ShownText(0, 7, 19, 29), "Enter [filename.PKR] to Load:");
    EXPECT_EQ(LiveResultsState(), OtherState());
    EXPECT_FALSE(ResultsChanged);

    // Through the question and the browser.
    SetLiveResultsState(testing::RichResultsState());
    Tree.MakeFile("RUN2.PKR", testing::RecordBytes(OtherState()));
    ResultsChanged = true;
    Recorder.Frames.clear();
    PushChar('n');
    PushKeyCode(KeyF2);
    // Enter takes the browser's mask, Down moves from OMAHA.PKR to RUN2.PKR and Enter picks it.
    // The Enter queued after these confirms the entry.
    PushKeyCodes({KeyEnter, KeyDown, KeyEnter}); // OMAHA.PKR, RUN2.PKR
    PushKeyCode(KeyEnter);
    EXPECT_TRUE(LoadCommand());
    EXPECT_EQ(CurrentResultsFile, StartDirectory + "\\RUN2.PKR");
    EXPECT_EQ(LiveResultsState(), OtherState());
    EXPECT_FALSE(ResultsChanged);
    EXPECT_EQ(KeysLeft(), 0u);
}

TEST_F(SaveDialogues, LoadFailuresAreReportedAndLeaveTheLiveStateAlone) {
    Tree.MakeFile("SHORT.PKR", testing::RecordBytes(OtherState()).substr(0, 3923));
    ResultsState crafted = OtherState();
    // This record has its full length and is refused for its values: 2147483647 wins against
    // 123456790 deals.
    crafted.Wins[1] = 0x7FFFFFFF; // more wins than deals: one more would wrap
    Tree.MakeFile("CRAFTED.PKR", testing::RecordBytes(crafted));
    for (auto [typed, message] :
         std::vector<std::pair<std::string, std::string>>{{"none", "File not found."},
                                                          {"short", "Couldn't load the file."},
                                                          {"crafted", "Couldn't load the file."}}) {
        Recorder.Frames.clear();
        ResultsChanged = true;
        PushChar('n');
        TypeName(typed);
        PushChar(' ');
        EXPECT_FALSE(LoadCommand()) << typed;
        EXPECT_EQ(ShownText(Recorder.Frames.size() - 1,
                            CentreColumn(message + "   Press a key to continue."), 13,
                            static_cast<int>(message.size())),
                  message);
        // The file has to be read and checked in full before the live results are touched.
        EXPECT_EQ(LiveResultsState(), testing::RichResultsState());
        EXPECT_FALSE(ResultsChanged) << "the question was settled";
    }

    ResultsChanged = true;
    PushKeyCode(KeyEsc);
    EXPECT_FALSE(LoadCommand()) << "Esc at the question";
    EXPECT_TRUE(ResultsChanged);
    // Esc at the question kept the flag, so the question comes again and reads the n, which would
    // otherwise go to the entry.
    PushChar('n');
    PushKeyCode(KeyEsc);
    EXPECT_FALSE(LoadCommand()) << "Esc in the entry";
    EXPECT_EQ(LiveResultsState(), testing::RichResultsState());
}

} // namespace
} // namespace varnix

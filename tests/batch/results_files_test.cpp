// Results files between varnix-batch and the program: a file written by the one loads in the
// other with the same figures; runs continue from files; files that cannot be loaded or saved.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <csignal>
#include <string>

#include "batch/batch_options.h"
#include "engine/deal.h"
#include "engine/setup.h"
#include "platform/interrupt.h"
#include "results/results_file.h"
#include "results/results_record.h"
#include "results/slot_positions.h"
#include "tests/batch/batch_test_support.h"
#include "tests/support/engine_setup.h"
#include "tests/support/temp_tree.h"

namespace varnix::batch {
namespace {

using json = nlohmann::ordered_json;
using test::RunBatch;

class BatchFiles : public testing::DosTree {
protected:
    void TearDown() override {
        varnix::test::ResetEngine();
        DosTree::TearDown();
    }

    std::string Path(const std::string& name) const { return Root + "/" + name; }

    // EXPECT rather than ASSERT, because a fatal ASSERT needs a function that returns void; after
    // a wrong exit code the output is still parsed.
    static json Report(const test::BatchResult& result) {
        EXPECT_EQ(result.Exit, ExitOk) << result.Err;
        return test::ParseReport(result.Out);
    }

    // A session on the trials screen: positions set, cards placed, deals played.
    static void ProgramSession(int players, int deals) {
        varnix::test::ResetEngine(21);
        for (int s = 1; s <= SlotCount; ++s) {
            CardSlots[s].X = TrialsSlotPosition(s).X;
            CardSlots[s].Y = TrialsSlotPosition(s).Y;
        }
        varnix::test::UsePlayers(players);
        varnix::test::FixHole(1, "Ah Ad 9c");
        varnix::test::FixBoard("Kc 5d -- -- --");
        varnix::test::Synchronise();
        // A failing ASSERT leaves only this function; the calling test would go on with fewer
        // deals.
        for (int i = 0; i < deals; ++i) ASSERT_TRUE(PlayDeal());
    }

    // The live totals as the players' and pairs' reports give them.
    static void ExpectLiveFigures(const json& report) {
        ASSERT_EQ(report["player_reports"].size(), PlayerCount);
        for (const json& page : report["player_reports"]) {
            const int p = page["player"];
            EXPECT_EQ(page["wins"], Wins[p]);
            EXPECT_EQ(page["losses"], Losses[p]);
            EXPECT_EQ(page["balance"], Balance[p]);
            for (int h = 1; h <= CategoryCount; ++h) {
                EXPECT_EQ(page["categories"][h - 1]["resultant"], ResultantHands[h][p]);
                EXPECT_EQ(page["categories"][h - 1]["winning"], WinningHands[h][p]);
            }
        }
        for (const json& page : report["combo_reports"]) {
            const int p = page["player"], q = page["combo"];
            for (int h = 1; h <= CategoryCount; ++h) {
                EXPECT_EQ(page["categories"][h - 1]["resultant"], ComboResultant[p][q][h]);
                EXPECT_EQ(page["categories"][h - 1]["winning"], ComboWinning[p][q][h]);
            }
        }
    }

    // The figures of two reports, equity left out (see EquityOfALoadedFile) and the ties,
    // which a results file does not keep.
    static json WithoutRun(json report) {
        report.erase("run");
        for (json& page : report["player_reports"]) {
            for (const char* key : {"equity_percent", "equity_percent_se", "equity_percent_ci_low",
                                    "equity_percent_ci_high", "wins_alone", "split_wins",
                                    "split_share", "tie_percent", "tie_percent_se",
                                    "tie_percent_ci_low", "tie_percent_ci_high", "tie_deals"}) {
                page.erase(key);
            }
        }
        return report;
    }
};

TEST_F(BatchFiles, AFileOfTheBatchLoadsInTheProgramWithTheSameFigures) {
    const json written =
        Report(RunBatch({"--players",     "3",        "--hole",    "1=As Kd 7h", "--hole",
                         "3=- 2d",        "--board",  "2c",        "--deals",    "5000",
                         "--seed",        "4",        "--threads", "3",          "--save",
                         Path("run.pkr"), "--format", "json",      "--report",   "all"}));

    varnix::test::ResetEngine();
    ASSERT_TRUE(ReadResultsFile(DosRoot() + "\\RUN.PKR"));
    CountPlayers();
    EXPECT_EQ(PlayerCount, 3);
    EXPECT_EQ(DealsDone, 5000);
    EXPECT_EQ(DealsMax, DealsLimit);
    EXPECT_EQ(DealsTarget, DealsLimit) << "the program can go on running at once";
    EXPECT_EQ(varnix::test::TextOf(SetupHands[1]), "As+ Kd+ 7h+ -- -- ");
    EXPECT_EQ(varnix::test::TextOf(SetupHands[3]), "-- 2d+ -- -- -- ");
    EXPECT_EQ(varnix::test::TextOf(FixedBoard[1]), "2c*+");
    for (int s = 1; s <= SlotCount; ++s) {
        EXPECT_EQ(CardSlots[s].X, TrialsSlotPosition(s).X) << "slot " << s;
        EXPECT_EQ(CardSlots[s].Y, TrialsSlotPosition(s).Y) << "slot " << s;
    }
    ExpectLiveFigures(written);

    const json loaded = Report(RunBatch(
        {"--load", Path("run.pkr"), "--deals", "0", "--format", "json", "--report", "all"}));
    EXPECT_EQ(WithoutRun(loaded), WithoutRun(written));
    EXPECT_TRUE(loaded["run"]["ties_of_run_only"]);
    EXPECT_FALSE(written["run"]["ties_of_run_only"]);
    EXPECT_TRUE(loaded["run"]["equity_spread_of_run_only"]);
    for (const json& page : loaded["player_reports"]) {
        EXPECT_EQ(page["tie_deals"], 0);
        EXPECT_TRUE(page["equity_percent_se"].is_null()) << "no deal of the run: no spread";
    }
}

TEST_F(BatchFiles, AFileOfTheProgramLoadsInTheBatchAndARunGoesOnFromIt) {
    ProgramSession(4, 3000);
    ASSERT_TRUE(WriteResultsFile(DosRoot() + "\\PROG.PKR"));
    const json loaded = Report(RunBatch(
        {"--load", Path("PROG.PKR"), "--deals", "0", "--format", "json", "--report", "all"}));
    EXPECT_EQ(loaded["setup"]["players"], 4);
    EXPECT_EQ(loaded["deals"], 3000);
    EXPECT_EQ(loaded["setup"]["board"], json::parse(R"(["Kc", "5d", null, null, null])"));
    ExpectLiveFigures(loaded);

    // The same path is read and then overwritten: the 3000 stored deals and the 2000 new ones must
    // both be in the file, 5000 in all. A deal is either a win or a loss for player 1, so the two
    // counts add up to the same number.
    ASSERT_EQ(RunBatch({"--load", Path("PROG.PKR"), "--deals", "2000", "--seed", "1", "--save",
                        Path("PROG.PKR"), "--quiet"})
                  .Exit,
              ExitOk);
    varnix::test::ResetEngine();
    ASSERT_TRUE(ReadResultsFile(DosRoot() + "\\PROG.PKR"));
    EXPECT_EQ(DealsDone, 5000);
    EXPECT_EQ(Wins[1] + Losses[1], 5000);
    EXPECT_EQ(varnix::test::TextOf(SetupHands[1]), "Ah+ Ad+ 9c+ -- -- ");
}

TEST_F(BatchFiles, ALoadedFileKeepsItsSlotPositions) {
    ProgramSession(2, 10);
    // One place for all slots is something the trials screen never has, so finding it again proves
    // that the loaded positions were kept and not replaced by the standard ones. The second file
    // name keeps the original from passing for the new one.
    for (auto& slot : CardSlots) slot.X = 40, slot.Y = 12;
    ASSERT_TRUE(WriteResultsFile(DosRoot() + "\\ODD.PKR"));
    ASSERT_EQ(
        RunBatch({"--load", Path("ODD.PKR"), "--deals", "10", "--save", Path("odd2.pkr")}).Exit,
        ExitOk);
    varnix::test::ResetEngine();
    ASSERT_TRUE(ReadResultsFile(DosRoot() + "\\ODD2.PKR"));
    for (const CardSlot& slot : CardSlots) EXPECT_EQ(slot.X * 100 + slot.Y, 4012);
}

TEST_F(BatchFiles, CommandLineCardsReplaceOnlyTheSetupTheyName) {
    ProgramSession(4, 100);
    ASSERT_TRUE(WriteResultsFile(DosRoot() + "\\SET.PKR"));
    // The file gives player 1 and the board; the command line changes only player 2 and the number
    // of players. The arrays start at 0, so seats[3] is player 4.
    const json table =
        Report(RunBatch({"--load", Path("SET.PKR"), "--players", "3", "--hole", "2=Qs Qh",
                         "--deals", "0", "--format", "json", "--report", "table"}))["setup"];
    EXPECT_EQ(table["seats"][0]["hole"], json::parse(R"(["Ah", "Ad", "9c"])"));
    EXPECT_EQ(table["seats"][1]["hole"], json::parse(R"(["Qs", "Qh", null])"));
    EXPECT_EQ(table["seats"][3]["active"], false) << "--players 3 takes player 4 away";
    EXPECT_EQ(table["board"], json::parse(R"(["Kc", "5d", null, null, null])"));

    // The file already gives Ad to player 1. The clash counts as a refused command line, not a
    // failed load, and the message names both sources of the card.
    const auto twice = RunBatch({"--load", Path("SET.PKR"), "--hole", "2=Ad"});
    EXPECT_EQ(twice.Exit, ExitRefused);
    EXPECT_EQ(twice.Err, "varnix-batch: card Ad is given twice: player 1 of " + Path("SET.PKR") +
                             " and --hole 2\n");
}

TEST_F(BatchFiles, EquityOfALoadedFileFollowsFromItsBalances) {
    ProgramSession(3, 4000);
    ASSERT_TRUE(WriteResultsFile(DosRoot() + "\\EQ.PKR"));
    const json report =
        Report(RunBatch({"--load", Path("EQ.PKR"), "--deals", "0", "--format", "json"}));
    EXPECT_EQ(report["run"]["equity_of_run_only"], false);
    double total = 0;
    for (const json& page : report["player_reports"]) {
        const int p = page["player"];
        const double deals = Wins[p] + Losses[p];
        EXPECT_EQ(page["equity_deals"], 4000);
        // Each player pays 1 into the pot every deal, so a balance plus the deals played is what
        // the player drew out, and with three players the pots held 3 * deals. After 4000 deals a
        // balance of 500 would be 4500 / 12000 = 37.5 %.
        EXPECT_NEAR(page["equity_percent"].get<double>(), (Balance[p] + deals) / 3 / deals * 100,
                    1e-9);
        total += page["equity_percent"].get<double>();
    }
    EXPECT_NEAR(total, 100, 1e-9) << "the players' shares make up every pot";

    // A fourth player joined part way: the file no longer tells the pot shares.
    PlayerActive[4] = true;
    // From here each pot holds 4 instead of 3, so one balance covers pots of two sizes and the
    // formula above has no single divisor. The batch must then count equity only from the 2000
    // deals it plays itself, not from the 5000 in the file.
    CountPlayers();
    for (int i = 0; i < 1000; ++i) ASSERT_TRUE(PlayDeal());
    ASSERT_TRUE(WriteResultsFile(DosRoot() + "\\MIXED.PKR"));
    const json mixed =
        Report(RunBatch({"--load", Path("MIXED.PKR"), "--deals", "2000", "--format", "json"}));
    EXPECT_EQ(mixed["run"]["equity_of_run_only"], true);
    EXPECT_EQ(mixed["player_reports"][0]["equity_deals"], 2000);
    const auto text = RunBatch({"--load", Path("MIXED.PKR"), "--deals", "100"});
    EXPECT_NE(text.Out.find("Equity covers the deals of this run only"), std::string::npos);
}

TEST_F(BatchFiles, AFileThatCannotBeLoadedEndsWithExitCodeOneAndWritesNothing) {
    MakeFile("short.pkr", "too short");
    ResultsState bad{};
    bad.PlayerActive[1] = true;
    bad.CardSlots[1].Card = {14, SuitSpades, 0, 0};
    const ResultsRecord record = EncodeResultsRecord(bad);
    MakeFile("bad.pkr", std::string(record.begin(), record.end()));
    MakeDir("dir.pkr");
    for (const auto& [name, reason] : std::vector<std::pair<std::string, std::string>>{
             {"missing.pkr", "file not found"},
             {"short.pkr", "shorter than a results file"},
             {"bad.pkr", "not a results file that Varnix can load"},
             {"dir.pkr", "a directory, not a file"}}) {
        const auto result = RunBatch({"--load", Path(name), "--save", Path("out.pkr")});
        EXPECT_EQ(result.Exit, ExitFailed) << name;
        EXPECT_EQ(result.Err, "varnix-batch: cannot load '" + Path(name) + "': " + reason + "\n");
        EXPECT_FALSE(Exists("out.pkr"));
    }
}

TEST_F(BatchFiles, DealsPastTheLimitAreRefusedAndTheFileStaysAsItWas) {
    ProgramSession(2, 10);
    // The count is raised by hand because playing that many deals would take too long. DealsLimit
    // is 2000000000, so 1999999000 + 1001 goes one past it and 1999999000 + 1000 lands on it.
    DealsDone = DealsLimit - 1000;
    ASSERT_TRUE(WriteResultsFile(DosRoot() + "\\FULL.PKR"));
    const std::string before = ReadFile("FULL.PKR");

    const auto refused =
        RunBatch({"--load", Path("FULL.PKR"), "--deals", "1001", "--save", Path("FULL.PKR")});
    EXPECT_EQ(refused.Exit, ExitRefused);
    EXPECT_EQ(refused.Err, "varnix-batch: --deals 1001: with the 1999999000 deals of " +
                               Path("FULL.PKR") + " that is past 2000000000 deals\n");
    EXPECT_EQ(ReadFile("FULL.PKR"), before);

    ASSERT_EQ(
        RunBatch({"--load", Path("FULL.PKR"), "--deals", "1000", "--save", Path("FULL.PKR")}).Exit,
        ExitOk);
    ASSERT_TRUE(ReadResultsFile(DosRoot() + "\\FULL.PKR"));
    EXPECT_EQ(DealsDone, DealsLimit) << "up to the limit exactly";
}

TEST_F(BatchFiles, AStopSignalEndsTheRunAtTheBlocksEndAndWhatWasPlayedIsSavedAndReported) {
    // The whole program run after the signal came.
    auto stoppedBy = [](int signal, const std::vector<std::string>& args) {
        // The handlers must be in place before raise, since the default action of these signals
        // ends the test process. raise returns only after the handler has run, so the batch starts
        // with the stop already requested.
        platform::CatchInterrupts();
        EXPECT_EQ(std::raise(signal), 0);
        const auto result = RunBatch(args);
        // The request outlives the run, and without clearing it the next run would stop after its
        // first block too; the default handlers are put back for the tests that follow.
        platform::InterruptRequested = false;
        platform::InterruptSignal = 0;
        for (int caught : {SIGINT, SIGTERM, SIGHUP}) std::signal(caught, SIG_DFL);
        return result;
    };
    struct Case {
        int Signal;
        int Exit;
        const char* Line;
    };
    for (const Case c :
         {Case{SIGINT, 130, "Stopped by Ctrl+C"}, Case{SIGTERM, 143, "Stopped by SIGTERM"},
          Case{SIGHUP, 129, "Stopped by SIGHUP"}}) {
        SCOPED_TRACE(c.Line);
        // The exit codes follow the shell's custom of 128 plus the signal number: SIGINT is 2,
        // SIGTERM 15 and SIGHUP 1.
        EXPECT_EQ(ExitStoppedBy(c.Signal), c.Exit);
        const auto result =
            stoppedBy(c.Signal, {"--players", "3", "--deals", "1000000", "--seed", "2", "--save",
                                 Path("cut.pkr"), "--format", "json"});
        EXPECT_EQ(result.Exit, c.Exit);
        const json report = test::ParseReport(result.Out);
        // The stop takes effect only at the end of a block, so one whole block is played, saved
        // and reported although the signal came before the first deal.
        EXPECT_EQ(report["deals"], DefaultBlockDeals) << "one block";
        EXPECT_EQ(report["run"]["interrupted"], true);
        ASSERT_TRUE(ReadResultsFile(DosRoot() + "\\CUT.PKR"));
        EXPECT_EQ(DealsDone, DefaultBlockDeals);

        const auto text = stoppedBy(c.Signal, {"--deals", "1000000", "--report", "table"});
        EXPECT_EQ(text.Exit, c.Exit);
        EXPECT_NE(text.Out.find(std::string("\n") + c.Line + "\n"), std::string::npos) << text.Out;
    }
}

TEST_F(BatchFiles, AFailedSaveEndsWithExitCodeOneAfterTheReport) {
    const auto result = RunBatch({"--deals", "100", "--save", Path("no/such/dir/x.pkr")});
    EXPECT_EQ(result.Exit, ExitFailed);
    EXPECT_EQ(result.Err, "varnix-batch: cannot save '" + Path("no/such/dir/x.pkr") +
                              "': directory not found\n");
    EXPECT_NE(result.Out.find("Deals: 100"), std::string::npos);
}

TEST_F(BatchFiles, AFileNameThatIsNoUtf8IsWrittenWithItsBadBytesReplaced) {
    const std::string name = Path("caf\xE9.pkr");
    ASSERT_EQ(RunBatch({"--players", "2", "--deals", "10", "--save", name}).Exit, ExitOk);
    const auto loaded = RunBatch({"--load", name, "--deals", "0", "--format", "json"});
    EXPECT_EQ(Report(loaded)["run"]["loaded_file"], Path("caf\uFFFD.pkr"));
    const auto text = RunBatch({"--load", name, "--deals", "0"});
    EXPECT_EQ(text.Exit, ExitOk);
    EXPECT_NE(text.Out.find("\nContinued from " + Path("caf\\xe9.pkr") + "\n"), std::string::npos)
        << "a byte that is no UTF-8 is shown by its code: a terminal of 8-bit characters would "
           "take some of them for controls";
}

TEST_F(BatchFiles, AFileWithCountsThatPlayCouldNotHaveMadeIsRefused) {
    ProgramSession(2, 100);
    Wins[1] = 0x7FFFFFFF; // one more win would wrap
    ASSERT_TRUE(WriteResultsFile(DosRoot() + "\\WRAP.PKR"));
    const auto result =
        RunBatch({"--load", Path("WRAP.PKR"), "--deals", "10", "--save", Path("WRAP.PKR")});
    EXPECT_EQ(result.Exit, ExitFailed);
    EXPECT_EQ(result.Err, "varnix-batch: cannot load '" + Path("WRAP.PKR") +
                              "': not a results file that Varnix can load\n");
    EXPECT_EQ(result.Out, "");
}

TEST_F(BatchFiles, SavingOverANamedPipeOrADeviceWritesIntoItAndNeverReplacesIt) {
    auto kind = [this](const std::string& name) {
        struct stat info;
        return stat(Path(name).c_str(), &info) == 0 ? info.st_mode & S_IFMT : 0;
    };
    ASSERT_EQ(mkfifo(Path("pipe.pkr").c_str(), 0644), 0);
    const int reader = open(Path("pipe.pkr").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    ASSERT_EQ(RunBatch({"--deals", "10", "--save", Path("pipe.pkr")}).Exit, ExitOk);
    std::string got(ResultsRecordSize + 1, '\0');
    EXPECT_EQ(read(reader, got.data(), got.size()), static_cast<ssize_t>(ResultsRecordSize));
    close(reader);
    MakeFile("copy.pkr", got.substr(0, ResultsRecordSize));
    EXPECT_EQ(
        Report(RunBatch({"--load", Path("copy.pkr"), "--deals", "0", "--format", "json"}))["deals"],
        10)
        << "the reader got the record";
    EXPECT_EQ(kind("pipe.pkr"), S_IFIFO);

    if (!MakeDevice("full.pkr", "/dev/full")) GTEST_SKIP() << "no device nodes here";
    const auto full = RunBatch({"--deals", "10", "--save", Path("full.pkr")});
    EXPECT_EQ(full.Exit, ExitFailed);
    EXPECT_EQ(full.Err,
              "varnix-batch: cannot save '" + Path("full.pkr") + "': disk full or write failed\n");
    EXPECT_NE(full.Out.find("Deals: 10"), std::string::npos) << "reported all the same";
    EXPECT_EQ(kind("full.pkr"), S_IFCHR);
    EXPECT_EQ(Names(), (std::vector<std::string>{"copy.pkr", "full.pkr", "pipe.pkr"}));
}

} // namespace
} // namespace varnix::batch

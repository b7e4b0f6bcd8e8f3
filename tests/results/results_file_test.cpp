#include "results/results_file.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "platform/dos_file.h"
#include "platform/dos_io.h"
#include "results/results_record.h"
#include "tests/support/results_state.h"
#include "tests/support/temp_tree.h"

namespace varnix {
namespace {

class ResultsFile : public testing::DosTree {
protected:
    void SetUp() override {
        DosTree::SetUp();
        SetLiveResultsState(testing::RichResultsState());
    }
    // The live state is the engine's own variables and outlasts the fixture, so it is emptied
    // here; otherwise the rich state would reach the next test.
    void TearDown() override {
        SetLiveResultsState(ResultsState{});
        DosTree::TearDown();
    }

    // A live state that differs from the rich one in every kind of field.
    static ResultsState OtherState() {
        ResultsState state{};
        state.PlayerActive[1] = state.PlayerActive[2] = true;
        for (auto& slot : state.CardSlots) slot = CardSlot{40, 12, Card{}};
        state.Balance[1] = 2.5;
        state.Balance[2] = -2.5;
        state.DealsDone = 7;
        state.ReservedCounts[3] = 99;
        return state;
    }
};

TEST_F(ResultsFile, WrittenFileReadsBackIntoTheLiveState) {
    ASSERT_TRUE(WriteResultsFile("omaha.pkr"));
    EXPECT_EQ(platform::TakeIoResult(), platform::IoOk) << "no code is left pending";
    std::string bytes = ReadFile("OMAHA.PKR");
    ASSERT_EQ(bytes.size(), 3924u);
    EXPECT_EQ(bytes, testing::RecordBytes(testing::RichResultsState()));

    SetLiveResultsState(OtherState());
    ASSERT_TRUE(ReadResultsFile(DosRoot() + "\\OMAHA.PKR"));
    EXPECT_EQ(LiveResultsState(), testing::RichResultsState());
    EXPECT_EQ(DealsDone, 123456789) << "the engine's own variables are replaced";
    EXPECT_EQ(Balance[1], -3.375);
}

TEST_F(ResultsFile, ReservedCountersAndBalancesOfALoadedFileAreWrittenBackUnchanged) {
    ResultsRecord record = EncodeResultsRecord(testing::RichResultsState());
    for (std::size_t i = 592; i < 632; ++i) record[i] = static_cast<std::uint8_t>(i * 7);
    // Players 3 and 8 (balances -1.875 and 1.875) get balances of odd bits that sum to 0 too.
    const std::uint8_t oddBalance[6] = {0x7B, 0x01, 0x02, 0x03, 0x04, 0xA5};
    std::copy(std::begin(oddBalance), std::end(oddBalance), record.begin() + 312);
    std::copy(std::begin(oddBalance), std::end(oddBalance), record.begin() + 342);
    record[347] ^= 0x80;
    MakeFile("LOADED.PKR", std::string(record.begin(), record.end()));
    ASSERT_TRUE(ReadResultsFile("LOADED.PKR"));
    ASSERT_TRUE(WriteResultsFile("SAVED.PKR"));
    EXPECT_EQ(ReadFile("SAVED.PKR"), ReadFile("LOADED.PKR"));
}

TEST_F(ResultsFile, ShortFilesAndRefusedRecordsLeaveTheLiveStateUntouched) {
    std::string good = testing::RecordBytes(OtherState());
    std::string badCard = good;
    // Byte 12 is the rank of slot 1, and 13, the ace, is the highest rank.
    badCard[12] = 14;
    std::string playerOneOut = good;
    playerOneOut[0] = 0;
    MakeFile("SHORT.PKR", good.substr(0, 3923));
    MakeFile("EMPTY.PKR", "");
    MakeFile("BADCARD.PKR", badCard);
    MakeFile("NOPLAYER.PKR", playerOneOut);
    MakeDir("DIR.PKR");
    for (const char* name :
         {"SHORT.PKR", "EMPTY.PKR", "BADCARD.PKR", "NOPLAYER.PKR", "DIR.PKR", "NONE.PKR"}) {
        EXPECT_FALSE(ReadResultsFile(name)) << name;
        EXPECT_EQ(platform::TakeIoResult(), platform::IoOk) << name;
        ASSERT_EQ(LiveResultsState(), testing::RichResultsState()) << name;
    }
    // This comes last because the load succeeds and replaces the live state; the 100 bytes after
    // the record are ignored.
    MakeFile("LONG.PKR", good + std::string(100, '\xEE'));
    ASSERT_TRUE(ReadResultsFile("LONG.PKR"));
    EXPECT_EQ(LiveResultsState(), OtherState());
}

TEST_F(ResultsFile, FileExistsWhenItCanBeOpenedForReading) {
    MakeFile("THERE.PKR", "x");
    MakeFile("LOCKED.PKR", "x");
    chmod((Root + "/THERE.PKR").c_str(), 0444);
    chmod((Root + "/LOCKED.PKR").c_str(), 0000);
    MakeDir("DIR.PKR");
    EXPECT_TRUE(FileExists("there.pkr"));
    EXPECT_FALSE(FileExists("NONE.PKR"));
    EXPECT_FALSE(FileExists("NOSUCH\\THERE.PKR"));
    EXPECT_FALSE(FileExists("DIR.PKR"));
    EXPECT_FALSE(FileExists("A:THERE.PKR"));
    EXPECT_EQ(platform::TakeIoResult(), platform::IoOk);
    // Root gets past permission bits, hence the run without privileges. Both answers share one
    // number: 2 + 0 = 2, while 3 would mean that the locked file was found too.
    EXPECT_EQ(
        RunUnprivileged([] { return FileExists("THERE.PKR") * 2 + FileExists("LOCKED.PKR"); }), 2)
        << "a read-only file exists; one that cannot be read does not";
}

TEST_F(ResultsFile, FailedWritesLeaveTheOldFileIntact) {
    std::string old = testing::RecordBytes(OtherState());
    MakeFile("OMAHA.PKR", old);
    for (auto step : {platform::ReplaceStep::Open, platform::ReplaceStep::Write,
                      platform::ReplaceStep::Flush, platform::ReplaceStep::Rename}) {
        platform::FailNextReplaceAt = step;
        EXPECT_FALSE(WriteResultsFile("OMAHA.PKR"));
        EXPECT_EQ(platform::TakeIoResult(), platform::IoOk);
        EXPECT_EQ(ReadFile("OMAHA.PKR"), old);
        // No temporary file may stay behind beside the old one.
        EXPECT_EQ(Names(), std::vector<std::string>{"OMAHA.PKR"});
    }

    EXPECT_FALSE(WriteResultsFile("NOSUCH\\OMAHA.PKR"));
    EXPECT_FALSE(Exists("NOSUCH"));

    MakeDir("locked");
    MakeFile("locked/OMAHA.PKR", old);
    // The file may be written but its directory may not, so replacing it has to fail, and the save
    // may not fall back to overwriting it in place.
    chmod((Root + "/locked/OMAHA.PKR").c_str(), 0666);
    chmod((Root + "/locked").c_str(), 0555);
    EXPECT_EQ(RunUnprivileged([] { return WriteResultsFile("LOCKED\\OMAHA.PKR") ? 1 : 0; }), 0);
    EXPECT_EQ(ReadFile("locked/OMAHA.PKR"), old);
    EXPECT_EQ(Names("locked"), std::vector<std::string>{"OMAHA.PKR"});

    // With no obstacle left, the same call does replace the old contents.
    ASSERT_TRUE(WriteResultsFile("OMAHA.PKR"));
    EXPECT_EQ(ReadFile("OMAHA.PKR"), testing::RecordBytes(testing::RichResultsState()));
}

} // namespace
} // namespace varnix

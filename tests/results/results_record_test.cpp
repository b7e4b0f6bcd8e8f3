#include "results/results_record.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/results_state.h"

namespace varnix {
namespace {

// The low byte comes first. The top byte is made unsigned before its shift, because as an int a
// value of 0x80 or more would be shifted into the sign bit. The bytes FE FF FF FF give -2.
std::int32_t Int32At(const ResultsRecord& record, std::size_t at) {
    return static_cast<std::int32_t>(record[at] | record[at + 1] << 8 | record[at + 2] << 16 |
                                     static_cast<std::uint32_t>(record[at + 3]) << 24);
}

TEST(ResultsRecord, FieldsLieAtTheirOffsets) {
    ResultsState state = testing::RichResultsState();
    state.Balance[2] = -1.0;
    state.Wins[1] = -2; // stored as it stands
    ResultsRecord record = EncodeResultsRecord(state);
    ASSERT_EQ(record.size(), 3924u);

    EXPECT_EQ(std::vector<int>(record.begin(), record.begin() + 10),
              (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 0, 0, 0}));
    // Slot 1: X, Y, then the ace of spades placed by the user.
    EXPECT_EQ(std::vector<int>(record.begin() + 10, record.begin() + 16),
              (std::vector<int>{2, 2, 13, 6, 0, 255}));
    // Slot 34, community card 4: X 68, Y 10, the two of clubs with its board mark.
    EXPECT_EQ(std::vector<int>(record.begin() + 208, record.begin() + 214),
              (std::vector<int>{68, 10, 1, 5, 255, 255}));
    EXPECT_EQ(Int32At(record, 220), -2);
    EXPECT_EQ(Int32At(record, 256), 27054135);
    EXPECT_EQ(Int32At(record, 260), 2001);
    EXPECT_EQ(Int32At(record, 296), 2010);
    EXPECT_EQ(std::vector<int>(record.begin() + 306, record.begin() + 312),
              (std::vector<int>{0x81, 0, 0, 0, 0, 0x80}));
    EXPECT_EQ(Int32At(record, 360), 123456789);
    EXPECT_EQ(std::vector<int>(record.begin() + 360, record.begin() + 364),
              (std::vector<int>{0x15, 0xCD, 0x5B, 0x07}))
        << "little-endian";
    EXPECT_EQ(Int32At(record, 364), 2000000000);
    EXPECT_EQ(Int32At(record, 368), 200000000);
    // Hole card 1 of player 1 at 372, hole card 2 of player 3 at 372 + 40 + 4.
    EXPECT_EQ(std::vector<int>(record.begin() + 372, record.begin() + 376),
              (std::vector<int>{13, 6, 0, 255}));
    EXPECT_EQ(std::vector<int>(record.begin() + 416, record.begin() + 420),
              (std::vector<int>{9, 3, 0, 255}));
    EXPECT_EQ(std::vector<int>(record.begin() + 584, record.begin() + 588),
              (std::vector<int>{1, 5, 255, 255}));
    EXPECT_EQ(Int32At(record, 592), 3001);
    EXPECT_EQ(Int32At(record, 628), 3010);
    EXPECT_EQ(Int32At(record, 632), 306003);                // category 1, player 1
    EXPECT_EQ(Int32At(record, 632 + 40 * 8 + 36), 3006027); // category 9, player 10
    EXPECT_EQ(Int32At(record, 992), 606003);
    EXPECT_EQ(Int32At(record, 992 + 40 * 2 + 4), 1206009);
    EXPECT_EQ(Int32At(record, 1352), 101001); // player 1, pair 1, category 1
    EXPECT_EQ(Int32At(record, 1352 + 108 * 9 + 36 * 2 + 32), 1003009); // 10, 3, 9
    EXPECT_EQ(Int32At(record, 2432 + 108 + 36 + 8), 402003);           // 2, 2, 3
    EXPECT_EQ(Int32At(record, 3508), 2003009);
    for (std::size_t i = 3512; i < 3924; ++i) ASSERT_EQ(record[i], 0) << i;
}

TEST(ResultsRecord, DecodingGivesBackWhatWasEncoded) {
    ResultsState state = testing::RichResultsState();
    auto decoded = DecodeResultsRecord(EncodeResultsRecord(state));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, state);
}

TEST(ResultsRecord, OnlyTheFirstRecordOfLongerBytesCountsAndShorterBytesAreRefused) {
    ResultsState state = testing::RichResultsState();
    ResultsRecord record = EncodeResultsRecord(state);
    std::vector<std::uint8_t> bytes(record.begin(), record.end());
    bytes.resize(5000, 0xEE);
    auto decoded = DecodeResultsRecord(bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, state);
    bytes.resize(3923);
    EXPECT_FALSE(DecodeResultsRecord(bytes));
    EXPECT_FALSE(DecodeResultsRecord({}));
}

TEST(ResultsRecord, ReservedBytesAndOddFlagsLoadAsTheyStand) {
    ResultsRecord record = EncodeResultsRecord(testing::RichResultsState());
    for (std::size_t i = 3512; i < 3924; ++i) record[i] = 0x5A;
    record[1] = 7;           // player 2's flag: any non-zero byte takes part
    record[6] = 0;           // player 7 out, the last one
    record[10] = 80;         // slot 1 at the last column
    record[11] = 25;         // and the last row
    record[12 + 6 * 5] = 13; // slot 6 shows the ace of spades that player 1 holds:
    record[13 + 6 * 5] = 6;  // the slots are only a copy of the setup
    record[384] = 4;         // card 4 of player 1, the five of diamonds, need not be
    record[385] = 4;         // empty...
    record[386] = 42;        // ...and marks are stored as held in memory
    auto decoded = DecodeResultsRecord(record);
    ASSERT_TRUE(decoded);
    EXPECT_TRUE(decoded->PlayerActive[2]);
    EXPECT_FALSE(decoded->PlayerActive[7]);
    EXPECT_EQ(decoded->SetupHands[1][4], (Card{4, SuitDiamonds, 42, 0}));
    EXPECT_EQ(EncodeResultsRecord(*decoded)[3600], 0) << "reserved bytes are written as zero";
}

TEST(ResultsRecord, RecordsThisProgramCouldNeverHaveWrittenAreRefused) {
    const ResultsRecord good = EncodeResultsRecord(testing::RichResultsState());
    ASSERT_TRUE(DecodeResultsRecord(good));
    struct Fault {
        const char* what;
        std::size_t at;
        std::uint8_t value;
        std::size_t at2 = 0;
        std::uint8_t value2 = 0;
    } faults[] = {
        {"player 1 out", 0, 0},
        {"player 5 out while 6 and 7 take part", 4, 0},
        {"player 9 taking part after 8, who does not", 8, 1},
        {"rank above the ace in a slot", 12, 14},
        {"suit 2 in a slot", 13, 2},
        {"suit 7 in a slot", 13, 7},
        {"rank without suit", 12 + 6, 5},
        {"suit without rank", 13 + 6, 4},
        {"rank above the ace in a hole card", 372, 200},
        {"suit 1 in a hole card", 373, 1},
        {"half a card in place 5 of a hand", 372 + 16, 3},
        {"rank above the ace on the board", 572, 14},
        {"half a card on the board", 573 + 4, 3},
        {"the ace of spades fixed for player 2 too", 392, 13, 393, 6},
        {"the ace of spades on the board too", 572, 13, 573, 6},
        {"the two of clubs fixed for player 10 too", 372 + 180 + 8, 1, 372 + 180 + 9, 5},
        {"slot column 0", 10, 0},
        {"slot column 81", 10 + 6 * 34, 81},
        {"slot row 0", 11, 0},
        {"slot row 26", 11 + 6 * 20, 26},
    };
    for (const auto& fault : faults) {
        ResultsRecord record = good;
        record[fault.at] = fault.value;
        if (fault.at2 != 0) record[fault.at2] = fault.value2;
        EXPECT_FALSE(DecodeResultsRecord(record)) << fault.what;
    }
}

// The players and the slots of the state, with no deals and no counts.
void WithoutDeals(ResultsState& s) {
    const ResultsState setup = s;
    s = ResultsState{};
    s.PlayerActive = setup.PlayerActive;
    s.CardSlots = setup.CardSlots;
}

// Player p made every one of the state's deals with category h and pair q, and won `won` of
// them; his other counts are 0.
void EveryDealMadeWith(ResultsState& s, int p, int h, int q, std::int32_t won) {
    for (int c = 1; c <= CategoryCount; ++c) {
        s.WinningHands[c][p] = s.ResultantHands[c][p] = 0;
        for (int pair = 1; pair <= ComboCount; ++pair) {
            s.ComboWinning[p][pair][c] = s.ComboResultant[p][pair][c] = 0;
        }
    }
    s.ResultantHands[h][p] = s.ComboResultant[p][q][h] = s.DealsDone;
    s.WinningHands[h][p] = s.ComboWinning[p][q][h] = s.Wins[p] = won;
    s.Losses[p] = s.DealsDone - won;
}

// Player p's wins taken away, his hands left.
void WithoutWins(ResultsState& s, int p) {
    for (int h = 1; h <= CategoryCount; ++h) {
        s.WinningHands[h][p] = 0;
        for (int q = 1; q <= ComboCount; ++q) s.ComboWinning[p][q][h] = 0;
    }
}

TEST(ResultsRecord, CountsThatPlayCouldNotHaveMadeAreRefused) {
    using Change = void (*)(ResultsState&);
    struct Case {
        const char* what;
        Change change;
    };
    const Case refused[] = {
        {"deals done negative", [](ResultsState& s) { s.DealsDone = -1; }},
        {"deals done past the limit", [](ResultsState& s) { s.DealsDone = DealsLimit + 1; }},
        {"a maximum past the limit", [](ResultsState& s) { s.DealsMax = DealsLimit + 1; }},
        {"a target past the limit", [](ResultsState& s) { s.DealsTarget = 0x7FFFFFFF; }},
        {"wins above the deals", [](ResultsState& s) { s.Wins[10] = s.DealsDone + 1; }},
        {"losses negative", [](ResultsState& s) { s.Losses[3] = -5; }},
        {"winning hands above the deals",
         [](ResultsState& s) { s.WinningHands[9][1] = 0x7FFFFFFF; }},
        {"resultant hands negative", [](ResultsState& s) { s.ResultantHands[1][8] = -1; }},
        {"pair wins above the deals",
         [](ResultsState& s) { s.ComboWinning[10][3][9] = s.DealsDone + 1; }},
        {"pair hands negative", [](ResultsState& s) { s.ComboResultant[2][1][4] = -2000000000; }},
        {"a negative target", [](ResultsState& s) { s.DealsTarget = -7; }},
        {"a negative maximum", [](ResultsState& s) { s.DealsMax = -1; }},
        {"a balance of 1.7e38",
         [](ResultsState& s) { s.Balance[1] = 1.7e38, s.Balance[2] = -1.7e38; }},
        {"a balance below minus the deals",
         [](ResultsState& s) {
             s.Balance[1] = -s.DealsDone - 1.0;
             s.Balance[2] = s.DealsDone + 1.0;
         }},
        {"a balance without deals",
         [](ResultsState& s) {
             WithoutDeals(s);
             s.Balance[1] = 0.5;
             s.Balance[2] = -0.5;
         }},
        {"balances that do not sum to 0", [](ResultsState& s) { s.Balance[1] += 0.5; }},
        // The rules that a player's counts keep, however players came and went.
        {"a pair's hands that do not add up to the player's",
         [](ResultsState& s) { s.ComboResultant[2][1][4] += 1; }},
        {"a pair's wins that do not add up to the player's",
         [](ResultsState& s) { s.ComboWinning[9][3][1] -= 1; }},
        {"winning hands that do not add up to the wins", [](ResultsState& s) { s.Wins[3] += 1; }},
        {"a pair that won more deals than it made",
         [](ResultsState& s) {
             EveryDealMadeWith(s, 1, 5, 2, 100);
             s.ComboWinning[1][1][5] = s.ComboResultant[1][1][5] + 1;
             s.ComboWinning[1][2][5] -= 1;
         }},
        {"more hands made than deals", [](ResultsState& s) { s.DealsDone = 30000000; }},
        {"more wins and losses than hands made", [](ResultsState& s) { s.Losses[1] = 3000000; }},
    };
    for (const Case& c : refused) {
        ResultsState state = testing::RichResultsState();
        c.change(state);
        EXPECT_FALSE(DecodeResultsRecord(EncodeResultsRecord(state))) << c.what;
    }

    // Anything play can reach still loads, and what nothing counts is not checked.
    const Case loaded[] = {
        {"every count at the deals done",
         [](ResultsState& s) {
             EveryDealMadeWith(s, 1, 1, 1, s.DealsDone);
             EveryDealMadeWith(s, 10, 9, 3, 0);
         }},
        {"a player who made hands in some deals alone, winning and losing none",
         [](ResultsState& s) { s.Wins[4] = s.Losses[4] = 0, WithoutWins(s, 4); }},
        {"the limit of deals done",
         [](ResultsState& s) { s.DealsDone = s.DealsTarget = DealsLimit; }},
        {"no deals and no counts", WithoutDeals},
        {"a target below the deals done, a maximum of 0",
         [](ResultsState& s) { s.DealsTarget = 7, s.DealsMax = 0; }},
        {"player 1 won every deal alone at ten players, the others lost them",
         [](ResultsState& s) {
             s.Balance[1] = 9.0 * s.DealsDone;
             for (int p = 2; p <= PlayerMax; ++p) s.Balance[p] = -s.DealsDone;
         }},
        {"balances that sum to 0 within the drift of long runs",
         [](ResultsState& s) { s.Balance[1] += 1e-7 * 18.75; }},
        {"reserved counts of any value",
         [](ResultsState& s) { s.ReservedCounts[1] = -1, s.ReservedCounts[2] = 0x7FFFFFFF; }},
    };
    for (const Case& c : loaded) {
        ResultsState state = testing::RichResultsState();
        c.change(state);
        EXPECT_TRUE(DecodeResultsRecord(EncodeResultsRecord(state))) << c.what;
    }
}

} // namespace
} // namespace varnix

/*
 * Checks the opening screen by driving it with queued keys and then reading characters and
 * attributes back from the emulated screen. Tests of the whole notice queue one key before calling
 * ShowOpeningNotice, while two others call DrawCard directly to examine a single card. The
 * expected card faces are built here from DeckCards after the call, so the checks hold for
 * whatever order the shuffle produced. The helpers share one geometry: a card is 8 cells wide and
 * 6 rows high.
 */
#include "shell/opening_notice.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "console/colours.h"
#include "engine/cards.h"
#include "engine/deck.h"
#include "platform/screen.h"
#include "shell/title_text.h"
#include "tests/shell/shell_test.h"

namespace varnix {
namespace {

// Indexed by Card.Rank, which starts at 1 for the two and reaches 13 for the ace; the empty string
// fills index 0.
const char* const Ranks[] = {"", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};

// Code page 437 line and shade characters, compared as raw bytes.
constexpr char Side = '\xB3';
const std::string Top = "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xBF";
const std::string Bottom = "\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xD9";
const std::string Back = "\xB3\xB0\xB0\xB0\xB0\xB0\xB0\xB3";

// The first interior row of a face-up card: rank, suit glyph, blanks to six cells.
std::string FaceText(const Card& card) {
    // A ten takes two cells, so its suit glyph lands in the third cell with three blanks after it;
    // other ranks leave four.
    std::string face = Ranks[card.Rank];
    face += static_cast<char>(card.Suit);
    face.resize(6, ' ');
    return face;
}

class OpeningNoticeTest : public testing::ShellConsole {
protected:
    // The top-left corner of card i (1..49) on the table.
    static std::pair<int, int> CardCorner(int i) {
        // Card 15 gives (12, 7) and card 49 gives (60, 15). Rows lie 2 apart but cards are 6 high,
        // so each later row leaves just the top two rows of the cards above it visible.
        return {12 + 8 * ((i - 1) % 7), 3 + 2 * ((i - 1) / 7)};
    }

    // Checks the interior row of a face-up card at (x, y) against the card and the scheme.
    void ExpectFaceRow(int x, int y, const Card& card, std::uint8_t red) const {
        EXPECT_EQ(TextAt(x, y, 8), Side + FaceText(card) + Side);
        EXPECT_EQ(AttrAt(x, y), AttrPlain);
        const int rankWidth = card.Rank == RankTen ? 2 : 1;
        for (int k = 1; k <= 6; ++k) {
            // The suit glyph follows the rank, in cell 3 for a ten and cell 2 otherwise; it alone
            // may be red.
            const bool suit = k == rankWidth + 1;
            const bool isRed = card.Suit == SuitHearts || card.Suit == SuitDiamonds;
            EXPECT_EQ(AttrAt(x + k, y), suit && isRed ? red : AttrReverse) << "cell " << k;
        }
        EXPECT_EQ(AttrAt(x + 7, y), AttrPlain);
    }

    void ExpectBlankFaceRow(int x, int y) const {
        EXPECT_EQ(TextAt(x, y, 8), Side + std::string(6, ' ') + Side);
        EXPECT_EQ(AttrAt(x, y), AttrPlain);
        for (int k = 1; k <= 6; ++k) EXPECT_EQ(AttrAt(x + k, y), AttrReverse);
        EXPECT_EQ(AttrAt(x + 7, y), AttrPlain);
    }
};

TEST_F(OpeningNoticeTest, DealsTheFirst49CardsOfTheShuffledDeck) {
    PushChar(' ');
    ShowOpeningNotice();

    std::set<std::pair<int, int>> cards;
    // The set drops duplicates, so a card dealt twice would leave fewer than 52 pairs.
    for (int i = 1; i <= DeckCount; ++i) cards.insert({DeckCards[i].Rank, DeckCards[i].Suit});
    EXPECT_EQ(cards.size(), 52u) << "the deck is not a fresh deck";

    for (int i = 1; i <= 49; ++i) {
        SCOPED_TRACE(::testing::Message() << "card " << i);
        const auto [x, y] = CardCorner(i);
        // The last card row starts at row 15, where the notice box covers everything from column
        // 28 on. Cards 43 and 44, at columns 12 and 20, end at column 27 and stay visible.
        if (i <= 42 || x < 28) {
            EXPECT_EQ(TextAt(x, y, 8), Top);
        }
        // Card rows three to six lie face up; the first two and the last show their backs.
        if (i >= 15 && i <= 42) {
            ExpectFaceRow(x, y + 1, DeckCards[i], 0x74);
        } else if (x < 28) {
            EXPECT_EQ(TextAt(x, y + 1, 8), Back);
        }
    }
    // The last row shows whole where the notice box leaves it: cards 43 and 44.
    for (int x : {12, 20}) {
        for (int y = 16; y <= 19; ++y) EXPECT_EQ(TextAt(x, y, 8), Back);
        EXPECT_EQ(TextAt(x, 20, 8), Bottom);
        EXPECT_EQ(AttrAt(x, 20), 0x07);
    }
    // The table is green around the cards.
    for (auto [x, y] : {std::pair{1, 1}, {11, 3}, {68, 3}, {80, 14}, {11, 20}, {1, 25}})
        EXPECT_EQ(AttrAt(x, y), 0x20) << x << "," << y;
    EXPECT_EQ(Beeps(), 1);
}

TEST_F(OpeningNoticeTest, NoticeBoxAndPrompt) {
    PushChar('x');
    ShowOpeningNotice();

    ExpectBoxAt(15, 28, 23, 77);
    EXPECT_EQ(AttrAt(28, 15), 0x07);
    EXPECT_EQ(AttrAt(77, 19), 0x07);
    for (int i = 1; i <= 7; ++i) {
        EXPECT_EQ(TextAt(29, 15 + i, 48), NoticeLines[i]);
        for (int x = 29; x <= 76; ++x) {
            // Row 20, columns 29 to 39, holds the 11 cells of the heading; 0xF0 is 0x70 with the
            // blink bit set.
            const bool blinking = i == 5 && x <= 39;
            EXPECT_EQ(AttrAt(x, 15 + i), blinking ? 0xF0 : 0x70) << x << "," << 15 + i;
        }
    }
    EXPECT_EQ(TextAt(29, 20, 11), "    Notice:");

    // While the key was awaited the prompt stood at column 32 of row 24, on the table.
    std::string shown;
    // Terminal.Shown still holds the frame presented before the key was read, whereas TextAt sees
    // the screen after the prompt was erased.
    for (int x = 32; x < 32 + 25; ++x) shown += static_cast<char>(Terminal.Shown[24][x].Char);
    EXPECT_EQ(shown, " Press a key to continue.");
    EXPECT_EQ(Terminal.Shown[24][33].Attr, 0x20);
    EXPECT_FALSE(platform::CursorVisible());
    // Afterwards it is gone to the end of the row, and the colours are the bright ones.
    EXPECT_EQ(TextAt(32, 24, 49), std::string(49, ' '));
    EXPECT_EQ(AttrAt(70, 24), 0x20);
    EXPECT_EQ(CurrentAttr, 0x0F);
    EXPECT_EQ(KeysLeft(), 0u);
}

TEST_F(OpeningNoticeTest, FaceUpCardsShowRankSuitAndBlanks) {
    const std::vector<Card> cards = {
        {RankTen, SuitHearts, 0, 0}, {RankJack, SuitSpades, 0, 0}, {RankAce, SuitDiamonds, 0, 0},
        {1, SuitClubs, 0, 0},        {RankTen, SuitClubs, 0, 0},
    };
    for (const Card& card : cards) {
        SCOPED_TRACE(FaceText(card));
        // DrawCard takes the row before the column, the reverse of TextAt and AttrAt.
        DrawCard(4, 30, Ranks[card.Rank], std::string(1, static_cast<char>(card.Suit)), true);
        EXPECT_EQ(TextAt(30, 4, 8), Top);
        ExpectFaceRow(30, 5, card, 0x74);
        for (int y = 6; y <= 8; ++y) ExpectBlankFaceRow(30, y);
        EXPECT_EQ(TextAt(30, 9, 8), Bottom);
    }
    // The ten of clubs, last in the list, is still on the screen; this literal checks the layout
    // without relying on FaceText.
    EXPECT_EQ(TextAt(30, 5, 8), Side + std::string("10\x05   ") + Side);
    EXPECT_FALSE(platform::CursorVisible());
}

TEST_F(OpeningNoticeTest, FaceDownCardShowsItsShadedBack) {
    DrawCard(1, 1, "K", "\x03", false);
    EXPECT_EQ(TextAt(1, 1, 8), Top);
    for (int y = 2; y <= 5; ++y) EXPECT_EQ(TextAt(1, y, 8), Back);
    EXPECT_EQ(TextAt(1, 6, 8), Bottom);
    for (int y = 1; y <= 6; ++y)
        for (int x = 1; x <= 8; ++x) EXPECT_EQ(AttrAt(x, y), 0x07);
}

TEST_F(OpeningNoticeTest, BrightOptionDrawsWhiteFramesAndBlackRedSuits) {
    StartWith({"-B"});
    PushChar(' ');
    ShowOpeningNotice();
    EXPECT_EQ(AttrAt(12, 3), 0x0F);  // frame
    EXPECT_EQ(AttrAt(13, 4), 0x0F);  // shaded back
    EXPECT_EQ(AttrAt(1, 1), 0x0F);   // the table is plain
    EXPECT_EQ(AttrAt(28, 15), 0x0F); // the notice box's frame
    for (int i = 15; i <= 42; ++i) {
        const auto [x, y] = CardCorner(i);
        // Passing 0x70 expects red suits to lose their colour under this option; the frame is
        // compared with AttrPlain as it stands now.
        ExpectFaceRow(x, y + 1, DeckCards[i], 0x70);
    }
}

} // namespace
} // namespace varnix

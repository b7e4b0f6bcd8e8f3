/*
 * Paints the start-up screen in layers, later ones over earlier ones, and then waits for a key.
 * The deck has to be built before DealTable, which reads its cards from DeckCards, and the notice
 * box is drawn last so that it lies over the cards. The drawing steps share CurrentAttr and leave
 * their own value in it, so each sets it again before it writes.
 */
#include "shell/opening_notice.h"

#include <string>

#include "console/boxes.h"
#include "console/colours.h"
#include "console/cursor.h"
#include "console/screen_output.h"
#include "console/wait_key.h"
#include "engine/card_text.h"
#include "engine/cards.h"
#include "engine/deck.h"
#include "shell/title_text.h"

namespace varnix {
namespace {

constexpr int CardWidth = 8;
constexpr int FaceWidth = CardWidth - 2;
constexpr std::string_view CardTop = "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xBF";
constexpr std::string_view CardBottom = "\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xD9";
constexpr std::string_view CardBack = "\xB3\xB0\xB0\xB0\xB0\xB0\xB0\xB3";
constexpr std::string_view CardSide = "\xB3";
constexpr std::string_view BlankFace = "      ";

constexpr int TableCards = 49;
constexpr int CardsPerRow = 7;
constexpr int TableTop = 3;
constexpr int TableLeft = 12;
constexpr int RowStep = 2;
// With seven cards to a row, 15 is the first card of the third row and 42 the last of the sixth,
// so the top two rows and the bottom row lie face down.
constexpr int FirstFaceUp = 15;
constexpr int LastFaceUp = 42;

constexpr int NoticeTop = 15;
constexpr int NoticeLeft = 28;
constexpr int NoticeBottom = 23;
constexpr int NoticeRight = 77;
constexpr int PromptCol = NoticeLeft + 4;
constexpr int PromptRow = NoticeBottom + 1;

bool IsRedSuit(std::string_view suitText) {
    return !suitText.empty() && (suitText[0] == static_cast<char>(SuitHearts) ||
                                 suitText[0] == static_cast<char>(SuitDiamonds));
}

// A row of the blank face: the sides in AttrPlain, six blanks in AttrReverse between them.
void WriteFaceRow(int column, int row) {
    CurrentAttr = AttrPlain;
    WriteAt(column, row, CardSide);
    CurrentAttr = AttrReverse;
    WriteText(BlankFace);
    CurrentAttr = AttrPlain;
    WriteText(CardSide);
}

void DealTable() {
    int row = TableTop;
    int column = TableLeft;
    // Cards are six rows high but start only two rows apart, so each row of cards covers the lower
    // four lines of the one above. The fan depends on drawing from the top down.
    for (int i = 1; i <= TableCards; ++i) {
        CardText(DeckCards[i].Rank, DeckCards[i].Suit);
        DrawCard(row, column, RankText, SuitText, i >= FirstFaceUp && i <= LastFaceUp);
        column += CardWidth;
        if (i % CardsPerRow == 0) {
            row += RowStep;
            column = TableLeft;
        }
    }
}

void DrawNoticeBox() {
    CurrentAttr = AttrPlain;
    DrawBox(NoticeTop, NoticeLeft, NoticeBottom, NoticeRight);
    CurrentAttr = AttrReverse;
    for (int i = 1; i <= NoticeLineCount; ++i)
        WriteAt(NoticeLeft + 1, NoticeTop + i, NoticeLines[i]);
    CurrentAttr = AttrReverse | BlinkBit;
    WriteAt(NoticeLeft + 1, NoticeTop + NoticeBlinkLine, NoticeWord);
}

} // namespace

void ShowOpeningNotice() {
    CurrentAttr = AttrBackdrop;
    ClearScreen();
    BuildDeck();
    DealTable();
    DrawNoticeBox();
    MoveCursor(PromptCol, PromptRow);
    // The place is kept before the prompt appears, so that after the key the line can be cleared
    // from the prompt's first cell.
    SaveCursorPos();
    CurrentAttr = AttrBackdrop;
    WaitKeyMessage();
    RestoreCursorPos();
    ClearToEndOfLine();
    UseBrightColours();
}

void DrawCard(int row, int column, std::string_view rankText, std::string_view suitText,
              bool faceUp) {
    SetCursorShape(CursorHidden);
    CurrentAttr = AttrPlain;
    WriteAt(column, row, CardTop);
    if (faceUp) {
        WriteAt(column, row + 1, CardSide);
        CurrentAttr = AttrReverse;
        WriteText(rankText);
        CurrentAttr = IsRedSuit(suitText) ? AttrAccent : AttrReverse;
        WriteText(suitText);
        CurrentAttr = AttrReverse;
        const int used = static_cast<int>(rankText.size() + suitText.size());
        // A two-character rank and a one-character suit use 3 of the 6 cells and get 3 blanks. The
        // test keeps a negative difference from turning into a huge unsigned length.
        if (used < FaceWidth)
            WriteText(BlankFace.substr(0, static_cast<std::size_t>(FaceWidth - used)));
        CurrentAttr = AttrPlain;
        WriteText(CardSide);
        for (int r = row + 2; r <= row + 4; ++r) WriteFaceRow(column, r);
    } else {
        for (int r = row + 1; r <= row + 4; ++r) WriteAt(column, r, CardBack);
    }
    CurrentAttr = AttrPlain;
    WriteAt(column, row + 5, CardBottom);
}

} // namespace varnix

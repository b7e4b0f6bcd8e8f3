// The setup of a deal as a value: the players at the table, their fixed hole cards or ranges,
// the fixed community cards, the dead cards and the deck that is left to deal. It is built once
// from a draft (varnix-batch's options, a merge's part reports, the trials screen's model) and
// checked once; everything that plays or lists deals reads it, and nothing else.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "analysis/outcome.h"
#include "engine/cards.h"
#include "engine/hand_ranking.h"
#include "engine/three_card_hands.h"

namespace varnix {

// A player's three hole positions: a fixed card, or a card of rank 0 for a position left open.
using HoleCards = std::array<Card, 3>;

// A player whose hole cards are drawn from a range of hands, as a whole.
struct RangeSeat {
    int Player;       // at the table
    std::string Text; // the range as given
    // The hands of the range that the setup leaves him (every card of each in the deck), in
    // increasing index. Never empty.
    std::vector<HandIndex> Hands;
};

struct DealSetup {
    int Players = 0; // at the table: players 1 .. Players, 1 to 10
    // Every seat's fixed hole cards, rank 0 for an open position; a range player's three are
    // open. Seats beyond Players hold cards only where a trials screen's model left them there:
    // they are out of the deck, as dead cards are. Cards are as given: those of a trials
    // screen's model keep the marks of its slots, which its deals show.
    OneBased<HoleCards, PlayerMax> Hole{};
    OneBased<Card, 5> Board{};     // the fixed community cards, rank 0 for an open one
    std::vector<Card> Dead;        // as given: cards that nobody holds and no board gets
    std::vector<RangeSeat> Ranges; // in player order
    // Seats beyond Players whose open positions are dealt all the same and never counted, in
    // increasing order: a trials screen's model that flags a player beyond an inactive one
    // deals him as its deals do (PlayDealOn). Empty for every other setup.
    std::vector<int> DealtBeyond;
    // The cards that can be dealt: all 52 but the fixed and dead ones, in card code order
    // (suit-major, CardCode).
    std::vector<Card> Deck;
    // The hand ranking that the N% items of the ranges were read by; null when none had one.
    std::shared_ptr<const HandRanking> Ranking;
};

// Player p's range seat, or null when his cards are dealt card by card.
const RangeSeat* RangeOf(const DealSetup& setup, int player);

// The cards that one deal draws: the open positions of the players at the table (a range
// player's three among them) and of the board.
int OpenPositions(const DealSetup& setup);

// The hands of the range whose three cards are all in the deck: those that neither a fixed nor a
// dead card rules out.
std::vector<HandIndex> DealableHands(const DealSetup& setup, const HandRange& range);

// Whether player p's hand changes from deal to deal: he has a range or an open hole position.
bool HandIsDealt(const DealSetup& setup, int player);

// The hands that player p can be dealt: his range's, or the hands that hold his fixed cards and
// otherwise cards of the deck.
std::vector<HandIndex> HandsOfPlayer(const DealSetup& setup, int player);

// ---- Building a setup ----

// A seat as given, each card with where it came from for the messages.
struct SeatDraft {
    HoleCards Cards{};  // rank 0 for an open position
    std::string Range;  // the text of a range (a hole hand that is no card list); "" for cards
    std::string Origin; // "hand 2", "--hole 3", "player 2 of run.pkr"; "" for an empty seat
};

struct SetupDraft {
    int Players = 0;
    OneBased<SeatDraft, PlayerMax> Seats{};
    OneBased<Card, 5> Board{};
    std::string BoardOrigin;      // "--board", "the board of run.pkr"
    std::vector<Card> Dead;       // as --dead gives them
    std::vector<int> DealtBeyond; // as DealSetup::DealtBeyond
};

// The setup of the draft, checked: no card twice (among the seats, the board and the dead cards,
// named with the places it was given), enough cards left for the open positions, and every range
// read (its N% items by `ranking`, which may be null when none has one) and left with a hand
// once the fixed and dead cards are out.
Outcome<DealSetup> BuildDealSetup(const SetupDraft& draft,
                                  std::shared_ptr<const HandRanking> ranking = nullptr);

} // namespace varnix

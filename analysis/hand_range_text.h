// Ranges of hole hands written as text, and how a player's hole hand tells a range from cards.
//
// A range is items separated by commas; blanks are ignored. An item is either
//   - three rank terms in any order, each a rank (2..9, T or 10, J, Q, K, A, either case), "*"
//     for any rank, or a set of ranks in brackets, single ranks and spans in either direction
//     ("[KQJ]", "[K-T]", "[2-5A]"), each optionally followed by a suit: a real one (h d c s,
//     either case, or a symbol) or a suit variable w x y z, where one letter stands for one suit
//     and different letters for different suits (a variable may be the suit that a real suit
//     of the item names): "AKQ", "AA*", "A[KQJ]*", "AxKx*", "Ah**", "AxKyQz";
//   - "N%", N from 0 to 100 with decimals allowed: the top N per cent of the 22,100 hands by the
//     hand ranking (TopPercent).
// An item stands for every hand whose three cards can be matched to its three terms, one card
// to a term; the range is the union of its items.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/outcome.h"
#include "engine/cards.h"
#include "engine/hand_ranking.h"
#include "engine/three_card_hands.h"

namespace varnix {

// Whether the text has an item that needs the hand ranking (an N% item).
bool NeedsHandRanking(std::string_view text);

// The hands the range stands for, or the reason naming the item that is refused: an item that
// cannot be read, or that matches no hand at all ("AsAs*", "0%"). `ranking` may be null when
// NeedsHandRanking is false.
Outcome<HandRange> ParseHandRange(std::string_view text, const HandRanking* ranking);

// What a player's hole hand holds. It is a card list when it reads as one, at most three
// cards and "-" for open positions ("As Kd 2c", "AhKhQh", "Qh - -"); anything else is a range.
// Where both readings apply they mean the same: three real-suited ranks are one hand either way.
struct HoleHand {
    std::optional<std::vector<Card>> Cards; // a card list
    HandRange Range;                        // the hands it allows: for a card list those
                                            // that hold its cards
};

// The hand read, or the reason: too many cards, or a text that is neither cards nor a range
// (the range's reason when the text has a sign that no card list has, "*", "[", "]" or "%",
// else both readings' reasons).
Outcome<HoleHand> ParseHoleHand(std::string_view text, const HandRanking* ranking);

// A hole hand as messages name it: the option or hand that gave it and its text, `hand 2 "AA*"`.
std::string HoleHandName(std::string_view origin, std::string_view written);

} // namespace varnix

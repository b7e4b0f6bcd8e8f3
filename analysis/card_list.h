// Cards written as text: read from the command line, written in reports.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/cards.h"
#include "engine/three_card_hands.h"

namespace varnix {

// Cards separated by blanks or commas or written together ("As Kd 2c", "AsKd2c"), "-" for a
// position left open (a card of rank 0). Ranks 2..9, T or 10, J, Q, K, A and suits h, d, c, s
// in either case, or the suit symbols (♥ ♦ ♣ ♠, also ♡ ♢ ♧ ♤). Nothing when a part is no card;
// `bad` is then that part as written.
std::optional<std::vector<Card>> ParseCardList(std::string_view text, std::string& bad);

// The first card that the list gives a second time (open positions aside), or nothing.
std::optional<Card> CardGivenTwice(const std::vector<Card>& cards);

// The rank (1..13: "2".."9", "T" or "10", "J", "Q", "K", "A", either case) or the suit code
// (3..6: "h", "d", "c", "s", either case, or a suit symbol) at the start of text, taken off it;
// 0 when there is none there.
std::uint8_t TakeRank(std::string_view& text);
std::uint8_t TakeSuit(std::string_view& text);

// The letter of a rank (1..13) in the short form: '2'..'9', 'T', 'J', 'Q', 'K', 'A'.
char RankLetter(std::uint8_t rank);

// "As", "Td", "2h": the short form of CSV and JSON; "" for no card.
std::string ShortCardText(const Card& card);

// A three-card hand in short form, in held order (CardsOfHand: from the highest rank down,
// equal ranks in suit order): "AhAdTh".
std::string ShortHandText(HandIndex hand);

// The letter of a suit (3..6): 'h', 'd', 'c', 's'; and its symbol in UTF-8: "♥", "♦", "♣", "♠".
char SuitLetter(std::uint8_t suit);
std::string_view SuitSymbol(std::uint8_t suit);

} // namespace varnix

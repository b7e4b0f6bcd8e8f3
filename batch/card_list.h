// Cards written as text: read from the command line, written in reports.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/cards.h"

namespace varnix::batch {

// Cards separated by blanks or commas or written together ("As Kd 2c", "AsKd2c"), "-" for a
// position left open (a card of rank 0). Ranks 2..9, T or 10, J, Q, K, A and suits h, d, c, s
// in either case, or the suit symbols (♥ ♦ ♣ ♠, also ♡ ♢ ♧ ♤). Nothing when a part is no card;
// `bad` is then that part as written.
std::optional<std::vector<Card>> ParseCardList(std::string_view text, std::string& bad);

// "As", "Td", "2h": the short form of CSV and JSON; "" for no card.
std::string ShortCardText(const Card& card);

// The card as the screens write it, rank then suit: "A♠", "10♥"; with letters for the suits
// ("As", "10h") when the character set has no suit symbols; "" for no card.
std::string ScreenCardText(const Card& card, bool unicode);

} // namespace varnix::batch

#include "analysis/hand_range_text.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cctype>
#include <charconv>
#include <cmath>

#include "analysis/card_list.h"
#include "analysis/quoted.h"
#include "analysis/suit_symmetry.h"
#include "engine/hand_strength.h"

namespace varnix {
namespace {

constexpr std::uint16_t AnyRank = (1u << 13) - 1;
constexpr std::string_view SuitVariables = "wxyz";

// One of an item's three terms: the ranks it allows and its suit, if it names one.
struct RankTerm {
    std::uint16_t Ranks = 0; // RankBit of each rank allowed
    std::uint8_t Suit = 0;   // a real suit 3..6, or 0
    int Variable = -1;       // 0..3 for w, x, y, z, or -1
};

using Item = std::array<RankTerm, 3>;

// The text without blanks.
std::string WithoutBlanks(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c != ' ' && c != '\t') out += c;
    }
    return out;
}

// The ranks of "[...]" at the start of text (the bracket included), taken off it; 0 with `why`
// set when the set cannot be read.
std::uint16_t TakeRankSet(std::string_view& text, std::string& why) {
    const auto close = text.find(']');
    if (close == std::string_view::npos) {
        why = Quoted(text.substr(0, 1)) + " has no \"]\"";
        return 0;
    }
    const std::string_view whole = text.substr(0, close + 1);
    std::string_view inside = text.substr(1, close - 1);
    std::uint16_t ranks = 0;
    while (!inside.empty()) {
        const std::uint8_t from = TakeRank(inside);
        std::uint8_t to = from;
        if (from != 0 && inside.starts_with('-')) {
            inside.remove_prefix(1);
            to = TakeRank(inside);
        }
        if (from == 0 || to == 0) {
            why = Quoted(whole) + " is no set of ranks";
            return 0;
        }
        for (int r = std::min(from, to); r <= std::max(from, to); ++r) {
            ranks |= RankBit(static_cast<std::uint8_t>(r));
        }
    }
    if (ranks == 0) why = Quoted(whole) + " holds no rank";
    text.remove_prefix(close + 1);
    return ranks;
}

// A rank term at the start of text, taken off it; false with `why` set when there is none.
bool TakeTerm(std::string_view& text, RankTerm& term, std::string& why) {
    term = {};
    if (text.starts_with('*')) {
        text.remove_prefix(1);
        term.Ranks = AnyRank;
    } else if (text.starts_with('[')) {
        term.Ranks = TakeRankSet(text, why);
        if (term.Ranks == 0) return false;
    } else {
        std::string_view at = text;
        const std::uint8_t rank = TakeRank(text);
        if (rank == 0) {
            why = Quoted(FirstCharacter(at)) + " is no rank";
            return false;
        }
        term.Ranks = RankBit(rank);
    }
    const auto variable = text.empty() ? std::string_view::npos
                                       : SuitVariables.find(static_cast<char>(
                                             std::tolower(static_cast<unsigned char>(text[0]))));
    if (variable != std::string_view::npos) {
        term.Variable = static_cast<int>(variable);
        text.remove_prefix(1);
    } else {
        term.Suit = TakeSuit(text);
    }
    return true;
}

bool TermTakes(const RankTerm& term, const Card& card) {
    return (term.Ranks & RankBit(card.Rank)) != 0 && (term.Suit == 0 || term.Suit == card.Suit);
}

// Whether the suit variables of the terms, matched to the cards in this order, take one suit
// each and different variables different suits.
bool VariablesFit(const Item& item, const std::array<Card, 3>& cards,
                  const std::array<std::uint8_t, 3>& to) {
    std::array<std::uint8_t, 4> suitOf{}; // of each variable, 0 while free
    for (int t = 0; t < 3; ++t) {
        if (item[t].Variable < 0) continue;
        const std::uint8_t suit = cards[to[t]].Suit;
        std::uint8_t& bound = suitOf[item[t].Variable];
        if (bound == 0) {
            for (std::uint8_t other : suitOf) {
                if (other == suit) return false;
            }
            bound = suit;
        } else if (bound != suit) {
            return false;
        }
    }
    return true;
}

// Whether the three cards can be matched to the three terms, one to each, with each suit
// variable one suit and different variables different suits.
bool ItemMatches(const Item& item, const HandCodes& codes) {
    const std::array<Card, 3> cards{CardOfCode(codes[0]), CardOfCode(codes[1]),
                                    CardOfCode(codes[2])};
    // Bit c of takes[t]: term t takes card c by its rank and real suit.
    std::array<unsigned, 3> takes{};
    for (int t = 0; t < 3; ++t) {
        for (int c = 0; c < 3; ++c) takes[t] |= TermTakes(item[t], cards[c]) ? 1u << c : 0u;
        if (takes[t] == 0) return false;
    }
    for (const auto& to : Orders) {
        if ((takes[0] >> to[0] & takes[1] >> to[1] & takes[2] >> to[2] & 1u) != 0 &&
            VariablesFit(item, cards, to)) {
            return true;
        }
    }
    return false;
}

// "N%": the top N per cent; false with `why` when N is no per cent.
bool PercentItem(std::string_view item, const HandRanking* ranking, HandRange& range,
                 std::string& why) {
    const std::string_view number = item.substr(0, item.size() - 1);
    // Digits with a decimal point at most: "1e1" would be 10, but no one writes a per cent so.
    double percent = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), percent,
                                              std::chars_format::fixed);
    if (number.empty() || number.find_first_not_of("0123456789.") != std::string_view::npos ||
        error != std::errc{} || end != number.data() + number.size()) {
        why = "item " + Quoted(item) + ": " + Quoted(number) +
              " is no per cent in digits; give one from 0 to 100, as in 15% or 2.5%";
        return false;
    }
    if (percent > 100) {
        why = "item " + Quoted(item) + ": give a per cent from 0 to 100";
        return false;
    }
    if (ranking == nullptr) {
        why = "item " + Quoted(item) + " needs the hand ranking, which was not loaded";
        return false;
    }
    const HandRange top = TopPercent(*ranking, percent);
    if (top.Hands.none()) {
        why = "item " + Quoted(item) + " matches no hand: less than half of the best class";
        return false;
    }
    range.Hands |= top.Hands;
    return true;
}

bool RankItem(std::string_view item, HandRange& range, std::string& why) {
    std::vector<RankTerm> terms;
    std::string_view rest = item;
    while (!rest.empty()) {
        RankTerm term;
        if (!TakeTerm(rest, term, why)) {
            why = "item " + Quoted(item) + ": " + why;
            return false;
        }
        terms.push_back(term);
    }
    if (terms.size() != 3) {
        why = "item " + Quoted(item) + " has " + std::to_string(terms.size()) +
              (terms.size() == 1 ? " rank" : " ranks") + "; an item is three ranks or N%";
        return false;
    }
    const Item three{terms[0], terms[1], terms[2]};
    bool any = false;
    for (int h = 0; h < HandCount; ++h) {
        if (ItemMatches(three, CodesOfHand(static_cast<HandIndex>(h)))) {
            range.Hands.set(h);
            any = true;
        }
    }
    if (!any) why = "item " + Quoted(item) + " matches no hand";
    return any;
}

// The hands that hold every card of the list; none when a card is listed twice.
HandRange RangeOfCardList(const std::vector<Card>& cards) {
    std::bitset<CardCodeCount> fixed;
    int listed = 0;
    for (const Card& card : cards) {
        if (card.Rank == 0) continue;
        fixed.set(static_cast<std::size_t>(CardCode(card)));
        ++listed;
    }
    HandRange range;
    if (static_cast<int>(fixed.count()) != listed) return range;
    // Three cards are one hand, and none every hand: a spot of many hands is read at once.
    if (listed == 3) {
        std::array<int, 3> codes{};
        std::size_t k = 0;
        for (const Card& card : cards) {
            if (card.Rank != 0) codes[k++] = CardCode(card);
        }
        range.Hands.set(HandIndexOf(codes[0], codes[1], codes[2]));
        return range;
    }
    if (listed == 0) {
        range.Hands.set();
        return range;
    }
    for (int h = 0; h < HandCount; ++h) {
        const HandCodes& codes = CodesOfHand(static_cast<HandIndex>(h));
        const auto held = fixed[codes[0]] + fixed[codes[1]] + fixed[codes[2]];
        if (static_cast<int>(held) == listed) range.Hands.set(h);
    }
    return range;
}

} // namespace

bool NeedsHandRanking(std::string_view text) {
    return text.find('%') != std::string_view::npos;
}

Outcome<HandRange> ParseHandRange(std::string_view text, const HandRanking* ranking) {
    const std::string written = WithoutBlanks(text);
    if (written.empty()) return Outcome<HandRange>::Refused("the range is empty");
    HandRange range;
    std::string_view rest = written;
    for (;;) {
        const auto comma = rest.find(',');
        const std::string_view item = rest.substr(0, comma);
        if (item.empty()) return Outcome<HandRange>::Refused("the range has an empty item");
        std::string reason;
        const auto percent = item.find('%');
        if (percent != std::string_view::npos && percent + 1 != item.size()) {
            return Outcome<HandRange>::Refused(
                "item " + Quoted(item) + ": " + Quoted(item.substr(percent + 1)) + " after " +
                Quoted(item.substr(0, percent + 1)) + "; an item is three ranks or N%");
        }
        const bool read = percent != std::string_view::npos
                              ? PercentItem(item, ranking, range, reason)
                              : RankItem(item, range, reason);
        if (!read) return Outcome<HandRange>::Refused(reason);
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return Given(range);
}

Outcome<HoleHand> ParseHoleHand(std::string_view text, const HandRanking* ranking) {
    // An empty text would read as a list of no cards, a random hand: the mark of a variable
    // that a script left unset, not of a player who wants one.
    if (text.find_first_not_of(" \t,") == std::string_view::npos) {
        return Outcome<HoleHand>::Refused("no cards and no range given; a random hand is \"-\"");
    }
    std::string badCard;
    auto cards = ParseCardList(text, badCard);
    if (cards && cards->size() <= 3) return Given(HoleHand{cards, RangeOfCardList(*cards)});
    const Outcome<HandRange> range = ParseHandRange(text, ranking);
    if (range) return Given(HoleHand{std::nullopt, *range});
    if (cards) {
        return Outcome<HoleHand>::Refused(std::to_string(cards->size()) +
                                          " cards given, a player holds 3");
    }
    if (text.find_first_of("*[]%") != std::string_view::npos) {
        return Outcome<HoleHand>::Refused(range.Reason); // signs that no card list has
    }
    return Outcome<HoleHand>::Refused("neither cards (bad card " + Quoted(badCard) +
                                      ") nor a range (" + range.Reason + ")");
}

std::string HoleHandName(std::string_view origin, std::string_view written) {
    return std::string(origin) + " " + Quoted(written);
}

} // namespace varnix

#include "analysis/card_list.h"

#include <array>

namespace varnix {
namespace {

constexpr std::string_view RankLetters = "23456789TJQKA";
constexpr std::string_view SuitLetters = "hdcs"; // in suit code order 3..6

// The suit symbols in UTF-8, black and white forms, in suit code order.
constexpr std::array<std::string_view, 4> BlackSuits{"\u2665", "\u2666", "\u2663", "\u2660"};
constexpr std::array<std::string_view, 4> WhiteSuits{"\u2661", "\u2662", "\u2667", "\u2664"};

bool IsSeparator(char c) {
    return c == ' ' || c == '\t' || c == ',';
}

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

std::uint8_t TakeRank(std::string_view& text) {
    if (text.starts_with("10")) {
        text.remove_prefix(2);
        return RankTen;
    }
    if (text.empty()) return 0;
    const auto found = RankLetters.find(Upper(text[0]));
    if (found == std::string_view::npos) return 0;
    text.remove_prefix(1);
    return static_cast<std::uint8_t>(found + 1);
}

std::uint8_t TakeSuit(std::string_view& text) {
    if (text.empty()) return 0;
    const auto letter = SuitLetters.find(Lower(text[0]));
    if (letter != std::string_view::npos) {
        text.remove_prefix(1);
        return static_cast<std::uint8_t>(SuitHearts + letter);
    }
    for (std::size_t i = 0; i < BlackSuits.size(); ++i) {
        for (std::string_view symbol : {BlackSuits[i], WhiteSuits[i]}) {
            if (text.starts_with(symbol)) {
                text.remove_prefix(symbol.size());
                return static_cast<std::uint8_t>(SuitHearts + i);
            }
        }
    }
    return 0;
}

std::optional<std::vector<Card>> ParseCardList(std::string_view text, std::string& bad) {
    std::vector<Card> cards;
    while (!text.empty()) {
        if (IsSeparator(text[0])) {
            text.remove_prefix(1);
            continue;
        }
        std::size_t end = 0;
        while (end < text.size() && !IsSeparator(text[end])) ++end;
        const std::string_view word = text.substr(0, end);
        std::string_view rest = word;
        while (!rest.empty()) {
            if (rest[0] == '-') {
                rest.remove_prefix(1);
                cards.push_back({});
                continue;
            }
            const std::uint8_t rank = TakeRank(rest);
            const std::uint8_t suit = rank != 0 ? TakeSuit(rest) : 0;
            if (suit == 0) {
                bad = std::string(word);
                return std::nullopt;
            }
            cards.push_back({rank, suit, 0, 0});
        }
        text.remove_prefix(end);
    }
    return cards;
}

std::optional<Card> CardGivenTwice(const std::vector<Card>& cards) {
    for (std::size_t i = 0; i < cards.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (cards[i].Rank != 0 && SameCard(cards[i], cards[j])) return cards[i];
        }
    }
    return std::nullopt;
}

char RankLetter(std::uint8_t rank) {
    return RankLetters[rank - 1];
}

std::string ShortCardText(const Card& card) {
    if (card.Rank == 0) return "";
    return {RankLetters[card.Rank - 1], SuitLetters[card.Suit - SuitHearts]};
}

std::string ShortHandText(HandIndex hand) {
    std::string text;
    for (const Card& card : CardsOfHand(hand)) text += ShortCardText(card);
    return text;
}

char SuitLetter(std::uint8_t suit) {
    return SuitLetters[suit - SuitHearts];
}

std::string_view SuitSymbol(std::uint8_t suit) {
    return BlackSuits[suit - SuitHearts];
}

} // namespace varnix

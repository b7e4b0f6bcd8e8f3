#include "analysis/deal_setup.h"

#include <algorithm>
#include <bitset>

#include "analysis/card_list.h"
#include "analysis/hand_range_text.h"

namespace varnix {
namespace {

// A card of the draft and where it was given.
struct GivenCard {
    varnix::Card Card;
    const std::string* Origin;
};

// The cards of the seats and the board in slot order.
std::vector<GivenCard> GivenCards(const SetupDraft& draft) {
    std::vector<GivenCard> cards;
    for (int p = 1; p <= PlayerMax; ++p) {
        for (const Card& card : draft.Seats[p].Cards) {
            if (card.Rank != 0) cards.push_back({card, &draft.Seats[p].Origin});
        }
    }
    for (const Card& card : draft.Board) {
        if (card.Rank != 0) cards.push_back({card, &draft.BoardOrigin});
    }
    return cards;
}

std::string GivenTwice(const Card& card) {
    return "card " + ShortCardText(card) + " is given twice";
}

// The first card given twice among the seats and the board, then among the dead cards, as a
// message; "" when there is none.
std::string CardGivenTwice(const SetupDraft& draft) {
    const std::vector<GivenCard> cards = GivenCards(draft);
    for (std::size_t i = 0; i < cards.size(); ++i) {
        for (std::size_t j = i + 1; j < cards.size(); ++j) {
            if (!SameCard(cards[i].Card, cards[j].Card)) continue;
            const std::string& first = *cards[i].Origin;
            const std::string& second = *cards[j].Origin;
            if (first == second) return GivenTwice(cards[i].Card) + " in " + first;
            return GivenTwice(cards[i].Card) + ": " + first + " and " + second;
        }
    }
    const std::vector<Card>& dead = draft.Dead;
    for (std::size_t d = 0; d < dead.size(); ++d) {
        for (std::size_t e = d + 1; e < dead.size(); ++e) {
            if (SameCard(dead[d], dead[e])) return GivenTwice(dead[d]) + " in --dead";
        }
        for (const GivenCard& given : cards) {
            if (SameCard(dead[d], given.Card))
                return GivenTwice(dead[d]) + ": --dead and " + *given.Origin;
        }
    }
    return "";
}

// The deck that the fixed and dead cards leave, in card code order.
std::vector<Card> DeckLeft(const SetupDraft& draft) {
    std::bitset<CardCodeCount> out;
    for (const GivenCard& given : GivenCards(draft))
        out.set(static_cast<std::size_t>(CardCode(given.Card)));
    for (const Card& card : draft.Dead) out.set(static_cast<std::size_t>(CardCode(card)));
    std::vector<Card> deck;
    for (int code = 0; code < CardCodeCount; ++code) {
        if (!out[static_cast<std::size_t>(code)]) deck.push_back(CardOfCode(code));
    }
    return deck;
}

// The range seats of the draft, in player order; "" or why a range is refused.
std::string ReadRanges(const SetupDraft& draft, DealSetup& setup) {
    for (int p = 1; p <= draft.Players; ++p) {
        const SeatDraft& seat = draft.Seats[p];
        if (seat.Range.empty()) continue;
        const std::string name = HoleHandName(seat.Origin, seat.Range);
        const auto read = ParseHoleHand(seat.Range, setup.Ranking.get());
        if (!read) return name + ": " + read.Reason;
        std::vector<HandIndex> hands = DealableHands(setup, read->Range);
        if (hands.empty())
            return name + ": no hand of it is left once the fixed and dead cards are out";
        setup.Ranges.push_back({p, seat.Range, std::move(hands)});
    }
    return "";
}

} // namespace

const RangeSeat* RangeOf(const DealSetup& setup, int player) {
    const auto seat = std::ranges::find(setup.Ranges, player, &RangeSeat::Player);
    return seat == setup.Ranges.end() ? nullptr : &*seat;
}

int OpenPositions(const DealSetup& setup) {
    int open = 0;
    for (int p = 1; p <= setup.Players; ++p) {
        for (const Card& card : setup.Hole[p]) open += card.Rank == 0 ? 1 : 0;
    }
    for (const Card& card : setup.Board) open += card.Rank == 0 ? 1 : 0;
    return open;
}

bool HandIsDealt(const DealSetup& setup, int player) {
    return RangeOf(setup, player) != nullptr ||
           std::ranges::any_of(setup.Hole[player], [](const Card& card) { return card.Rank == 0; });
}

std::vector<HandIndex> HandsOfPlayer(const DealSetup& setup, int player) {
    if (const RangeSeat* seat = RangeOf(setup, player)) return seat->Hands;
    std::uint64_t fixed = 0, deck = 0;
    for (const Card& card : setup.Hole[player]) {
        if (card.Rank != 0) fixed |= std::uint64_t{1} << CardCode(card);
    }
    for (const Card& card : setup.Deck) deck |= std::uint64_t{1} << CardCode(card);
    std::vector<HandIndex> hands;
    for (int h = 0; h < HandCount; ++h) {
        const std::uint64_t codes = CodesOf(static_cast<HandIndex>(h));
        if ((codes & fixed) == fixed && (codes & ~(fixed | deck)) == 0) {
            hands.push_back(static_cast<HandIndex>(h));
        }
    }
    return hands;
}

std::vector<HandIndex> DealableHands(const DealSetup& setup, const HandRange& range) {
    std::bitset<CardCodeCount> dealable;
    for (const Card& card : setup.Deck) dealable.set(static_cast<std::size_t>(CardCode(card)));
    std::vector<HandIndex> hands;
    for (int h = 0; h < HandCount; ++h) {
        const HandCodes& codes = CodesOfHand(static_cast<HandIndex>(h));
        if (range.Hands[static_cast<std::size_t>(h)] && dealable[codes[0]] && dealable[codes[1]] &&
            dealable[codes[2]]) {
            hands.push_back(static_cast<HandIndex>(h));
        }
    }
    return hands;
}

Outcome<DealSetup> BuildDealSetup(const SetupDraft& draft,
                                  std::shared_ptr<const HandRanking> ranking) {
    if (const std::string twice = CardGivenTwice(draft); !twice.empty()) {
        return Outcome<DealSetup>::Refused(twice);
    }
    DealSetup setup;
    setup.Players = draft.Players;
    for (int p = 1; p <= PlayerMax; ++p) {
        // A range player's positions are open: his hand is dealt from the range.
        if (draft.Seats[p].Range.empty()) setup.Hole[p] = draft.Seats[p].Cards;
    }
    setup.Board = draft.Board;
    setup.Dead = draft.Dead;
    setup.DealtBeyond = draft.DealtBeyond;
    setup.Deck = DeckLeft(draft);
    if (const int open = OpenPositions(setup); open > static_cast<int>(setup.Deck.size())) {
        return Outcome<DealSetup>::Refused(
            "not enough cards: the open positions need " + std::to_string(open) + ", " +
            std::to_string(setup.Deck.size()) + " are left after the fixed and dead cards");
    }
    setup.Ranking = std::move(ranking);
    if (const std::string refused = ReadRanges(draft, setup); !refused.empty()) {
        return Outcome<DealSetup>::Refused(refused);
    }
    if (setup.Ranges.empty() || std::ranges::none_of(setup.Ranges, [](const RangeSeat& seat) {
            return NeedsHandRanking(seat.Text);
        })) {
        setup.Ranking = nullptr;
    }
    return Given(std::move(setup));
}

} // namespace varnix

#include "batch/batch_setup.h"

#include <algorithm>
#include <bitset>
#include <optional>

#include "batch/card_list.h"
#include "batch/hand_range_text.h"
#include "batch/hand_ranking_file.h"
#include "batch/results_files.h"
#include "engine/deck.h"
#include "engine/range_seats.h"
#include "engine/setup.h"
#include "results/results_record.h"
#include "results/slot_positions.h"

namespace varnix::batch {
namespace {

// Who put each slot's card there, for the message about a card given twice.
using SlotOrigins = OneBased<std::string, SlotCount>;

void PlaceCard(int slot, Card card, const std::string& origin, SlotOrigins& origins) {
    card.BoardMark = 0;
    card.Placed = card.Rank != 0 ? MarkSet : 0;
    CardSlots[slot].Card = card;
    origins[slot] = origin;
}

void DefaultSlotPositions() {
    for (int s = 1; s <= SlotCount; ++s) {
        const SlotPosition position = TrialsSlotPosition(s);
        CardSlots[s].X = position.X;
        CardSlots[s].Y = position.Y;
    }
}

// The card given twice among the slots of the players at the table and the board, as a
// message; "" when there is none.
std::string CardGivenTwice(const SlotOrigins& origins) {
    for (int s = 1; s <= SlotCount; ++s) {
        const Card& card = CardSlots[s].Card;
        if (card.Rank == 0) continue;
        for (int t = s + 1; t <= SlotCount; ++t) {
            if (!SameCard(card, CardSlots[t].Card)) continue;
            const std::string name = "card " + ShortCardText(card) + " is given twice";
            if (origins[s] == origins[t]) return name + " in " + origins[s];
            return name + ": " + origins[s] + " and " + origins[t];
        }
    }
    return "";
}

// A dead card that is also fixed in a slot, or given twice in --dead, as a message; "" when
// there is none.
std::string DeadCardGivenTwice(const std::vector<Card>& dead, const SlotOrigins& origins) {
    for (std::size_t d = 0; d < dead.size(); ++d) {
        const std::string name = "card " + ShortCardText(dead[d]) + " is given twice";
        for (std::size_t e = d + 1; e < dead.size(); ++e) {
            if (SameCard(dead[d], dead[e])) return name + " in --dead";
        }
        for (int s = 1; s <= SlotCount; ++s) {
            if (SameCard(dead[d], CardSlots[s].Card)) return name + ": --dead and " + origins[s];
        }
    }
    return "";
}

// FNV-1a over the bytes of the record of the live state, as a results file would hold it.
std::uint64_t LiveStateDigest() {
    std::uint64_t digest = 0xcbf29ce484222325;
    for (const std::uint8_t byte : EncodeResultsRecord(LiveResultsState())) {
        digest = (digest ^ byte) * 0x100000001b3;
    }
    return digest;
}

// The live setup's range players (SetupRanges) from the ranges of the hole hands, each without
// the hands that hold a card that is not dealable; "" or why a range is refused. `failed`
// tells a hand ranking that cannot be read from a refused range.
std::string ReadRanges(const BatchOptions& options, bool& failed) {
    std::optional<HandRanking> ranking;
    for (const HoleOption& hole : options.Holes) {
        if (hole.Range.empty()) continue;
        const std::string name = HoleHandName(hole.Origin, hole.Range);
        std::string reason;
        if (NeedsHandRanking(hole.Range) && !ranking) {
            ranking = LoadHandRanking(reason);
            failed = !ranking;
            if (failed) return name + ": " + reason;
        }
        const auto read = ParseHoleHand(hole.Range, ranking ? &*ranking : nullptr, reason);
        if (!read) return name + ": " + reason;
        std::vector<HandIndex> hands = DealableHands(read->Range);
        if (hands.empty())
            return name + ": no hand of it is left once the fixed and dead cards are out";
        SetupRanges.push_back({hole.Player, std::move(hands)});
    }
    std::ranges::sort(SetupRanges, {}, &RangeSeat::Player);
    return "";
}

} // namespace

std::vector<HandIndex> DealableHands(const HandRange& range) {
    std::bitset<CardCodeCount> dealable;
    for (int i = 1; i <= DeckSize; ++i)
        dealable.set(static_cast<std::size_t>(CardCode(DeckCards[i])));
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

int SeatedPlayers(const BatchOptions& options, const StartingPoint& start) {
    if (options.Players) return *options.Players;
    int highest = 0;
    for (const HoleOption& hole : options.Holes) highest = std::max(highest, hole.Player);
    if (!start.File.empty()) return std::max(highest, start.FilePlayers);
    return highest != 0 ? highest : PlayerMax;
}

int OpenPositions() {
    int open = 0;
    for (int p = 1; p <= PlayerCount; ++p) {
        for (int k = 1; k <= 3; ++k) open += SetupHands[p][k].Rank == 0 ? 1 : 0;
    }
    for (const Card& card : FixedBoard) open += card.Rank == 0 ? 1 : 0;
    return open;
}

SetupOutcome PrepareSetup(const BatchOptions& options, std::uint64_t seed) {
    SetupOutcome outcome;
    StartingPoint& start = outcome.Start;
    ResetDefaults();
    // Nothing counts the reserved row: zero unless a loaded file carries other values.
    ReservedCounts = {};
    DefaultSlotPositions();
    SlotOrigins origins;
    if (!options.Load.empty()) {
        const std::string reason = LoadResultsFile(options.Load);
        if (!reason.empty()) {
            return {ExitFailed, "cannot load " + options.Load + ": " + reason, {}};
        }
        start.File = options.Load;
        start.FileTotals = GameTotals;
        start.FileDigest = LiveStateDigest();
        CountPlayers();
        start.FilePlayers = PlayerCount;
        // The slots carry a copy of the setup; the program rebuilds them from it on a load.
        for (int p = 1; p <= PlayerMax; ++p) {
            for (int k = 1; k <= 3; ++k) {
                PlaceCard(HoleSlot(p, k), SetupHands[p][k],
                          "player " + std::to_string(p) + " of " + options.Load, origins);
            }
        }
        for (int c = 1; c <= 5; ++c) {
            PlaceCard(BoardSlot + c, FixedBoard[c], "the board of " + options.Load, origins);
        }
    }

    const int players = SeatedPlayers(options, start);
    for (int p = 1; p <= PlayerMax; ++p) {
        PlayerActive[p] = p <= players;
        // A player who leaves the table takes his cards with him, as on the trials screen.
        if (p > players) {
            for (int k = 1; k <= 3; ++k) PlaceCard(HoleSlot(p, k), {}, "", origins);
        }
    }
    for (const HoleOption& hole : options.Holes) {
        const std::string& origin = hole.Origin;
        if (hole.Player > players) {
            return {ExitRefused,
                    origin + ": player " + std::to_string(hole.Player) + " is beyond the " +
                        std::to_string(players) + " players at the table (--players)",
                    {}};
        }
        for (int k = 1; k <= 3; ++k) {
            const Card card = k <= static_cast<int>(hole.Cards.size()) ? hole.Cards[k - 1] : Card{};
            PlaceCard(HoleSlot(hole.Player, k), card, origin, origins);
        }
    }
    if (options.Board) {
        for (int c = 1; c <= 5; ++c) {
            const Card card =
                c <= static_cast<int>(options.Board->size()) ? (*options.Board)[c - 1] : Card{};
            PlaceCard(BoardSlot + c, card, "--board", origins);
        }
    }
    if (const std::string twice = CardGivenTwice(origins); !twice.empty()) {
        return {ExitRefused, twice, {}};
    }
    if (const std::string twice = DeadCardGivenTwice(options.Dead, origins); !twice.empty()) {
        return {ExitRefused, twice, {}};
    }
    if (options.TargetSe && players < 2) {
        return {ExitRefused, "--target-se: with one player no wins are counted", {}};
    }

    BuildDeck(GameDeck, seed);
    SyncHoleCards();
    SyncBoardCards();
    for (const Card& card : options.Dead) RemoveFromDeck(GameDeck, card.Rank, card.Suit);
    CountPlayers();
    if (const int open = OpenPositions(); open > DeckSize) {
        return {ExitRefused,
                "not enough cards: the open positions need " + std::to_string(open) + ", " +
                    std::to_string(DeckSize) + " are left after the fixed and dead cards",
                {}};
    }
    bool failed = false;
    if (const std::string refused = ReadRanges(options, failed); !refused.empty()) {
        return {failed ? ExitFailed : ExitRefused, refused, {}};
    }
    return outcome;
}

} // namespace varnix::batch

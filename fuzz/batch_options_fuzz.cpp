// Any bytes as the command line of varnix-batch, the arguments split at NUL bytes. Each
// argument read as a list of cards gives valid cards that read back the same when written,
// or names the part that is no card; read as a hole hand it gives at most three valid cards
// or a range that matches a hand, or says why not. The command line gives a run with every
// option within its range, a text to print, or a refusal that says why. The setup of a run
// that loads no file either is refused with a reason or has the cards given in place, no dead
// card in the dealable part of the deck, range players with hands of dealable cards alone, and
// can be saved in a results file that loads again.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/card_list.h"
#include "analysis/hand_range_text.h"
#include "batch/batch_options.h"
#include "batch/batch_setup.h"
#include "engine/deck.h"
#include "engine/game_data.h"
#include "fuzz/fuzz_support.h"
#include "results/results_record.h"

namespace varnix::fuzz {
namespace {

constexpr std::size_t ArgumentsMax = 24;

bool ValidCard(const Card& card) {
    return (card.Rank == 0 && card.Suit == 0) ||
           (card.Rank >= 1 && card.Rank <= RankAce && card.Suit >= SuitHearts &&
            card.Suit <= SuitSpades);
}

bool ValidCards(const std::vector<Card>& cards) {
    for (const Card& card : cards) {
        if (!ValidCard(card)) return false;
    }
    return true;
}

void CheckCardList(std::string_view text) {
    std::string bad;
    const auto cards = ParseCardList(text, bad);
    if (!cards) {
        Require(!bad.empty() && text.find(bad) != std::string_view::npos,
                "a refused card list names the part that is no card");
        return;
    }
    Require(ValidCards(*cards), "a card list gives valid cards and open positions");
    std::string written;
    for (const Card& card : *cards) {
        const std::string shortForm = ShortCardText(card);
        written += (shortForm.empty() ? std::string("-") : shortForm) + " ";
    }
    const auto again = ParseCardList(written, bad);
    Require(again.has_value() && *again == *cards, "cards written in short form read back");
}

// A ranking in class order, so that N% items read without the data file.
const HandRanking& ClassOrderRanking() {
    static const HandRanking ranking = [] {
        HandRanking classes;
        for (int c = 0; c < SuitClassCount; ++c) classes.Classes.push_back(c);
        return classes;
    }();
    return ranking;
}

void CheckHoleHand(std::string_view text) {
    const auto hole = ParseHoleHand(text, &ClassOrderRanking());
    if (!hole) {
        Require(!hole.Reason.empty(), "a refused hole hand says why");
        return;
    }
    if (hole->Cards) {
        Require(hole->Cards->size() <= 3 && ValidCards(*hole->Cards),
                "a hole hand read as cards is at most three valid cards");
    } else {
        Require(hole->Range.Hands.any(), "a range that is read matches a hand");
    }
}

void CheckOptions(const batch::BatchOptions& options) {
    Require(!options.Players || (*options.Players >= 1 && *options.Players <= PlayerMax),
            "a run has 1 to 10 players");
    for (std::size_t i = 0; i < options.Holes.size(); ++i) {
        const batch::HoleOption& hole = options.Holes[i];
        Require(hole.Player >= 1 && hole.Player <= PlayerMax && hole.Cards.size() <= 3 &&
                    ValidCards(hole.Cards),
                "a player's hole cards are at most three valid cards");
        Require(hole.Range.empty() || (hole.Cards.empty() && options.Save.empty()),
                "a range player has no cards, and is never saved");
        for (std::size_t j = 0; j < i; ++j)
            Require(options.Holes[j].Player != hole.Player, "a player's cards are given once");
    }
    Require(!options.Board || (options.Board->size() <= 5 && ValidCards(*options.Board)),
            "the board is at most five valid cards");
    Require(ValidCards(options.Dead), "dead cards are valid cards");
    for (const Card& card : options.Dead)
        Require(card.Rank != 0, "a dead card is no open position");
    Require(options.Save.empty() || options.Dead.empty(), "dead cards are never saved");
    Require(options.Deals >= 0 && options.Deals <= DealsLimit, "the deals are within the limit");
    Require(!options.TargetSe || *options.TargetSe > 0, "a standard error target is above 0");
    Require(options.Threads >= 1 && options.Threads <= batch::MaxThreads,
            "the threads are within their range");
}

void CheckSetup(const batch::BatchOptions& options) {
    batch::PreparedSetup prepared;
    try {
        prepared = batch::PrepareSetup(options);
    } catch (const batch::BatchError& error) {
        const bool ranked = std::ranges::any_of(options.Holes, [](const batch::HoleOption& hole) {
            return NeedsHandRanking(hole.Range);
        });
        Require((error.ExitCode == batch::ExitRefused ||
                 (error.ExitCode == batch::ExitFailed && ranked)) &&
                    !error.Message.empty(),
                "a refused setup says why, and only a hand ranking fails to be read");
        return;
    }
    const DealSetup& setup = prepared.Setup;
    std::uint64_t dealable = 0;
    for (const Card& card : setup.Deck) dealable |= std::uint64_t{1} << CardCode(card);
    for (const RangeSeat& seat : setup.Ranges) {
        Require(!seat.Hands.empty(), "a range player has a hand to be dealt");
        for (HandIndex hand : seat.Hands) {
            for (std::uint8_t code : CodesOfHand(hand)) {
                Require((dealable >> code & 1) != 0,
                        "a range player's hands hold dealable cards alone");
            }
        }
        for (const Card& card : setup.Hole[seat.Player]) {
            Require(card.Rank == 0, "a range player has no fixed card");
        }
    }
    int highest = 0;
    for (const batch::HoleOption& hole : options.Holes) highest = std::max(highest, hole.Player);
    Require(setup.Players == options.Players.value_or(highest != 0 ? highest : PlayerMax),
            "the players asked for sit in, else the hands given, else ten");
    for (const batch::HoleOption& hole : options.Holes) {
        for (std::size_t k = 0; k < hole.Cards.size(); ++k) {
            const Card& given = hole.Cards[k];
            Require(given.Rank == 0 || SameCard(setup.Hole[hole.Player][k], given),
                    "a player's given cards are his fixed hole cards");
        }
    }
    for (const Card& card : setup.Deck) {
        for (const Card& dead : options.Dead) {
            Require(!SameCard(card, dead), "no dead card can be dealt");
        }
    }
    const ResultsRecord record =
        EncodeResultsRecord(batch::SavedState(prepared.Start, setup, WideTotals{}));
    Require(DecodeResultsRecord(record).has_value(),
            "the setup of a run can be saved and loaded again");
}

} // namespace
} // namespace varnix::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace varnix;
    std::vector<std::string> arguments{"varnix-batch"};
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    while (!rest.empty() && arguments.size() < fuzz::ArgumentsMax) {
        const std::size_t end = rest.find('\0');
        arguments.emplace_back(rest.substr(0, end));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) {
        fuzz::CheckCardList(argument);
        fuzz::CheckHoleHand(argument);
        argv.push_back(argument.c_str());
    }
    const Outcome<batch::CommandLine> line =
        batch::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    if (!line) {
        fuzz::Require(!line.Reason.empty(), "a refusal says why");
        return 0;
    }
    switch (line->What) {
    case batch::CommandLine::Action::Print:
        fuzz::Require(!line->Text.empty(), "a text to print is not empty");
        break;
    case batch::CommandLine::Action::Run:
        fuzz::CheckOptions(line->Options);
        if (line->Options.Load.empty()) fuzz::CheckSetup(line->Options);
        break;
    }
    return 0;
}

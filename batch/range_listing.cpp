/*
 * Turns a written hole hand into a listing grouped by suit class. ListRange loads the hand
 * ranking, parses the text with it, keeps the dealable hands and then walks the classes, printing
 * those with hands left. Each failure returns early with its exit code and a reason that begins
 * with the option as written.
 */
#include "batch/range_listing.h"

#include <numeric>

#include "batch/batch_setup.h"
#include "batch/card_list.h"
#include "batch/hand_range_text.h"
#include "batch/hand_ranking_file.h"
#include "engine/game_data.h"

namespace varnix::batch {
namespace {

std::string Plural(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

} // namespace

RangeListing ListRange(const std::string& written) {
    const std::string option = HoleHandName("--list-range", written) + ": ";
    std::string rankingReason;
    const auto ranking = LoadHandRanking(rankingReason);
    // A ranking that fails to load ends the listing only for a hand that needs it; otherwise the
    // reason is kept for the heading.
    if (!ranking && NeedsHandRanking(written)) return {ExitFailed, option + rankingReason};

    std::string reason;
    auto hole = ParseHoleHand(written, ranking ? &*ranking : nullptr, reason);
    if (!hole) return {ExitRefused, option + reason};
    HandRange range;
    // Held as a set, so that a hand counts once and can be looked up by its index while the
    // classes are walked.
    for (HandIndex hand : DealableHands(hole->Range)) range.Hands.set(hand);
    if (range.Hands.none()) {
        return {ExitRefused,
                option + "no hand of it is left once the fixed and dead cards are out"};
    }

    std::vector<int> order(SuitClassCount);
    if (ranking) {
        order = ranking->Classes;
    } else {
        std::iota(order.begin(), order.end(), 0);
    }
    std::string lines;
    std::size_t classes = 0;
    // The place counts skipped classes too: if only the first and fourth classes have hands, they
    // are numbered 1 and 4.
    for (std::size_t place = 1; place <= order.size(); ++place) {
        std::string hands;
        for (HandIndex hand : HandsOfSuitClass(order[place - 1])) {
            if (!range.Hands[hand]) continue;
            hands += ' ';
            hands += ShortHandText(hand);
        }
        if (hands.empty()) continue;
        ++classes;
        if (ranking) {
            const std::string number = std::to_string(place);
            // Right-aligned to four columns. The subtraction is unsigned, so a place must not
            // exceed four digits.
            lines += std::string(4 - number.size(), ' ') + number + "  ";
        }
        lines += SuitClassLabel(order[place - 1]) + " " + hands + "\n";
    }
    std::string text = written + ": " + Plural(range.Hands.count(), "hand", "hands") + " in " +
                       Plural(classes, "suit class", "suit classes");
    text += ranking ? ", best first by the hand ranking (place, class, hands)\n"
                    : " (class, hands); " + rankingReason + "\n";
    return {ExitOk, text + lines};
}

} // namespace varnix::batch

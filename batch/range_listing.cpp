#include "batch/range_listing.h"

#include "analysis/card_list.h"
#include "analysis/hand_range_text.h"
#include "analysis/hand_ranking_file.h"
#include "analysis/range_listing.h"

namespace varnix::batch {
namespace {

std::string Plural(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

} // namespace

std::string ListRangeText(const DealSetup& setup, const std::string& written) {
    const std::string option = HoleHandName("--list-range", written) + ": ";
    const auto ranking = LoadHandRanking();
    if (!ranking && NeedsHandRanking(written))
        throw BatchError{ExitFailed, option + ranking.Reason};
    const HandRanking* order = ranking ? &*ranking : nullptr;

    const auto hole = ParseHoleHand(written, order);
    if (!hole) throw BatchError{ExitRefused, option + hole.Reason};
    if (const auto twice = hole->Cards ? CardGivenTwice(*hole->Cards) : std::nullopt) {
        throw BatchError{ExitRefused, option + "card " + ShortCardText(*twice) + " is given twice"};
    }
    const RangeListing listing = ListRange(setup, hole->Range, order);
    if (listing.Hands == 0) {
        throw BatchError{ExitRefused,
                         option + "no hand of it is left once the fixed and dead cards are out"};
    }
    std::string lines;
    for (const ListedClass& listed : listing.Classes) {
        if (listed.Place != 0) {
            const std::string number = std::to_string(listed.Place);
            lines += std::string(4 - number.size(), ' ') + number + "  ";
        }
        lines += SuitClassLabel(listed.SuitClass) + " ";
        for (HandIndex hand : listed.Hands) {
            lines += ' ';
            lines += ShortHandText(hand);
        }
        lines += "\n";
    }
    std::string text = written + ": " +
                       Plural(static_cast<std::size_t>(listing.Hands), "hand", "hands") + " in " +
                       Plural(listing.Classes.size(), "suit class", "suit classes");
    text += order != nullptr ? ", best first by the hand ranking (place, class, hands)\n"
                             : " (class, hands); " + ranking.Reason + "\n";
    return text + lines;
}

} // namespace varnix::batch

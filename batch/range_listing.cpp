#include "batch/range_listing.h"

#include "analysis/card_list.h"
#include "analysis/hand_range_text.h"
#include "analysis/hand_ranking_file.h"
#include "batch/text_wrap.h"

namespace varnix::batch {
namespace {

std::string Plural(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

} // namespace

ListedRange ListRangeOf(const DealSetup& setup, const std::string& written, BatchSession& session) {
    const std::string option = HoleHandName("--list-range", written) + ": ";
    const auto& ranking = session.Ranking();
    if (!ranking && NeedsHandRanking(written)) {
        throw BatchError{ExitFailed, option + ranking.Reason};
    }
    const HandRanking* order = ranking ? ranking->get() : nullptr;
    const auto hole = ParseHoleHand(written, order);
    if (!hole) throw BatchError{ExitRefused, option + hole.Reason};
    if (const auto twice = hole->Cards ? CardGivenTwice(*hole->Cards) : std::nullopt) {
        throw BatchError{ExitRefused, option + "card " + ShortCardText(*twice) + " is given twice"};
    }
    ListedRange listed{written, ListRange(setup, hole->Range, order), ""};
    if (listed.Listing.Hands == 0) {
        throw BatchError{ExitRefused,
                         option + "no hand of it is left once the fixed and dead cards are out"};
    }
    if (order == nullptr) listed.Unranked = ranking.Reason;
    return listed;
}

std::string RangeListingText(const ListedRange& listed) {
    const RangeListing& listing = listed.Listing;
    // A class's hands go on over further lines, under its first hand, where they take more
    // than the columns of a line.
    std::string lines;
    for (const ListedClass& listedClass : listing.Classes) {
        std::string line;
        if (listedClass.Place != 0) {
            const std::string number = std::to_string(listedClass.Place);
            line += std::string(4 - number.size(), ' ') + number + "  ";
        }
        line += SuitClassLabel(listedClass.SuitClass) + " ";
        const int indent = ColumnsOf(line) + 1;
        for (HandIndex hand : listedClass.Hands) {
            line += ' ';
            line += ShortHandText(hand);
        }
        for (const std::string& part : WrappedLines(line, indent)) lines += part + "\n";
    }
    std::string text = listed.Written + ": " +
                       Plural(static_cast<std::size_t>(listing.Hands), "hand", "hands") + " in " +
                       Plural(listing.Classes.size(), "suit class", "suit classes");
    text += listed.Unranked.empty() ? ", best first (place, class, hands)"
                                    : " (class, hands); " + listed.Unranked;
    std::string heading;
    for (const std::string& part : WrappedLines(text, 4)) heading += part + "\n";
    return heading + lines;
}

} // namespace varnix::batch

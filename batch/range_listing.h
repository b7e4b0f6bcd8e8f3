// --list-range: the hands of a hole hand that the setup leaves, best first; the text form here,
// CSV and JSON with the reports' writers (batch/report_writers.h).
#pragma once

#include <string>

#include "analysis/deal_setup.h"
#include "analysis/range_listing.h"
#include "batch/batch_error.h"
#include "batch/batch_session.h"

namespace varnix::batch {

struct ListedRange {
    std::string Written; // the hand as given
    RangeListing Listing;
    std::string Unranked; // why the classes are in class order (the hand ranking's reason); ""
};

// For the setup: the hands that the hole hand stands for without those that hold a fixed card
// of a player at the table, a fixed community card or a dead card (ListRange), by suit class,
// in the order of the session's hand ranking when it can be loaded and in class order otherwise.
// A hand that is refused, or that needs the ranking when it cannot be read, ends the program
// (BatchError: ExitRefused, ExitFailed).
ListedRange ListRangeOf(const DealSetup& setup, const std::string& written, BatchSession& session);

// The listing as text: a line that counts the hands and classes, then one line per suit class
// (place, label, hands).
std::string RangeListingText(const ListedRange& listed);

} // namespace varnix::batch

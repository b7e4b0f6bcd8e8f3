// --list-range: the hands of a hole hand that the setup leaves, as text, best first.
#pragma once

#include <string>

#include "analysis/deal_setup.h"
#include "batch/batch_error.h"

namespace varnix::batch {

// For the setup: the hands that the hole hand stands for without those that hold a fixed card
// of a player at the table, a fixed community card or a dead card (ListRange), one line per suit
// class (place, label, hands), in the order of the hand ranking when it can be loaded and in
// class order otherwise. A hand that is refused, or that needs the ranking when it cannot be
// read, ends the program (BatchError: ExitRefused, ExitFailed).
std::string ListRangeText(const DealSetup& setup, const std::string& written);

} // namespace varnix::batch

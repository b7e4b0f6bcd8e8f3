// The deal target of the trials screen: the entry "Enter the number of trials to run:" on the
// message line, and the target in the deals line.
#pragma once

#include <cstdint>
#include <string_view>

namespace varnix {

inline constexpr std::string_view TrialsQuestion = "Enter the number of trials to run:  ";
static_assert(TrialsQuestion.size() == 36);

// Enter: the deal target from the entry (an entry that is not a number from 1 to DealsMax gives
// DealsMax), then ShowDealsTarget.
void AskTrials();

// DealsTarget into the deals line; the cursor back on its slot and shown.
void ShowDealsTarget();

// DealsTarget from the typed text: its digits, blanks at either end ignored; DealsMax for
// anything that is not a number from 1 to DealsMax.
std::int32_t TrialsFromText(std::string_view text);

} // namespace varnix

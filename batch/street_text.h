// The text of a street report: what was played, each player's equity and the share of the boards
// he is best on, and a bar chart per player of the boards by his equity on them, within 80
// columns, in block characters or, where the output is no UTF-8, in ASCII.
#pragma once

#include <string>
#include <vector>

#include "analysis/street_analysis.h"

namespace varnix::batch {

std::vector<std::string> StreetTextLines(const StreetAnalysis& streets, bool unicode);

// The columns of a bar at its longest.
constexpr int StreetBarColumns = 50;

// A bar of `length` columns (0 to StreetBarColumns), in eighths of a column with the block
// characters, in whole columns of "#" in ASCII; padded with blanks to StreetBarColumns.
std::string StreetBar(double length, bool unicode);

} // namespace varnix::batch

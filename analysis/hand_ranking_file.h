// The hand ranking's file, data/VARNIX.RNK: readable text that lists the suit classes best
// first. After comment lines ("#") comes one line per place: the place, the class written as the
// range item that matches exactly its hands ("AxAyAz", "AxKxQy", "7x5y3z"), its equity in per
// cent and its hands ("AhAdAc AhAdAs ..."), every hand on exactly one line.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/outcome.h"
#include "engine/hand_ranking.h"

namespace varnix {

inline constexpr std::string_view HandRankingFileName = "VARNIX.RNK";

// The class as a range item: ranks from the highest down, the suits as x, y, z in order of
// first appearance.
std::string SuitClassLabel(int suitClass);

// The file's text for a ranking.
std::string HandRankingText(const HandRanking& ranking);

// The ranking in a file's text, checked in full: places 1 to 1755 in order, each line one whole
// suit class under its own label, every hand once, equities from the highest down. Nothing, with
// the reason, when the text is not such a file.
std::optional<HandRanking> ParseHandRankingText(std::string_view text, std::string& reason);

// HandRankingFileName looked up where the help files are (platform::FindTextFile), read and
// parsed, with the file's name as found ("./VARNIX.RNK" in the working directory) and its
// SHA-256; or why not. The one file that the analysis reads: a caller whose ranges have N%
// items loads it before it builds their setup (BuildDealSetup), which keeps it.
Outcome<HandRanking> LoadHandRanking();

// The most bytes of a hand ranking's file; the committed one has about 200,000.
constexpr std::size_t HandRankingMaxBytes = std::size_t{4} << 20;

} // namespace varnix

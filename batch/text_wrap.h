// Lines of the text reports kept within the 80 columns of a terminal: a text too long for one
// line goes on over as many as it takes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace varnix::batch {

// The columns of every line of the text reports.
constexpr int ReportColumns = 80;

// The columns that a text takes: one per character of its UTF-8, and one per byte that is no
// part of a well-formed character (as a file name may hold).
int ColumnsOf(std::string_view text);

// `text` in lines of at most `width` columns, every line after the first begun with `indent`
// blanks. Lines break after a blank or a comma (the blank itself dropped); a word longer than a
// line is cut where the line ends.
std::vector<std::string> WrappedLines(std::string_view text, int indent, int width = ReportColumns);

} // namespace varnix::batch

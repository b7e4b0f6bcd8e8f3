// A line of text built by writing pieces at screen columns, as the report screens place their
// figures; characters are UTF-8 and each takes one column.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace varnix::batch {

class TextRow {
public:
    // Writes text from column `column` (from 1) on, over what stood there.
    void Put(int column, std::string_view text);
    // The column after the last character written so far.
    int End() const { return static_cast<int>(Cells.size()) + 1; }
    // The line without trailing blanks.
    std::string Text() const;

private:
    std::vector<std::string> Cells; // one character per column
};

} // namespace varnix::batch

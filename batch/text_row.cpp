/*
 * Keeps one string per column, so writing over a column replaces a whole character, however many
 * bytes it has.
 */
#include "batch/text_row.h"

#include <algorithm>

#include "platform/utf8.h"

namespace varnix::batch {

void TextRow::Put(int column, std::string_view text) {
    auto cell = static_cast<std::size_t>(column - 1);
    while (!text.empty()) {
        // Taking at least one byte lets the loop end even if the length comes back as 0.
        const std::size_t length = std::max<std::size_t>(1, platform::Utf8SequenceLength(text));
        if (Cells.size() <= cell) Cells.resize(cell + 1, " ");
        Cells[cell++] = std::string(text.substr(0, length));
        text.remove_prefix(length);
    }
}

std::string TextRow::Text() const {
    std::size_t used = Cells.size();
    while (used > 0 && Cells[used - 1] == " ") --used;
    std::string text;
    for (std::size_t i = 0; i < used; ++i) text += Cells[i];
    return text;
}

} // namespace varnix::batch

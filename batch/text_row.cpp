#include "batch/text_row.h"

#include <algorithm>

namespace varnix::batch {
namespace {

// The length of the UTF-8 sequence that starts with this byte.
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

} // namespace

void TextRow::Put(int column, std::string_view text) {
    auto cell = static_cast<std::size_t>(column - 1);
    while (!text.empty()) {
        const std::size_t length =
            std::min(SequenceLength(static_cast<unsigned char>(text[0])), text.size());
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

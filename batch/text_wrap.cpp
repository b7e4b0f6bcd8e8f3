#include "batch/text_wrap.h"

#include <algorithm>

#include "platform/utf8.h"

namespace varnix::batch {
namespace {

// The bytes of the character (or of the lone byte) at the start of `text`.
std::size_t CharacterBytes(std::string_view text) {
    return std::max<std::size_t>(1, platform::Utf8SequenceLength(text));
}

} // namespace

int ColumnsOf(std::string_view text) {
    int columns = 0;
    for (; !text.empty(); ++columns) text.remove_prefix(CharacterBytes(text));
    return columns;
}

std::vector<std::string> WrappedLines(std::string_view text, int indent, int width) {
    std::vector<std::string> lines;
    std::string line;
    int room = width;
    while (!text.empty()) {
        // The characters that fit, and the last place after which the line may break.
        std::size_t fits = 0, lastBreak = 0;
        for (int columns = 0; fits < text.size() && columns < room; ++columns) {
            const std::size_t bytes = CharacterBytes(text.substr(fits));
            if (text[fits] == ' ' || text[fits] == ',') lastBreak = fits + bytes;
            fits += bytes;
        }
        if (fits < text.size() && text[fits] == ' ') lastBreak = fits + 1;
        const std::size_t taken = fits == text.size() || lastBreak == 0 ? fits : lastBreak;
        std::string_view piece = text.substr(0, taken);
        while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
        lines.push_back(line + std::string(piece));
        text.remove_prefix(taken);
        while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
        line = std::string(static_cast<std::size_t>(indent), ' ');
        room = width - indent;
    }
    if (lines.empty()) lines.emplace_back();
    return lines;
}

} // namespace varnix::batch

/*
 * Builds and releases the doubly linked chain of lines that the loader extends at TextTail and
 * that scrolling and printing walk from TextHead.
 */
#include "viewer/text_lines.h"

#include <algorithm>
#include <new>

#include "platform/text_file.h"

namespace varnix {

std::string_view LineText(const TextLine& line) {
    // The view points into the node's own block, so it must not be used after FreeText.
    return {reinterpret_cast<const char*>(line.Text + 1), line.Text[0]};
}

bool AppendTextLine(std::string_view text) {
    const std::size_t length = std::min(text.size(), platform::TextLineMax);
    auto* line = new (std::nothrow) TextLine;
    if (line == nullptr) return false;
    line->Text = new (std::nothrow) unsigned char[length + 1];
    if (line->Text == nullptr) {
        // Nothing is linked or counted yet, so giving back the node leaves the chain as it was.
        delete line;
        return false;
    }
    line->Size = static_cast<std::uint16_t>(length + 1);
    line->Text[0] = static_cast<unsigned char>(length);
    std::copy_n(text.begin(), length, line->Text + 1);
    ++TextLineCount;
    line->Number = TextLineCount;
    line->Prev = TextTail;
    if (TextTail == nullptr) {
        TextHead = line;
    } else {
        TextTail->Next = line;
    }
    TextTail = line;
    return true;
}

void FreeText() {
    while (TextHead != nullptr) {
        TextLine* next = TextHead->Next;
        delete[] TextHead->Text;
        delete TextHead;
        TextHead = next;
    }
    // AppendTextLine takes a null tail as the sign to start a new chain.
    TextTail = nullptr;
    TextTopLine = nullptr;
    TextLineCount = 0;
    TextLoaded = false;
    TextComplete = false;
}

} // namespace varnix

// The viewer's text in memory: the lines of the file as a chain of nodes, each holding
// exactly its own characters, and the state that ties the chain to its file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace varnix {

struct TextLine {
    // The line as a length-prefixed string: a length byte, then the characters, in a block
    // of exactly Size bytes.
    unsigned char* Text = nullptr;
    // Length + 1: up to 256, so wider than a byte.
    std::uint16_t Size = 0;
    TextLine* Prev = nullptr;
    TextLine* Next = nullptr;
    // 1 for the first line.
    std::int32_t Number = 0;
};

// The first and last line; none when nothing is loaded.
inline TextLine* TextHead = nullptr;
inline TextLine* TextTail = nullptr;
// The number of lines loaded. Wider than the 16 bits that line numbers once had, so that
// any file that fits in memory counts right.
inline std::int32_t TextLineCount = 0;

// The line on the first text row, and the number of the line that should be there.
inline TextLine* TextTopLine = nullptr;
inline std::int32_t TextTopNumber = 1;

// The name of the file last asked for (at most 80 characters); while TextLoaded the chain
// holds its lines, and TextComplete says that the whole file was read.
inline std::string CurrentTextFile;
inline bool TextLoaded = false;
inline bool TextComplete = false;

std::string_view LineText(const TextLine& line);

// Links a new line holding text (at most 255 characters) after TextTail and counts it.
// False, with nothing changed, when the memory for it cannot be had.
bool AppendTextLine(std::string_view text);

// Releases every line; nothing is loaded afterwards.
void FreeText();

} // namespace varnix

// UTF-8, the encoding of the terminal and of text files on Linux: one character appended
// in its bytes, and the well-formed sequences of a text taken apart again.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace varnix::platform {

// True for the bytes 0x80..0xBF that continue a sequence.
inline bool IsUtf8Continuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Appends the UTF-8 bytes of one character.
void AppendUtf8(std::string& out, char32_t c);

// The length of the well-formed UTF-8 sequence at the start of text, 0 when there is none
// (no overlong forms, no surrogates, nothing above U+10FFFF).
std::size_t Utf8SequenceLength(std::string_view text);

// The character of the sequence of the given length at the start of text, which
// Utf8SequenceLength has found well formed.
char32_t DecodeUtf8Sequence(std::string_view text, std::size_t length);

// True when the whole text is well-formed UTF-8.
bool IsUtf8(std::string_view text);

} // namespace varnix::platform

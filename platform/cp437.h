// Code page 437, the character set of the PC text screen, and its Unicode equivalents.
//
// Every cell of the screen holds a CP437 code. The terminal shows it as the Unicode
// character of Cp437ToUnicode: codes 1..31 and 127 are the PC's glyphs (faces, suits,
// arrows, the house), 128..255 the accented letters, box drawing, shades, Greek letters and
// mathematical signs. Code 0 shows as a blank, like on the PC.
//
// UnicodeToCp437 goes the other way, for text read from UTF-8 files: the ASCII range
// U+0000..U+007F keeps its codes (tabs and other control characters included), every other
// character of the table gives its code, and a character without a CP437 form gives none.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace varnix::platform {

char32_t Cp437ToUnicode(std::uint8_t code);

std::optional<std::uint8_t> UnicodeToCp437(char32_t codePoint);

// UTF-8 text of a string of code page 437 codes, glyph by glyph.
std::string Cp437ToUtf8(std::string_view codes);

} // namespace varnix::platform

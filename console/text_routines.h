// Text routines shared by the screens. Texts are code page 437 bytes; only a..z change case
// and only the blank (32) counts as blank.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace varnix {

inline constexpr std::size_t MaxLineLength = 80;

constexpr std::uint8_t UpperCaseChar(std::uint8_t c) {
    return c >= 'a' && c <= 'z' ? static_cast<std::uint8_t>(c - 'a' + 'A') : c;
}

std::string UpperCaseStr(std::string_view s);
// s := UpperCaseStr(s), cut to 80 characters.
void UpperCaseInPlace(std::string& s);
// n copies of ch.
std::string RepeatChar(char ch, int n);
void TrimLeft(std::string& s);
void TrimRight(std::string& s);

} // namespace varnix

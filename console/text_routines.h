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

std::string UpperCaseStr(std::string_view S);
// S := UpperCaseStr(S), cut to 80 characters.
void UpperCaseInPlace(std::string& S);
// N copies of Ch.
std::string RepeatChar(char Ch, int N);
void TrimLeft(std::string& S);
void TrimRight(std::string& S);

} // namespace varnix

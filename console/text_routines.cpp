/*
 * Works byte by byte; functions taking a string by reference edit it in place, the others return a
 * new one.
 */
#include "console/text_routines.h"

#include <algorithm>

namespace varnix {

std::string UpperCaseStr(std::string_view s) {
    std::string upper(s);
    for (char& c : upper) c = static_cast<char>(UpperCaseChar(static_cast<std::uint8_t>(c)));
    return upper;
}

void UpperCaseInPlace(std::string& s) {
    s = UpperCaseStr(s);
    if (s.size() > MaxLineLength) s.resize(MaxLineLength);
}

std::string RepeatChar(char ch, int n) {
    // A negative n would become a huge size in the cast, so it counts as 0.
    return std::string(static_cast<std::size_t>(std::max(n, 0)), ch);
}

void TrimLeft(std::string& s) {
    // For an all-blank text the search gives npos, which min turns into the full length, leaving
    // it empty.
    s.erase(0, std::min(s.find_first_not_of(' '), s.size()));
}

void TrimRight(std::string& s) {
    const std::size_t last = s.find_last_not_of(' ');
    s.resize(last == std::string::npos ? 0 : last + 1);
}

} // namespace varnix

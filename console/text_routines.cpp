#include "console/text_routines.h"

#include <algorithm>

namespace varnix {

std::string UpperCaseStr(std::string_view S) {
    std::string upper(S);
    for (char& c : upper) c = static_cast<char>(UpperCaseChar(static_cast<std::uint8_t>(c)));
    return upper;
}

void UpperCaseInPlace(std::string& S) {
    S = UpperCaseStr(S);
    if (S.size() > MaxLineLength) S.resize(MaxLineLength);
}

std::string RepeatChar(char Ch, int N) {
    return std::string(static_cast<std::size_t>(std::max(N, 0)), Ch);
}

void TrimLeft(std::string& S) {
    S.erase(0, std::min(S.find_first_not_of(' '), S.size()));
}

void TrimRight(std::string& S) {
    const std::size_t last = S.find_last_not_of(' ');
    S.resize(last == std::string::npos ? 0 : last + 1);
}

} // namespace varnix

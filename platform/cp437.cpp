/*
 * Converts between code page 437 bytes and Unicode from a single table of 256 glyphs. A code
 * indexes the table directly; the way back searches a copy sorted by character, built at compile
 * time. ASCII skips that search. Code 0 does not survive a round trip: it becomes a space, which
 * comes back as 32.
 */
#include "platform/cp437.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/utf8.h"

namespace varnix::platform {
namespace {

constexpr std::array<char32_t, 256> Glyphs = {
    // 0x00..0x1F: blank, then the PC glyphs of the control codes
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
    // 0x20..0x7F: ASCII, with the house at 0x7F
    U' ', U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
    U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    U'@', U'A', U'B', U'C', U'D', U'E', U'F', U'G', U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
    U'P', U'Q', U'R', U'S', U'T', U'U', U'V', U'W', U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    U'`', U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
    U'p', U'q', U'r', U's', U't', U'u', U'v', U'w', U'x', U'y', U'z', U'{', U'|', U'}', U'~', U'⌂',
    // 0x80..0xFF
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',
    U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',
    U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»',
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
    U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■',
    U'\u00A0'};

// An array accepts too few initialisers, so a dropped glyph would shift those after it and leave 0
// at 0xFF. The check at 0x7F pins the first half separately.
static_assert(Glyphs[0x7F] == U'⌂' && Glyphs[0xFF] == U'\u00A0',
              "one glyph for each of the 256 codes");

// The reverse table: the codes outside ASCII (1..31, 127 and 128..255) sorted by their
// Unicode character, for a binary search.
constexpr int ReverseCount = 31 + 1 + 128;

// Pairs compare by character first, which gives the order the search needs. Code 0 is left out
// because its glyph is the ordinary space. The loop must fill exactly ReverseCount entries; an
// unfilled one would sort to the front as character 0.
constexpr std::array<std::pair<char32_t, std::uint8_t>, ReverseCount> BuildReverse() {
    std::array<std::pair<char32_t, std::uint8_t>, ReverseCount> pairs{};
    int n = 0;
    for (int code = 1; code < 256; ++code) {
        if (code >= 32 && code < 127) continue;
        pairs[n++] = {Glyphs[code], static_cast<std::uint8_t>(code)};
    }
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

constexpr auto Reverse = BuildReverse();

} // namespace

char32_t Cp437ToUnicode(std::uint8_t code) {
    return Glyphs[code];
}

std::optional<std::uint8_t> UnicodeToCp437(char32_t codePoint) {
    // Control characters pass through as their own numbers, so 10 gives 10, and the glyph U'◙'
    // also gives 10 through the table.
    if (codePoint < 0x80) return static_cast<std::uint8_t>(codePoint);
    auto found = std::lower_bound(Reverse.begin(), Reverse.end(), codePoint,
                                  [](const auto& entry, char32_t c) { return entry.first < c; });
    // The search stops at the first entry not below the character, which need not be a match:
    // U+20AC lands on U'←' (U+2190) and so gives nullopt.
    if (found == Reverse.end() || found->first != codePoint) return std::nullopt;
    return found->second;
}

std::string Cp437ToUtf8(std::string_view codes) {
    std::string out;
    // No glyph lies above U+FFFF, so three UTF-8 bytes for each code are enough.
    out.reserve(codes.size() * 3);
    // The cast matters where char is signed: byte 0x80 must index entry 128, not a negative one.
    for (char c : codes) AppendUtf8(out, Cp437ToUnicode(static_cast<std::uint8_t>(c)));
    return out;
}

} // namespace varnix::platform

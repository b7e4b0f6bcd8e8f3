#include "analysis/quoted.h"

#include "platform/utf8.h"

namespace varnix {
namespace {

// C0 and C1 controls and DEL: a terminal acts on them instead of showing them.
bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

void AppendEscaped(std::string& out, std::string_view bytes) {
    constexpr std::string_view Digits = "0123456789abcdef";
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        out += "\\x";
        out += Digits[code >> 4];
        out += Digits[code & 0xF];
    }
}

} // namespace

std::string_view FirstCharacter(std::string_view text) {
    const std::size_t length = platform::Utf8SequenceLength(text);
    return text.substr(0, length == 0 ? 1 : length);
}

std::string ShownText(std::string_view text) {
    std::string shown;
    while (!text.empty()) {
        const std::size_t length = platform::Utf8SequenceLength(text);
        const std::string_view character = text.substr(0, length == 0 ? 1 : length);
        if (length == 0 || IsControl(platform::DecodeUtf8Sequence(text, length))) {
            AppendEscaped(shown, character);
        } else {
            shown += character;
        }
        text.remove_prefix(character.size());
    }
    return shown;
}

std::string Quoted(std::string_view text, char mark) {
    return mark + ShownText(text) + mark;
}

} // namespace varnix

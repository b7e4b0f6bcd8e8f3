#include "batch/spot_lines.h"

namespace varnix::batch {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The characters that a backslash keeps as they are within double quotes; before any other, the
// backslash stands for itself.
bool EscapedInDoubleQuotes(char c) {
    return c == '"' || c == '\\' || c == '$' || c == '`';
}

} // namespace

Outcome<std::vector<std::string>> SpotWords(std::string_view line) {
    using Words = Outcome<std::vector<std::string>>;
    std::vector<std::string> words;
    std::string word;
    bool begun = false; // a word is being read, though it may still be empty ("")
    std::size_t at = 0;
    while (at < line.size()) {
        const char c = line[at++];
        if (IsBlank(c)) {
            if (begun) words.push_back(std::move(word));
            word.clear();
            begun = false;
            continue;
        }
        if (c == '#' && !begun) break;
        begun = true;
        if (c == '\\') {
            if (at == line.size()) return Words::Refused("a backslash ends the line");
            word += line[at++];
        } else if (c == '\'') {
            const std::size_t end = line.find('\'', at);
            if (end == std::string_view::npos)
                return Words::Refused("a single quote is not closed");
            word.append(line.substr(at, end - at));
            at = end + 1;
        } else if (c == '"') {
            for (;;) {
                if (at == line.size()) return Words::Refused("a double quote is not closed");
                const char inside = line[at++];
                if (inside == '"') break;
                if (inside == '\\' && at < line.size() && EscapedInDoubleQuotes(line[at])) {
                    word += line[at++];
                } else {
                    word += inside;
                }
            }
        } else {
            word += c;
        }
    }
    if (begun) words.push_back(std::move(word));
    return Given(std::move(words));
}

} // namespace varnix::batch

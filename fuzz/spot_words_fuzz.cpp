// Any bytes as a line of a spots file (--spots). It splits into words or says why not, one
// line; the words written back, each in single quotes (a quote as '\''), split into the same
// words again; and a line that splits gives at most as many words as it has characters.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "batch/spot_lines.h"
#include "fuzz/fuzz_support.h"

namespace varnix::fuzz {
namespace {

std::string QuotedBack(const std::vector<std::string>& words) {
    std::string line;
    for (const std::string& word : words) {
        line += line.empty() ? "'" : " '";
        for (char c : word) line += c == '\'' ? std::string("'\\''") : std::string(1, c);
        line += '\'';
    }
    return line;
}

} // namespace
} // namespace varnix::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace varnix::fuzz;
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const auto words = varnix::batch::SpotWords(line);
    if (!words) {
        Require(!words.Reason.empty() && words.Reason.find('\n') == std::string::npos,
                "a line that does not split says why, in one line");
        return 0;
    }
    Require(words->size() <= size, "no more words than characters");
    const auto again = varnix::batch::SpotWords(QuotedBack(*words));
    Require(again && *again == *words, "the words quoted back split into the same words");
    return 0;
}

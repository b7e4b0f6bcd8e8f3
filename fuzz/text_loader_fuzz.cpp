// Any bytes as a help file: the viewer loads them through the platform's line reader into
// its chain of lines, and the chain must hold every line of the file in order, each as the
// reader gave it and none longer than a line may be. The text rows then show the right lines
// when the text is drawn at the top, moved on by a line and by a page, drawn at the end,
// moved back by a line and by a page, and drawn at the top again.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/screen.h"
#include "platform/text_file.h"
#include "viewer/text_lines.h"
#include "viewer/text_loader.h"
#include "viewer/text_printing.h"
#include "viewer/text_scroll.h"
#include "viewer/viewer_window.h"

namespace varnix::fuzz {
namespace {

constexpr std::string_view FileName = "FUZZ.TXT";

void WriteFile(std::string_view content) {
    std::ofstream out(std::string(FileName), std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    Require(out.good(), "the scratch file can be written");
}

// The lines of the file as bytes, split at LF, with the CR of a CR LF taken off.
std::vector<std::string_view> RawLines(std::string_view content) {
    std::vector<std::string_view> lines;
    while (!content.empty()) {
        const std::size_t end = content.find('\n');
        std::string_view line = content.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.push_back(line);
        content.remove_prefix(end == std::string_view::npos ? content.size() : end + 1);
    }
    return lines;
}

bool PlainAscii(std::string_view line) {
    for (char c : line) {
        if (c < 32 || c > 126) return false;
    }
    return line.size() <= platform::TextLineMax;
}

// What the reader gives for each line of the file, read on its own.
std::vector<std::string> ReaderLines() {
    std::vector<std::string> lines;
    platform::TextFile file;
    Require(platform::OpenTextFile(file, FileName), "the reader opens the file");
    std::string line;
    platform::TextRead got;
    while ((got = platform::ReadTextLine(file, line)) == platform::TextRead::Line)
        lines.push_back(line);
    platform::CloseTextFile(file);
    Require(got == platform::TextRead::EndOfFile, "the reader reaches the end");
    return lines;
}

void CheckChain(std::string_view content) {
    const std::vector<std::string_view> raw = RawLines(content);
    const std::vector<std::string> expected = ReaderLines();
    Require(expected.size() == raw.size(), "one line for every line end, and the last line");
    Require(TextLineCount == static_cast<std::int32_t>(raw.size()), "every line is counted");
    const TextLine* previous = nullptr;
    std::size_t index = 0;
    for (const TextLine* line = TextHead; line != nullptr; line = line->Next, ++index) {
        Require(index < raw.size(), "the chain holds no extra line");
        Require(line->Prev == previous && line->Number == static_cast<std::int32_t>(index + 1),
                "the chain is linked and numbered in order");
        const std::string_view text = LineText(*line);
        Require(line->Size == text.size() + 1 && text.size() <= platform::TextLineMax,
                "a line holds at most 255 characters in a block of its size");
        Require(text == expected[index], "a line holds what the reader gave");
        const bool byteOrderMark = index == 0 && raw[0].starts_with("\xEF\xBB\xBF");
        if (!byteOrderMark && PlainAscii(raw[index]))
            Require(text == raw[index], "plain ASCII is taken as it stands");
        std::string printable(text);
        MakePrintable(printable);
        previous = line;
    }
    Require(index == raw.size() && TextTail == previous, "the chain ends at its last line");
}

// The text rows must show the lines from Top on, cut at the right edge, blank below the
// last line; the title and command rows stay as they were.
void CheckRows(std::int32_t top) {
    const TextLine* line = TextHead;
    while (line != nullptr && line->Number < top) line = line->Next;
    for (int row = 1; row <= TextRowCount; ++row) {
        std::string want = line != nullptr ? std::string(LineText(*line)) : std::string();
        want.resize(platform::ScreenWidth, ' ');
        const platform::ScreenRow& cells = platform::Screen.Cells[TextWindowTop + row - 1];
        for (std::size_t x = 0; x < want.size(); ++x) {
            Require(cells.Items[x].Char == static_cast<std::uint8_t>(want[x]),
                    "a text row shows its line");
        }
        if (line != nullptr) line = line->Next;
    }
    const platform::ScreenRow blank{};
    Require(platform::Screen.Cells[1] == blank &&
                platform::Screen.Cells[platform::ScreenHeight] == blank,
            "nothing is drawn outside the text rows");
}

void CheckScrolling() {
    UseTextWindow();
    RepaintNeeded = true;
    std::int32_t top = 1;
    auto show = [&](std::int32_t wanted) {
        top = wanted;
        ShowFrom(top);
        Require(top >= 1 && (top <= TextLineCount || TextLineCount == 0),
                "the top line stays within the text");
        CheckRows(top);
    };
    show(1);
    show(top + 1);
    show(top + 1);
    show(top + TextRowCount);
    // The end and the top are drawn afresh: scrolling a long text there row by row would take
    // most of the run and check nothing that a page does not.
    RepaintNeeded = true;
    show(TextLineCount + 1);
    show(top - 1);
    show(top - TextRowCount);
    RepaintNeeded = true;
    show(1);
}

} // namespace
} // namespace varnix::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace varnix;
    const std::string_view content(reinterpret_cast<const char*>(data), size);
    const fuzz::InScratchDirectory scratch;
    fuzz::FreshHeadlessConsole();
    fuzz::WriteFile(content);
    CurrentTextFile = std::string(fuzz::FileName);
    fuzz::Require(LoadTextFile() && TextLoaded && TextComplete, "the whole file loads");
    fuzz::CheckChain(content);
    fuzz::CheckScrolling();
    FreeText();
    fuzz::Require(TextHead == nullptr && TextLineCount == 0, "nothing stays loaded");
    return 0;
}

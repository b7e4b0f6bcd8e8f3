/*
 * Checks that text files are found by DOS names whatever their case, read line by line and
 * converted from UTF-8 to CP437. OpenTextFile comes first, then ReadTextLine gives a line, the end
 * or an error until CloseTextFile. A failed open leaves a code that TakeIoResult hands over. Most
 * tests create their files in a temporary tree that is also the working directory.
 */
#include "platform/text_file.h"

#include <gtest/gtest.h>

#include "platform/dos_io.h"
#include "tests/support/temp_tree.h"

namespace varnix::platform {
namespace {

using TextFiles = varnix::testing::DosTree;

std::vector<std::string> ReadAll(std::string_view name) {
    TextFile file;
    std::vector<std::string> lines;
    // EXPECT is used because the ASSERT macros work only in functions that return void. A read
    // error also ends the loop below, and the check after it then fails.
    EXPECT_TRUE(OpenTextFile(file, name));
    std::string line;
    while (ReadTextLine(file, line) == TextRead::Line) lines.push_back(line);
    EXPECT_EQ(ReadTextLine(file, line), TextRead::EndOfFile) << "the end stays the end";
    CloseTextFile(file);
    return lines;
}

// A character without a CP437 code becomes a single question mark, however many bytes it had. Tabs
// fill up to the next multiple of eight columns, so "a" is followed by seven spaces and "1234567"
// by one. One bad byte makes the whole text count as CP437: in E2 99 A5 FF the first three bytes
// would otherwise be a heart.
TEST(Utf8Text, BecomesCp437) {
    struct Case {
        const char* utf8;
        std::string cp437;
    } cases[] = {
        {"\u2665\u2666\u2663\u2660", "\x03\x04\x05\x06"},
        {"\u2554\u2550\u2557\u2551\u255A\u255D\u2500\u2502", "\xC9\xCD\xBB\xBA\xC8\xBC\xC4\xB3"},
        {"Z\u00FCrich \u00B1 \u00BD", "Z\x81rich \xF1 \xAB"},
        {"\u25C4\u2500\u2518 \u2191\u2193", "\x11\xC4\xD9 \x18\x19"},
        {"\u20AC \u65E5\u672C \U0001F0A1", "? ?? ?"},
        {"plain ASCII", "plain ASCII"},
        {"a\tb\tc", "a       b       c"},
        {"1234567\t|", "1234567 |"},
        // Not UTF-8: taken byte for byte as CP437 codes.
        {"\xC9\xCD\xCD\xBB", "\xC9\xCD\xCD\xBB"},
        {"\xE2\x99\xA5\xFF", "\xE2\x99\xA5\xFF"},
        {"\xC0\xAF overlong", "\xC0\xAF overlong"},
        {"\xED\xA0\x80 surrogate", "\xED\xA0\x80 surrogate"},
        {"\xE2\x99 cut", "\xE2\x99 cut"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utf8ToCp437(c.utf8), c.cp437) << c.utf8;
}

TEST_F(TextFiles, LinesEndWithLfOrCrLfAndTheLastNeedsNone) {
    MakeFile("VARNIX.HLP", "one\r\ntwo\n\nfour\r\n\xEF\xBB\xBFnot first\nlast");
    EXPECT_EQ(ReadAll("VARNIX.HLP"),
              (std::vector<std::string>{"one", "two", "", "four", "?not first", "last"}))
        << "a byte-order mark after the start has no CP437 form";
    // At the very start of a file the byte-order mark is dropped without a trace.
    MakeFile("BOM.TXT", "\xEF\xBB\xBF"
                        "first\n");
    EXPECT_EQ(ReadAll("BOM.TXT"), std::vector<std::string>{"first"});
    MakeFile("EMPTY.TXT", "");
    EXPECT_TRUE(ReadAll("EMPTY.TXT").empty());
    // A line feed ends a line and does not begin another, so this file has one empty line and the
    // empty file has none.
    MakeFile("NEWLINE.TXT", "\n");
    EXPECT_EQ(ReadAll("NEWLINE.TXT"), std::vector<std::string>{""});
}

TEST_F(TextFiles, LongLinesAreCutAt255AndTheRestSkipped) {
    std::string hearts;
    // Each heart takes three bytes in UTF-8 but one code in CP437. The limit counts converted
    // codes, so 255 hearts remain and not 85.
    for (int i = 0; i < 400; ++i) hearts += "\u2665";
    MakeFile("LONG.TXT", std::string(300, 'x') + "\nnext\n" + hearts + "\n" +
                             std::string(100000, 'y') + "\r\nafter");
    auto lines = ReadAll("LONG.TXT");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], std::string(255, 'x'));
    EXPECT_EQ(lines[1], "next");
    EXPECT_EQ(lines[2], std::string(255, '\x03'));
    EXPECT_EQ(lines[3], std::string(255, 'y'));
    EXPECT_EQ(lines[4], "after");
}

TEST_F(TextFiles, FoundInTheWorkingDirectoryWhateverTheCase) {
    MakeFile("varnix.inf", "information\n");
    // The result is the name as it is spelled on disk.
    EXPECT_EQ(FindTextFile("VARNIX.INF"), "varnix.inf");
    EXPECT_EQ(ReadAll("VARNIX.INF"), std::vector<std::string>{"information"});
    MakeDir("docs");
    MakeFile("docs/Other.Txt", "other\n");
    EXPECT_EQ(ReadAll("DOCS\\OTHER.TXT"), std::vector<std::string>{"other"});
    EXPECT_EQ(ReadAll(DosRoot() + "\\DOCS\\OTHER.TXT"), std::vector<std::string>{"other"});

    TextFile file;
    EXPECT_FALSE(OpenTextFile(file, "NOSUCH.TXT"));
    EXPECT_EQ(TakeIoResult(), IoFileNotFound);
    EXPECT_FALSE(OpenTextFile(file, "DOCS")) << "a directory is no text file";
    EXPECT_EQ(TakeIoResult(), IoFileNotFound);
    std::string line;
    // A file that failed to open reports an error, not an end that could pass for an empty file.
    EXPECT_EQ(ReadTextLine(file, line), TextRead::Error);
}

TEST(TextFileRead, ReadErrorIsReported) {
    // Reading the process's own memory at address 0 fails with an I/O error.
    TextFile file;
    // Drive C: stands for the root directory, so this name leads to /proc/self/mem, which can be
    // opened although its first read fails.
    ASSERT_TRUE(OpenTextFile(file, "C:\\PROC\\SELF\\MEM"));
    std::string line;
    EXPECT_EQ(ReadTextLine(file, line), TextRead::Error);
    // The error stays on a second read and does not turn into the end of the file.
    EXPECT_EQ(ReadTextLine(file, line), TextRead::Error);
    CloseTextFile(file);
}

} // namespace
} // namespace varnix::platform

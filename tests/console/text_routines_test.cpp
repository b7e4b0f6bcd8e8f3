/*
 * Checks the upper-case, repeat and trim helpers on plain byte strings, edge cases included.
 */
#include "console/text_routines.h"

#include <gtest/gtest.h>

namespace varnix {
namespace {

TEST(TextRoutinesTest, UpperCaseChangesOnlyAsciiLetters) {
    // The characters ` and { stand right before a and after z, so they test both ends of the
    // range.
    EXPECT_EQ(UpperCaseStr("abz AZ09 -m/\x81\x82{`"), "ABZ AZ09 -M/\x81\x82{`");
    std::string s(100, 'q');
    // The string is also cut to 80 characters.
    UpperCaseInPlace(s);
    EXPECT_EQ(s, std::string(80, 'Q'));
}

TEST(TextRoutinesTest, RepeatChar) {
    EXPECT_EQ(RepeatChar('\xCD', 3), "\xCD\xCD\xCD");
    EXPECT_EQ(RepeatChar('x', 0), "");
}

TEST(TextRoutinesTest, TrimOnlyBlanks) {
    struct Case {
        std::string In, Left, Right;
    };
    const Case cases[] = {
        {"  ab  ", "ab  ", "  ab"},     {"    ", "", ""},          {"", "", ""},
        {"\tab\t", "\tab\t", "\tab\t"}, {" a b ", "a b ", " a b"},
    };
    // Only spaces are trimmed: tabs stay, and an all-blank string becomes empty.
    for (const Case& c : cases) {
        std::string left = c.In, right = c.In;
        TrimLeft(left);
        TrimRight(right);
        EXPECT_EQ(left, c.Left) << '"' << c.In << '"';
        EXPECT_EQ(right, c.Right) << '"' << c.In << '"';
    }
}

} // namespace
} // namespace varnix

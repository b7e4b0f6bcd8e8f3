/*
 * Checks the mapping between the 256 codes of the PC screen and Unicode in both directions, then
 * the conversion of whole strings to UTF-8.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

namespace varnix::platform {
namespace {

// Codes below 32 and code 127 must give their screen glyphs, not control characters.
TEST(Cp437Test, GlyphsOfThePcScreen) {
    EXPECT_EQ(Cp437ToUnicode(0), U' ');
    EXPECT_EQ(Cp437ToUnicode(1), U'☺');
    EXPECT_EQ(Cp437ToUnicode(3), U'♥');
    EXPECT_EQ(Cp437ToUnicode(4), U'♦');
    EXPECT_EQ(Cp437ToUnicode(5), U'♣');
    EXPECT_EQ(Cp437ToUnicode(6), U'♠');
    EXPECT_EQ(Cp437ToUnicode(16), U'►');
    EXPECT_EQ(Cp437ToUnicode(24), U'↑');
    EXPECT_EQ(Cp437ToUnicode(31), U'▼');
    EXPECT_EQ(Cp437ToUnicode('A'), U'A');
    EXPECT_EQ(Cp437ToUnicode(127), U'⌂');
    EXPECT_EQ(Cp437ToUnicode(0x80), U'Ç');
    EXPECT_EQ(Cp437ToUnicode(0xB0), U'░');
    EXPECT_EQ(Cp437ToUnicode(0xC9), U'╔');
    EXPECT_EQ(Cp437ToUnicode(0xDA), U'┌');
    EXPECT_EQ(Cp437ToUnicode(0xE1), U'ß');
    EXPECT_EQ(Cp437ToUnicode(0xFB), U'√');
    EXPECT_EQ(Cp437ToUnicode(0xFE), U'■');
    EXPECT_EQ(Cp437ToUnicode(0xFF), U'\u00A0');
}

TEST(Cp437Test, EveryGlyphLeadsBackToItsCode) {
    // Code 0 is left out because it shows as a blank, and a blank leads back to 32.
    for (int code = 1; code < 256; ++code) {
        const auto back = UnicodeToCp437(Cp437ToUnicode(static_cast<std::uint8_t>(code)));
        ASSERT_TRUE(back.has_value()) << code;
        EXPECT_EQ(*back, code);
    }
}

// Going back, a code can have two sources: 0x7F and the house glyph both give 127.
TEST(Cp437Test, AsciiKeepsItsCodesAndOtherCharactersHaveNone) {
    EXPECT_EQ(UnicodeToCp437(U'\t'), 9);
    EXPECT_EQ(UnicodeToCp437(U'\0'), 0);
    EXPECT_EQ(UnicodeToCp437(0x7F), 127);
    EXPECT_EQ(UnicodeToCp437(U' '), 32);
    EXPECT_FALSE(UnicodeToCp437(U'€').has_value());
    EXPECT_FALSE(UnicodeToCp437(U'✓').has_value());
    EXPECT_FALSE(UnicodeToCp437(0x1F0A1).has_value());
    // One past the last Unicode code point.
    EXPECT_FALSE(UnicodeToCp437(0x110000).has_value());
}

TEST(Cp437Test, Utf8OfCodes) {
    EXPECT_EQ(Cp437ToUtf8("A\x03\xC9\xFB"), "A♥╔√");
    // The length is given because a plain literal would end at its zero byte.
    EXPECT_EQ(Cp437ToUtf8(std::string_view("\0", 1)), " ");
}

} // namespace
} // namespace varnix::platform

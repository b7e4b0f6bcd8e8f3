/*
 * Takes code points to UTF-8 and back, checking the sequence length in between, and checks that
 * ill-formed bytes get the length 0.
 */
#include "platform/utf8.h"

#include <gtest/gtest.h>

namespace varnix::platform {
namespace {

TEST(Utf8Test, CharactersOfEveryLengthGoThereAndBack) {
    const struct {
        char32_t Char;
        std::string_view Bytes;
    } cases[] = {
        {U'A', "A"},
        {U'é', "\xC3\xA9"},
        {U'╔', "\xE2\x95\x94"},
        {U'\U0001F0A1', "\xF0\x9F\x82\xA1"},
    };
    for (const auto& c : cases) {
        std::string out;
        AppendUtf8(out, c.Char);
        EXPECT_EQ(out, c.Bytes);
        ASSERT_EQ(Utf8SequenceLength(out), c.Bytes.size());
        EXPECT_EQ(DecodeUtf8Sequence(out, out.size()), c.Char);
    }
}

TEST(Utf8Test, IllFormedSequencesHaveNoLength) {
    // The list holds empty text, a lone continuation byte, an overlong form, a cut sequence, a
    // surrogate, a value above U+10FFFF and a five-byte form.
    for (std::string_view bad : {"", "\x80", "\xC0\xAF", "\xE2\x95", "\xED\xA0\x80",
                                 "\xF4\x90\x80\x80", "\xF8\x88\x80\x80\x80"})
        EXPECT_EQ(Utf8SequenceLength(bad), 0u) << bad.size();
    EXPECT_TRUE(IsUtf8("plain \xE2\x99\xA0"));
    EXPECT_FALSE(IsUtf8("cut \xE2\x99"));
}

} // namespace
} // namespace varnix::platform

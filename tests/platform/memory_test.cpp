#include "platform/memory.h"

#include <gtest/gtest.h>

namespace varnix::platform {
namespace {

TEST(Memory, PlentyUnlessATestLowersIt) {
    EXPECT_GE(LargestFreeBlock(), std::int64_t{1} << 20);
    EXPECT_GE(TotalFreeMemory(), LargestFreeBlock());

    SetFreeMemory(100);
    EXPECT_EQ(LargestFreeBlock(), 100);
    EXPECT_EQ(TotalFreeMemory(), 100);

    // A hook that shrinks with every request, as memory does while lines are stored.
    std::int64_t left = 1000;
    SetFreeMemoryHook([&left] { return left -= 300; });
    EXPECT_EQ(LargestFreeBlock(), 700);
    EXPECT_EQ(LargestFreeBlock(), 400);
    EXPECT_EQ(TotalFreeMemory(), 100);

    SetFreeMemoryHook({});
    EXPECT_EQ(LargestFreeBlock(), PlentyOfMemory);
}

} // namespace
} // namespace varnix::platform

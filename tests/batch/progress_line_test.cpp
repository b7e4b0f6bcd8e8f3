// The progress line's text, and what it draws.
#include <gtest/gtest.h>

#include <sstream>

#include "batch/progress_line.h"

namespace varnix::batch {
namespace {

TEST(ProgressText, ShowsTheBarTheDealsTheRateAndTheTimeLeft) {
    // The bar fills the width that the figures leave, three columns short of the terminal's.
    const std::string start = ProgressText(0, 1000, 0, 60);
    EXPECT_EQ(start, "[" + std::string(32, '.') + "]    0%  0 of 1000 deals");
    EXPECT_EQ(ProgressText(500000, 2000000, 0.25, 80),
              "[####" + std::string(15, '.') +
                  "]   25%  500000 of 2000000 deals  2.0M deals/s  0:01 left");
    EXPECT_EQ(ProgressText(1000, 1000000, 2, 0).size(), 77u) << "80 columns when unknown";
    EXPECT_NE(ProgressText(1000, 3601000, 1, 100).find("  1k deals/s  1:00:00 left"),
              std::string::npos);
    EXPECT_NE(ProgressText(50000, 100000, 1, 80).find("50k deals/s  0:01 left"), std::string::npos);
    EXPECT_LE(ProgressText(5, 10, 1, 20).size(), 17u) << "a narrow terminal cuts the line";
}

TEST(ProgressLine, DrawsNothingWhenNotShownAndWipesItsLineAtTheEnd) {
    std::ostringstream quiet;
    {
        ProgressLine line(quiet, false, 80);
        line.Update(10, 100);
    }
    EXPECT_EQ(quiet.str(), "");

    std::ostringstream shown;
    {
        ProgressLine line(shown, true, 40);
        line.Update(100, 100);
    }
    const std::string text = shown.str();
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.front(), '\r');
    EXPECT_EQ(text.substr(text.size() - 1), "\r") << "the line is wiped";
    EXPECT_NE(text.find("100%"), std::string::npos);
}

} // namespace
} // namespace varnix::batch

#include "platform/enlarge_request.h"

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace varnix::platform {
namespace {

TEST(EnlargeRequest, WrapsToTheTerminalsWidthAndHeight) {
    struct Case {
        int columns, lines;
        std::vector<std::string> shown;
    } cases[] = {
        {80, 24, {"Please enlarge the terminal to 80 x 25 (it is 80 x 24). Esc or Ctrl+C quits."}},
        {79, 25, {"Please enlarge the terminal to 80 x 25 (it is 79 x 25). Esc or Ctrl+C quits."}},
        {40,
         10,
         {"Please enlarge the terminal to 80 x 25", "(it is 40 x 10). Esc or Ctrl+C quits."}},
        {20,
         10,
         {"Please enlarge the", "terminal to 80 x 25", "(it is 20 x 10). Esc", "or Ctrl+C quits."}},
        {20, 2, {"Please enlarge the", "terminal to 80 x 25"}},
        {6, 4, {"Please", "enlarg", "e the", "termin"}},
        {1, 1, {"P"}},
        {0, 0, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EnlargeRequestLines(c.columns, c.lines), c.shown)
            << c.columns << " x " << c.lines;
    }
}

TEST(EnlargeRequest, EscAndCtrlCQuitEveryOtherKeyIsDropped) {
    EXPECT_TRUE(KeyQuitsWhileTooSmall({27, 0}));
    EXPECT_TRUE(KeyQuitsWhileTooSmall({3, 0}));
    for (KeyStroke key :
         {KeyStroke{0, 1}, KeyStroke{'q', 0}, KeyStroke{13, 0}, KeyStroke{0, 59}, KeyStroke{0, 46}})
        EXPECT_FALSE(KeyQuitsWhileTooSmall(key)) << int(key.Char) << " " << int(key.Scan);
}

} // namespace
} // namespace varnix::platform

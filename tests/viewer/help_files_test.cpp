// The help and information files that come with Varnix load completely and fit the screen.
#include <fcntl.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include "tests/viewer/viewer_fixture.h"
#include "viewer/text_lines.h"
#include "viewer/text_loader.h"
#include "viewer/text_viewer.h"

namespace varnix::testing {
namespace {

class HelpFiles : public ViewerTest {
protected:
    void SetUp() override {
        ViewerTest::SetUp();
        // Comes after the base set-up so that the data directory is the working directory when the
        // files are opened by name.
        ASSERT_EQ(chdir(VARNIX_SOURCE_DIR "/data"), 0);
    }
};

TEST_F(HelpFiles, LoadCompletelyWithEveryLineWithinTheScreenWidth) {
    for (std::string_view name : {HelpFileName, InfoFileName}) {
        FreeText();
        CurrentTextFile = name;
        ASSERT_TRUE(LoadTextFile()) << name;
        // Checked apart from the load's result, so that a file read only in part fails here. The
        // count below catches a nearly empty text, whose few lines would pass the width check.
        EXPECT_TRUE(TextComplete) << name;
        EXPECT_GT(TextLineCount, 100) << name;
        for (const TextLine* line = TextHead; line != nullptr; line = line->Next)
            EXPECT_LE(LineText(*line).size(), 80u) << name << " line " << line->Number;
    }
}

} // namespace
} // namespace varnix::testing

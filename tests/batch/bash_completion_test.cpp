// The bash completion that the build installs, run in bash as bash runs it for a word typed
// so far: options, the choices of --report and --format in every way of writing them, file
// names for --load and --save and for the operands of --merge, nothing for values that are
// typed, and every option of the table offered.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "batch/command_help.h"
#include "batch/option_table.h"
#include "tests/support/temp_tree.h"

namespace varnix::batch {
namespace {

class BashCompletion : public testing::DosTree {
protected:
    void SetUp() override {
        DosTree::SetUp();
        MakeFile("completion.bash", BashCompletionScript());
    }

    // What the completion offers when the command line holds `words` (the last one the word
    // being completed, as bash splits it: "--format=cs" is "--format", "=", "cs"), one a line,
    // sorted.
    std::string Offered(const std::vector<std::string>& words) {
        std::string script = "source completion.bash; COMP_WORDS=(varnix-batch";
        for (const std::string& word : words) script.append(" '").append(word).append("'");
        script.append("); COMP_CWORD=").append(std::to_string(words.size()));
        script.append("; _varnix_batch; printf '%s\\n' \"${COMPREPLY[@]}\" | sort");
        MakeFile("run.bash", script);
        FILE* pipe = ::popen("bash --norc --noprofile run.bash 2>&1", "r");
        if (pipe == nullptr) return "bash did not start";
        std::string out;
        char buffer[4096];
        while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) {
            out.append(buffer, n);
        }
        ::pclose(pipe);
        return out;
    }
};

TEST_F(BashCompletion, OffersOptionsChoicesAndFiles) {
    MakeFile("hero one.pkr");
    MakeFile("hero2.pkr");
    struct Case {
        std::vector<std::string> Words;
        const char* Offered;
    };
    for (const Case& c : std::vector<Case>{
             {{"--pl"}, "--players\n"},
             {{"AsKs7h", "--t"}, "--target-se\n--threads\n"},
             {{"--format", ""}, "csv\njson\ntext\n"},
             {{"-f", "j"}, "json\n"},
             {{"--format", "="}, "csv\njson\ntext\n"},
             {{"--format", "=", "cs"}, "csv\n"},
             {{"--report", "c"}, "combos\n"},
             {{"--load", "hero"}, "hero one.pkr\nhero2.pkr\n"},
             {{"--save", "=", "hero2"}, "hero2.pkr\n"},
             {{"--seed", ""}, "\n"},
             {{"-b", "-"}, "\n"},
             {{"--", "--pl"}, "\n"},
             {{"As"}, "\n"},
             // The operands of --merge are files, after "--" too; its options stay options.
             {{"--merge", "hero"}, "hero one.pkr\nhero2.pkr\n"},
             {{"--merge", "-q", "--", "hero2"}, "hero2.pkr\n"},
             {{"--merge", "--sa"}, "--save\n"},
             {{"--shard", ""}, "\n"},
         }) {
        EXPECT_EQ(Offered(c.Words), c.Offered) << ::testing::PrintToString(c.Words);
    }
}

TEST_F(BashCompletion, OffersEveryOptionOfTheTableAndNoHiddenOne) {
    // Each word on a line of its own, the first one too.
    std::string offered = Offered({"-"});
    offered.insert(0, 1, '\n');
    const auto line = [](const std::string& word) {
        return std::string(1, '\n').append(word) + '\n';
    };
    for (const OptionEntry& entry : BatchOptionTable()) {
        EXPECT_EQ(offered.find(line(LongName(entry))) != std::string::npos, !entry.Hidden)
            << LongName(entry);
        if (entry.Short != 0) {
            EXPECT_NE(offered.find(line({'-', entry.Short})), std::string::npos) << entry.Short;
        }
    }
    EXPECT_NE(BashCompletionScript().find("\ncomplete -F _varnix_batch varnix-batch\n"),
              std::string::npos);
}

} // namespace
} // namespace varnix::batch

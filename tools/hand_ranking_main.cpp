// varnix-hand-ranking [--threads N] FILE: counts the heads-up equity of every suit class of
// three-card hands exactly and writes the hand ranking to FILE (data/VARNIX.RNK).
#include <charconv>
#include <cstdint>
#include <iostream>
#include <span>
#include <string>
#include <string_view>

#include "analysis/hand_ranking_file.h"
#include "engine/hand_ranking.h"
#include "engine/heads_up_equity.h"
#include "engine/parallel_run.h"
#include "platform/dos_file.h"
#include "platform/dos_io.h"

namespace {

// Exit status 2 means wrong arguments; a failed write gives 1.
int Usage() {
    std::cerr << "usage: varnix-hand-ranking [--threads N] FILE\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    namespace platform = varnix::platform;
    int threads = varnix::HardwareThreads();
    std::string path;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--threads" && i + 1 < argc) {
            const std::string_view number = argv[++i];
            const auto [end, error] =
                std::from_chars(number.data(), number.data() + number.size(), threads);
            if (error != std::errc{} || end != number.data() + number.size() || threads < 1) {
                return Usage();
            }
        } else if (path.empty() && !arg.starts_with('-')) {
            path = arg;
        } else {
            return Usage();
        }
    }
    if (path.empty()) return Usage();

    const auto equities = varnix::HeadsUpEquities(threads);
    const varnix::HandRanking ranking = varnix::RankByEquity(equities);
    const std::string text = varnix::HandRankingText(ranking);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    platform::ReplaceLinuxFile(path, std::span<const std::uint8_t>(bytes, text.size()));
    if (platform::TakeIoResult() != platform::IoOk) {
        std::cerr << "varnix-hand-ranking: cannot write " << path << '\n';
        return 1;
    }
    return 0;
}

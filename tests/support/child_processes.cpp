/*
 * Polls the file system until another process has done something: finished writing its id to a
 * file, or died. Both waits share one loop that tests its condition first and gives up after ten
 * seconds.
 */
#include "tests/support/child_processes.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

namespace varnix::testing {
namespace {

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

template <typename Condition>
bool Within10Seconds(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace

pid_t ProcessIdWrittenTo(const std::string& path) {
    std::string line;
    // The newline shows that the line is whole; without it, a read in mid-write could take 12 for
    // 1234.
    if (!Within10Seconds([&] {
            line = ReadWhole(path);
            return line.ends_with('\n');
        }))
        return 0;
    return static_cast<pid_t>(std::stol(line));
}

bool ProcessEnds(pid_t pid) {
    return Within10Seconds([&] {
        // The state follows the name in parentheses: "1234 (sleep) S ...".
        const std::string stat = ReadWhole("/proc/" + std::to_string(pid) + "/stat");
        // The name may itself contain ")", so the last one is sought; the state letter stands two
        // characters on.
        const auto nameEnd = stat.rfind(')');
        return stat.empty() || (nameEnd != std::string::npos && nameEnd + 2 < stat.size() &&
                                stat[nameEnd + 2] == 'Z');
    });
}

} // namespace varnix::testing

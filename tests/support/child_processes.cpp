#include "tests/support/child_processes.h"

#include <fcntl.h>
#include <unistd.h>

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

pid_t StartProgram(const std::string& program, const std::vector<std::string>& args,
                   const std::string& out, const std::string& err) {
    const pid_t child = fork();
    if (child == 0) {
        const auto into = [](const std::string& path, int stream) {
            const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(file, stream);
            close(file);
        };
        into(out, STDOUT_FILENO);
        into(err, STDERR_FILENO);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    return child;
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

#include "platform/processors.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

namespace varnix::platform {
namespace {

std::optional<std::string> ReadWholeFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> Words(std::string_view text) {
    std::istringstream in{std::string(text)};
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

std::optional<std::int64_t> WholeNumber(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A quota of `quota` microseconds in every `period` as whole processors, rounded up.
std::optional<int> QuotaAsProcessors(std::optional<std::int64_t> quota,
                                     std::optional<std::int64_t> period) {
    if (!quota || !period || *quota <= 0 || *period <= 0) return std::nullopt;
    const std::int64_t processors = (*quota + *period - 1) / *period;
    return static_cast<int>(std::min<std::int64_t>(processors, 1 << 20));
}

// Mount points and paths in /proc/self/mountinfo write a blank, a tab, a line end and a
// backslash as octal escapes (\040).
std::string Unescaped(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool octal = text[i] == '\\' && i + 3 < text.size() &&
                           std::all_of(text.begin() + static_cast<long>(i) + 1,
                                       text.begin() + static_cast<long>(i) + 4,
                                       [](char c) { return c >= '0' && c <= '7'; });
        if (octal) {
            out += static_cast<char>((text[i + 1] - '0') * 64 + (text[i + 2] - '0') * 8 +
                                     (text[i + 3] - '0'));
            i += 3;
        } else {
            out += text[i];
        }
    }
    return out;
}

bool ListHolds(std::string_view list, std::string_view item) {
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find(',', start), list.size());
        if (list.substr(start, end - start) == item) return true;
        start = end + 1;
    }
    return false;
}

// One hierarchy of control groups: where it is mounted, the cgroup of its mount point, and
// the cgroup of this process in it.
struct Hierarchy {
    std::string MountPoint;
    std::string MountRoot;
    std::string ProcessGroup;
};

enum class CgroupVersion { V1, V2 };

// The mount of the hierarchy: cgroup2 for v2, a cgroup mount with the cpu controller for v1.
std::optional<Hierarchy> MountOf(std::string_view mountInfo, CgroupVersion version) {
    std::istringstream lines{std::string(mountInfo)};
    for (std::string line; std::getline(lines, line);) {
        const std::vector<std::string> fields = Words(line);
        const auto separator = std::find(fields.begin(), fields.end(), "-");
        if (separator - fields.begin() < 5 || fields.end() - separator < 4) continue;
        const std::string& type = separator[1];
        const std::string& options = separator[3];
        const bool wanted = version == CgroupVersion::V2
                                ? type == "cgroup2"
                                : type == "cgroup" && ListHolds(options, "cpu");
        if (wanted) return Hierarchy{Unescaped(fields[4]), Unescaped(fields[3]), ""};
    }
    return std::nullopt;
}

// The process's cgroup in the hierarchy, from /proc/self/cgroup ("0::/path" for v2,
// "4:cpu,cpuacct:/path" for v1).
std::optional<std::string> GroupOf(std::string_view groups, CgroupVersion version) {
    std::istringstream lines{std::string(groups)};
    for (std::string line; std::getline(lines, line);) {
        const std::size_t first = line.find(':');
        const std::size_t second = line.find(':', first + 1);
        if (first == std::string::npos || second == std::string::npos) continue;
        const std::string_view id = std::string_view(line).substr(0, first);
        const std::string_view controllers =
            std::string_view(line).substr(first + 1, second - first - 1);
        const bool wanted = version == CgroupVersion::V2 ? id == "0" && controllers.empty()
                                                         : ListHolds(controllers, "cpu");
        if (wanted) return line.substr(second + 1);
    }
    return std::nullopt;
}

// The directories of the process's cgroup and of those above it, up to the mount point.
std::vector<std::string> GroupDirectories(const Hierarchy& hierarchy, const std::string& root) {
    std::string mountRoot = hierarchy.MountRoot == "/" ? "" : hierarchy.MountRoot;
    const std::string& group = hierarchy.ProcessGroup;
    const bool inside = group.starts_with(mountRoot) &&
                        (group.size() == mountRoot.size() || group[mountRoot.size()] == '/');
    if (!inside) return {};
    std::string relative = group.substr(mountRoot.size());
    while (!relative.empty() && relative.back() == '/') relative.pop_back();
    std::vector<std::string> dirs;
    for (;;) {
        dirs.push_back(root + hierarchy.MountPoint + relative);
        if (relative.empty()) break;
        relative.resize(relative.find_last_of('/'));
    }
    return dirs;
}

std::optional<int> QuotaIn(const std::string& dir, CgroupVersion version) {
    if (version == CgroupVersion::V2) {
        const auto cpuMax = ReadWholeFile(dir + "/cpu.max");
        return cpuMax ? CpuMaxProcessors(*cpuMax) : std::nullopt;
    }
    const auto quota = ReadWholeFile(dir + "/cpu.cfs_quota_us");
    const auto period = ReadWholeFile(dir + "/cpu.cfs_period_us");
    return quota && period ? CfsQuotaProcessors(*quota, *period) : std::nullopt;
}

std::optional<int> Lower(std::optional<int> a, std::optional<int> b) {
    if (!a) return b;
    if (!b) return a;
    return std::min(*a, *b);
}

// The quota of the process's control groups, read again at most once a second: the reading takes
// about a tenth of a millisecond (mountinfo and a file per group), which a run of a few
// microseconds would spend again and again (a spot of a batch, a call of the Python module),
// and a quota changes seldom if ever while a process runs. A forked child reads its own.
std::optional<int> RecentCgroupQuota() {
    using Clock = std::chrono::steady_clock;
    struct Reading {
        pid_t Process = 0;
        Clock::time_point When;
        std::optional<int> Quota;
    };
    static std::mutex lock;
    static Reading last;
    const std::lock_guard guard(lock);
    const pid_t process = getpid();
    const Clock::time_point now = Clock::now();
    if (last.Process != process || now - last.When >= std::chrono::seconds(1)) {
        last = {process, now, CgroupQuotaProcessors()};
    }
    return last.Quota;
}

} // namespace

std::optional<int> AffinityProcessors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return std::nullopt;
    const int count = CPU_COUNT(&set);
    return count > 0 ? std::optional<int>(count) : std::nullopt;
}

std::optional<int> CpuMaxProcessors(std::string_view cpuMax) {
    const std::vector<std::string> words = Words(cpuMax);
    if (words.size() != 2 || words[0] == "max") return std::nullopt;
    return QuotaAsProcessors(WholeNumber(words[0]), WholeNumber(words[1]));
}

std::optional<int> CfsQuotaProcessors(std::string_view quota, std::string_view period) {
    const std::vector<std::string> quotaWords = Words(quota);
    const std::vector<std::string> periodWords = Words(period);
    if (quotaWords.size() != 1 || periodWords.size() != 1) return std::nullopt;
    return QuotaAsProcessors(WholeNumber(quotaWords[0]), WholeNumber(periodWords[0]));
}

std::optional<int> CgroupQuotaProcessors(const std::string& root) {
    const auto groups = ReadWholeFile(root + "/proc/self/cgroup");
    const auto mountInfo = ReadWholeFile(root + "/proc/self/mountinfo");
    if (!groups || !mountInfo) return std::nullopt;
    std::optional<int> lowest;
    for (CgroupVersion version : {CgroupVersion::V2, CgroupVersion::V1}) {
        auto hierarchy = MountOf(*mountInfo, version);
        const auto group = GroupOf(*groups, version);
        if (!hierarchy || !group) continue;
        hierarchy->ProcessGroup = *group;
        for (const std::string& dir : GroupDirectories(*hierarchy, root))
            lowest = Lower(lowest, QuotaIn(dir, version));
    }
    return lowest;
}

int UsableProcessors() {
    const int affinity =
        AffinityProcessors().value_or(static_cast<int>(std::thread::hardware_concurrency()));
    return std::max(1, Lower(affinity, RecentCgroupQuota()).value_or(1));
}

} // namespace varnix::platform

// How many processors this process can use: those its affinity lets it run on, and no more
// than a CPU quota of its control group allows.
//
// A job runner that gives a task two processors (taskset, a Slurm task, a container with
// --cpus=2) does so through one of these, and a program that started a thread per processor
// of the machine would oversubscribe the node.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace varnix::platform {

// The processors the process may run on (sched_getaffinity), lowered to the CPU quota of its
// control group where there is one (read again at most once a second), at least 1.
int UsableProcessors();

// The processors of the affinity mask; nothing when it cannot be read.
std::optional<int> AffinityProcessors();

// The quota of a cgroup v2 cpu.max ("150000 100000": quota and period in microseconds) as
// processors, rounded up; nothing for "max" (no quota) or a text that is not one.
std::optional<int> CpuMaxProcessors(std::string_view cpuMax);

// The same for cgroup v1's cpu.cfs_quota_us and cpu.cfs_period_us (a quota of -1: none).
std::optional<int> CfsQuotaProcessors(std::string_view quota, std::string_view period);

// The lowest quota, as processors, of the process's cgroup and the cgroups above it up to the
// root of their hierarchy, v2 and v1 alike, found through /proc/self/cgroup and
// /proc/self/mountinfo. `root` is put before every path read: empty for the system, a fixture
// directory in tests.
std::optional<int> CgroupQuotaProcessors(const std::string& root = "");

} // namespace varnix::platform

#include "platform/processors.h"

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/temp_tree.h"

namespace varnix::platform {
namespace {

TEST(Processors, QuotaTextsAsProcessorsRoundedUp) {
    struct Case {
        const char* cpuMax;
        std::optional<int> processors;
    } cases[] = {
        {"max 100000\n", std::nullopt}, // no quota
        {"200000 100000\n", 2},
        {"150000 100000", 2},
        {"250001 100000", 3},
        {"100000 100000", 1},
        {"50000 100000", 1}, // half a processor still needs one thread
        {"1600000 100000", 16},
        {"", std::nullopt},
        {"max", std::nullopt},
        {"150000", std::nullopt},
        {"0 100000", std::nullopt},
        {"-5 100000", std::nullopt},
        {"150000 0", std::nullopt},
        {"15e4 100000", std::nullopt},
        {"150000 100000 7", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(CpuMaxProcessors(c.cpuMax), c.processors) << c.cpuMax;

    struct V1Case {
        const char* quota;
        const char* period;
        std::optional<int> processors;
    } v1Cases[] = {
        {"-1\n", "100000\n", std::nullopt}, // no quota
        {"150000\n", "100000\n", 2},        {"300000", "100000", 3},      {"20000", "10000", 2},
        {"x", "100000", std::nullopt},      {"150000", "", std::nullopt},
    };
    for (const V1Case& c : v1Cases)
        EXPECT_EQ(CfsQuotaProcessors(c.quota, c.period), c.processors) << c.quota << c.period;
}

// Trees that stand for the files of a system: /proc/self/cgroup, /proc/self/mountinfo and the
// cgroup files, each case as a list of paths and contents.
class CgroupQuota : public ::testing::Test, public testing::TempTree {
protected:
    void SetUp() override { Open(); }
    void TearDown() override { Close(); }
};

constexpr const char* V2Mount = "30 24 0:26 / /sys/fs/cgroup rw,nosuid shared:4 - cgroup2 "
                                "cgroup2 rw,nsdelegate\n";
constexpr const char* V1CpuMount = "37 36 0:33 / /sys/fs/cgroup/cpu,cpuacct rw,relatime shared:9 "
                                   "- cgroup cgroup rw,cpu,cpuacct\n";
constexpr const char* OtherMounts =
    "22 1 8:1 / / rw,relatime - ext4 /dev/sda1 rw\n"
    "36 27 0:32 / /sys/fs/cgroup/memory rw,relatime - cgroup cgroup rw,memory\n";

TEST_F(CgroupQuota, TheLowestQuotaOfTheGroupAndTheGroupsAboveIt) {
    struct File {
        std::string Path;
        std::string Content;
    };
    struct Case {
        const char* what;
        std::vector<File> files;
        std::optional<int> processors;
    } cases[] = {
        {"a container's own group, v2",
         {{"proc/self/cgroup", "0::/\n"},
          {"proc/self/mountinfo", std::string(OtherMounts) + V2Mount},
          {"sys/fs/cgroup/cpu.max", "200000 100000\n"}},
         2},
        {"no quota anywhere",
         {{"proc/self/cgroup", "0::/user.slice/session-2.scope\n"},
          {"proc/self/mountinfo", V2Mount},
          {"sys/fs/cgroup/user.slice/cpu.max", "max 100000\n"},
          {"sys/fs/cgroup/user.slice/session-2.scope/cpu.max", "max 100000\n"}},
         std::nullopt},
        {"a job's quota above its task's group",
         {{"proc/self/cgroup", "0::/system.slice/slurmstepd.scope/job_7/step_0/user/task_0\n"},
          {"proc/self/mountinfo", V2Mount},
          {"sys/fs/cgroup/system.slice/slurmstepd.scope/job_7/cpu.max", "400000 100000\n"},
          {"sys/fs/cgroup/system.slice/slurmstepd.scope/job_7/step_0/user/task_0/cpu.max",
           "max 100000\n"}},
         4},
        {"the task's own quota lower still",
         {{"proc/self/cgroup", "0::/job_7/task_0\n"},
          {"proc/self/mountinfo", V2Mount},
          {"sys/fs/cgroup/job_7/cpu.max", "400000 100000\n"},
          {"sys/fs/cgroup/job_7/task_0/cpu.max", "150000 100000\n"}},
         2},
        {"cgroup v1's cpu controller",
         {{"proc/self/cgroup", "5:memory:/docker/abc\n4:cpu,cpuacct:/docker/abc\n0::/\n"},
          {"proc/self/mountinfo", std::string(OtherMounts) + V1CpuMount},
          {"sys/fs/cgroup/cpu,cpuacct/docker/abc/cpu.cfs_quota_us", "250000\n"},
          {"sys/fs/cgroup/cpu,cpuacct/docker/abc/cpu.cfs_period_us", "100000\n"},
          {"sys/fs/cgroup/cpu,cpuacct/cpu.cfs_quota_us", "-1\n"},
          {"sys/fs/cgroup/cpu,cpuacct/cpu.cfs_period_us", "100000\n"}},
         3},
        {"v1 mounted from inside the group (a container's view)",
         {{"proc/self/cgroup", "4:cpu,cpuacct:/docker/abc\n"},
          {"proc/self/mountinfo", "37 36 0:33 /docker/abc /sys/fs/cgroup/cpu rw - cgroup "
                                  "cgroup rw,cpuacct,cpu\n"},
          {"sys/fs/cgroup/cpu/cpu.cfs_quota_us", "100000\n"},
          {"sys/fs/cgroup/cpu/cpu.cfs_period_us", "100000\n"}},
         1},
        {"v1 and v2 side by side: the lower",
         {{"proc/self/cgroup", "4:cpu,cpuacct:/a\n0::/b\n"},
          {"proc/self/mountinfo",
           std::string(V1CpuMount) +
               "46 36 0:42 / /sys/fs/cgroup/unified rw - cgroup2 cgroup2 rw\n"},
          {"sys/fs/cgroup/cpu,cpuacct/a/cpu.cfs_quota_us", "600000\n"},
          {"sys/fs/cgroup/cpu,cpuacct/a/cpu.cfs_period_us", "100000\n"},
          {"sys/fs/cgroup/unified/b/cpu.max", "500000 100000\n"}},
         5},
        {"a mount point with a blank, escaped",
         {{"proc/self/cgroup", "0::/g\n"},
          {"proc/self/mountinfo", "30 24 0:26 / /cg\\040root rw - cgroup2 cgroup2 rw\n"},
          {"cg root/g/cpu.max", "300000 100000\n"}},
         3},
        {"a group outside the mount's root is not read",
         {{"proc/self/cgroup", "4:cpu:/other\n"},
          {"proc/self/mountinfo", "37 36 0:33 /docker/abc /sys/fs/cgroup/cpu rw - cgroup "
                                  "cgroup rw,cpu\n"},
          {"sys/fs/cgroup/cpu/cpu.cfs_quota_us", "100000\n"},
          {"sys/fs/cgroup/cpu/cpu.cfs_period_us", "100000\n"}},
         std::nullopt},
        {"no cgroup files at all", {}, std::nullopt},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string root = "case" + std::to_string(++n);
        MakeDir(root);
        for (const File& file : c.files) {
            const std::string path = root + "/" + file.Path;
            std::filesystem::create_directories(
                std::filesystem::path(Root + "/" + path).parent_path());
            MakeFile(path, file.Content);
        }
        EXPECT_EQ(CgroupQuotaProcessors(Root + "/" + root), c.processors) << c.what;
    }
}

// The processors of the process's affinity, in a child that narrows it as taskset does.
int UsableProcessorsWithAffinity(int processors) {
    cpu_set_t mine;
    CPU_ZERO(&mine);
    if (sched_getaffinity(0, sizeof mine, &mine) != 0) return -1;
    cpu_set_t narrowed;
    CPU_ZERO(&narrowed);
    int taken = 0;
    for (int cpu = 0; cpu < CPU_SETSIZE && taken < processors; ++cpu) {
        if (!CPU_ISSET(cpu, &mine)) continue;
        CPU_SET(cpu, &narrowed);
        ++taken;
    }
    const pid_t child = fork();
    if (child == 0) {
        if (sched_setaffinity(0, sizeof narrowed, &narrowed) != 0) _exit(100);
        _exit(UsableProcessors());
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

TEST(Processors, TheAffinityOfTheProcessBoundsTheProcessors) {
    const int all = AffinityProcessors().value_or(1);
    const int quota = CgroupQuotaProcessors().value_or(all);
    EXPECT_EQ(UsableProcessors(), std::min(all, quota));
    EXPECT_EQ(UsableProcessorsWithAffinity(1), 1);
    if (all < 2) GTEST_SKIP() << "one processor here";
    EXPECT_EQ(UsableProcessorsWithAffinity(2), std::min(2, quota));
}

} // namespace
} // namespace varnix::platform

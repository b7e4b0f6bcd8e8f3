#include "platform/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/broken_pipe_guard.h"
#include "platform/linux_path.h"
#include "platform/terminal.h"

extern char** environ;

namespace varnix::platform {
namespace {

constexpr const char* Shell = "/bin/sh";

// The process group of the command whose job is under way and has not yet read its whole
// input; 0 when there is none. Read by EndUnfinishedPrintJob, also in a signal handler.
std::atomic<pid_t> UnfinishedGroup{0};
static_assert(std::atomic<pid_t>::is_always_lock_free, "read from a signal handler");

// Commands whose jobs are done but which had not ended yet; reaped without waiting.
std::vector<pid_t> CommandsLeftRunning;

void ReapLeftCommands() {
    std::erase_if(CommandsLeftRunning, [](pid_t child) {
        const pid_t done = waitpid(child, nullptr, WNOHANG);
        return done == child || (done < 0 && errno == ECHILD);
    });
}

void LeaveToFinish(pid_t child) {
    CommandsLeftRunning.push_back(child);
    ReapLeftCommands();
}

// The command and everything it started in its process group. The group's leader is not
// reaped yet, so its number cannot have been taken by another group.
void EndCommand(pid_t child) {
    kill(-child, SIGKILL);
    UnfinishedGroup = 0;
    LeaveToFinish(child);
}

bool IsRunnable(const std::string& command) {
    return command.find_first_not_of(" \t") != std::string::npos && access(Shell, X_OK) == 0;
}

int OpenTarget(const std::string& path, int flags) {
    return open(path.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | flags,
                0666);
}

// Starts the command with its standard input on a new pipe; the write end goes to the
// channel. The command's own output is thrown away, so it cannot disturb the screen.
bool StartCommand(PrinterChannel& channel, const std::string& command) {
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t signals;
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attributes, &signals);
    for (int sig : {SIGPIPE, SIGINT, SIGQUIT, SIGHUP, SIGTERM, SIGTSTP, SIGTTIN, SIGTTOU, SIGCHLD})
        sigaddset(&signals, sig);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    // A process group of its own, so that ending the job ends what the shell started too.
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF |
                                              POSIX_SPAWN_SETPGROUP);
    std::string name = "sh", option = "-c", script = command;
    char* argv[] = {name.data(), option.data(), script.data(), nullptr};
    pid_t child = -1;
    int failed = posix_spawn(&child, Shell, &actions, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(pipeEnds[0]);
    if (failed != 0) {
        close(pipeEnds[1]);
        return false;
    }
    fcntl(pipeEnds[1], F_SETFL, fcntl(pipeEnds[1], F_GETFL) | O_NONBLOCK);
    channel.Handle = pipeEnds[1];
    channel.Child = child;
    UnfinishedGroup = child;
    return true;
}

bool OpenJob(PrinterChannel& channel) {
    ReapLeftCommands();
    PrinterTarget target = CurrentPrinterTarget();
    if (target.IsCommand) return IsRunnable(target.Name) && StartCommand(channel, target.Name);
    channel.Handle = OpenTarget(target.Name, O_CREAT);
    return channel.Handle >= 0;
}

enum class JobState { Going, Failed, Stopped };

// A wait for the printer: when it last made progress, and when the wait function was last
// asked. Time spent in the wait function (a question to the user) is not the printer's stall.
struct PrinterWatch {
    PrinterWaitFunction Wait;
    std::int64_t LastProgress = SteadyMilliseconds();
    std::int64_t LastAsked = LastProgress;

    void Progressed() { LastProgress = SteadyMilliseconds(); }
    bool Stalled() const { return SteadyMilliseconds() - LastProgress >= PrinterStallLimitMs; }

    // Waits a millisecond, then asks the wait function when it is due; false when it stops
    // the job.
    bool WaitOn() {
        poll(nullptr, 0, 1);
        const std::int64_t now = SteadyMilliseconds();
        if (Wait == nullptr || now - LastAsked < PrinterPollMs) return true;
        const bool goOn = Wait();
        LastAsked = SteadyMilliseconds();
        LastProgress += LastAsked - now;
        return goOn;
    }
};

JobState WriteBytes(int handle, std::string_view bytes, PrinterWatch& watch) {
    BrokenPipeGuard guard;
    while (!bytes.empty()) {
        ssize_t written = write(handle, bytes.data(), bytes.size());
        if (written > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
            watch.Progressed();
            continue;
        }
        if (written < 0 && errno == EINTR) continue;
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (watch.Stalled()) return JobState::Failed;
            if (!watch.WaitOn()) return JobState::Stopped;
            continue;
        }
        guard.broken = written < 0 && errno == EPIPE;
        return JobState::Failed;
    }
    return JobState::Going;
}

// A failed or stopped job: the command is ended before its input is closed, so that it never
// takes a cut-off input for a whole job.
void AbandonJob(PrinterChannel& channel, JobState state) {
    (state == JobState::Stopped ? channel.Stopped : channel.Failed) = true;
    if (channel.Child > 0) EndCommand(channel.Child);
    if (channel.Handle >= 0) close(channel.Handle);
    channel.Handle = -1;
    channel.Child = -1;
}

// The bytes of the job that the command has not read yet.
int UnreadBytes(int handle) {
    int unread = 0;
    return ioctl(handle, FIONREAD, &unread) == 0 ? unread : 0;
}

// Whether the command has ended; it is not reaped.
bool HasEnded(pid_t child) {
    siginfo_t info{};
    if (waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) == 0)
        return info.si_pid != 0;
    return errno != EINTR; // reaped elsewhere
}

// Until the command has read its whole input, or has ended.
JobState AwaitInputTaken(const PrinterChannel& channel, PrinterWatch& watch) {
    int unread = UnreadBytes(channel.Handle);
    while (unread > 0 && !HasEnded(channel.Child)) {
        if (watch.Stalled()) return JobState::Failed;
        if (!watch.WaitOn()) return JobState::Stopped;
        const int now = UnreadBytes(channel.Handle);
        if (now < unread) watch.Progressed();
        unread = now;
    }
    return JobState::Going;
}

// The end of a command whose input is closed, awaited at most PrinterEndWaitMs: its exit
// status, or true when it is left to finish (or stopped by the wait function: no failure).
bool CommandEndedWell(pid_t child, PrinterWatch& watch) {
    const std::int64_t start = SteadyMilliseconds();
    for (;;) {
        int status = 0;
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        // Without the status (the program reaps its children elsewhere) the job counts as
        // delivered.
        if (done < 0 && errno != EINTR) return errno == ECHILD;
        if (SteadyMilliseconds() - start >= PrinterEndWaitMs) {
            LeaveToFinish(child);
            return true;
        }
        if (!watch.WaitOn()) {
            EndCommand(child);
            return true;
        }
    }
}

} // namespace

void NotePrinterStartDirectory() {
    std::vector<char> buffer(4096);
    PrinterStartDirectory = getcwd(buffer.data(), buffer.size()) ? buffer.data() : "";
}

PrinterTarget CurrentPrinterTarget() {
    const char* named = std::getenv(PrinterVariable);
    std::string value = named == nullptr ? "" : named;
    if (!value.empty() && value[0] == '|') return {true, value.substr(1)};
    if (!value.empty()) return {false, value};
    return {false, JoinPath(PrinterStartDirectory, PrinterFileName)};
}

bool PrinterCanOpen() {
    if (PrinterOut.Handle >= 0) return true;
    PrinterTarget target = CurrentPrinterTarget();
    if (target.IsCommand) return IsRunnable(target.Name);
    int handle = OpenTarget(target.Name, 0);
    if (handle >= 0) {
        close(handle);
        return true;
    }
    // A file that does not exist yet is ready when it can be created.
    return errno == ENOENT && access(ParentDirectory(target.Name).c_str(), W_OK | X_OK) == 0;
}

bool PrinterWrite(PrinterChannel& channel, std::string_view bytes, PrinterWaitFunction wait) {
    if (channel.Failed || channel.Stopped) return false;
    if (channel.Handle < 0 && !OpenJob(channel)) {
        channel.Failed = true;
        return false;
    }
    PrinterWatch watch{wait};
    const JobState state = WriteBytes(channel.Handle, bytes, watch);
    if (state != JobState::Going) AbandonJob(channel, state);
    return state == JobState::Going;
}

bool ClosePrinter(PrinterChannel& channel, PrinterWaitFunction wait) {
    PrinterWatch watch{wait};
    if (channel.Child > 0) {
        const JobState state = AwaitInputTaken(channel, watch);
        if (state != JobState::Going) AbandonJob(channel, state);
    }
    bool ok = !channel.Failed;
    UnfinishedGroup = 0; // the command has its whole input
    if (channel.Handle >= 0 && close(channel.Handle) != 0 && errno != EINTR) ok = false;
    if (channel.Child > 0 && !CommandEndedWell(channel.Child, watch)) ok = false;
    ReapLeftCommands();
    channel = PrinterChannel{};
    return ok;
}

void EndUnfinishedPrintJob() noexcept {
    if (const pid_t group = UnfinishedGroup.exchange(0); group > 0) kill(-group, SIGKILL);
}

} // namespace varnix::platform

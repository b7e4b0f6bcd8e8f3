#include "platform/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/broken_pipe_guard.h"
#include "platform/linux_path.h"

extern char** environ;

namespace varnix::platform {
namespace {

constexpr const char* Shell = "/bin/sh";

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
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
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
    return true;
}

bool OpenJob(PrinterChannel& channel) {
    PrinterTarget target = CurrentPrinterTarget();
    if (target.IsCommand) return IsRunnable(target.Name) && StartCommand(channel, target.Name);
    channel.Handle = OpenTarget(target.Name, O_CREAT);
    return channel.Handle >= 0;
}

bool WriteBytes(int handle, std::string_view bytes) {
    BrokenPipeGuard guard;
    while (!bytes.empty()) {
        ssize_t written = write(handle, bytes.data(), bytes.size());
        if (written > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
            continue;
        }
        if (written < 0 && errno == EINTR) continue;
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd wait{handle, POLLOUT, 0};
            if (poll(&wait, 1, PrinterStallLimitMs) > 0) continue;
            return false;
        }
        guard.broken = written < 0 && errno == EPIPE;
        return false;
    }
    return true;
}

// Waits for the command to end, at most PrinterStallLimitMs; a command that does not end
// by then, or whose job already failed, is killed. True when it ended with 0.
bool CommandSucceeded(pid_t child, bool jobFailed) {
    if (jobFailed) kill(child, SIGKILL);
    int pidHandle = jobFailed ? -1 : static_cast<int>(syscall(SYS_pidfd_open, child, 0));
    if (pidHandle >= 0) {
        pollfd wait{pidHandle, POLLIN, 0};
        int ready;
        do ready = poll(&wait, 1, PrinterStallLimitMs);
        while (ready < 0 && errno == EINTR);
        close(pidHandle);
        if (ready == 0) kill(child, SIGKILL);
    }
    int status = 0;
    pid_t done;
    do done = waitpid(child, &status, 0);
    while (done < 0 && errno == EINTR);
    // Without the status (the program reaps its children elsewhere) the job counts as
    // delivered.
    if (done < 0) return errno == ECHILD;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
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

bool PrinterWrite(PrinterChannel& channel, std::string_view bytes) {
    if (channel.Failed) return false;
    if (channel.Handle < 0 && !OpenJob(channel)) {
        channel.Failed = true;
        return false;
    }
    if (!WriteBytes(channel.Handle, bytes)) channel.Failed = true;
    return !channel.Failed;
}

bool ClosePrinter(PrinterChannel& channel) {
    bool ok = !channel.Failed;
    if (channel.Handle >= 0 && close(channel.Handle) != 0 && errno != EINTR) ok = false;
    if (channel.Child > 0 && !CommandSucceeded(channel.Child, !ok)) ok = false;
    channel = PrinterChannel{};
    return ok;
}

} // namespace varnix::platform

#include "shell/exit_chain.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "platform/printer.h"
#include "platform/terminal.h"
#include "platform/uncaught_error.h"

namespace varnix {
namespace {

// Crash signals are handled on a stack of their own, so that a stack overflow can still
// give the terminal back.
alignas(16) constinit char SignalStack[64 * 1024];

// Every signal whose default action ends the run, besides the crash signals. SIGPIPE is one of
// them: the writes to pipes (the printer's, a save into a named pipe) block it, so a reader
// that has gone fails the write instead, and only a SIGPIPE from outside ends the run.
constexpr int EndSignals[] = {SIGTERM,   SIGHUP,  SIGINT,  SIGQUIT, SIGPIPE,
                              SIGALRM,   SIGUSR1, SIGUSR2, SIGXCPU, SIGXFSZ,
                              SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSTKFLT};
constexpr int CrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};

// The disposition was reset to the default on entry (SA_RESETHAND); raising the signal
// again ends the run by it once the handler returns.
void GiveBackAndRaise(int signal) {
    platform::RestoreTerminal();
    platform::EndUnfinishedPrintJob();
    std::raise(signal);
}

void CatchSignal(int signal, int extraFlags) {
    struct sigaction action {};
    action.sa_handler = &GiveBackAndRaise;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | extraFlags;
    sigaction(signal, &action, nullptr);
}

void CatchSignals() {
    stack_t stack{};
    stack.ss_sp = SignalStack;
    stack.ss_size = sizeof SignalStack;
    const int onStack = sigaltstack(&stack, nullptr) == 0 ? SA_ONSTACK : 0;
    for (int signal : EndSignals) CatchSignal(signal, 0);
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) CatchSignal(signal, 0);
    for (int signal : CrashSignals) CatchSignal(signal, onStack);
}

// An exception that nothing caught: the chain runs as on a normal end, the reason is told
// on the terminal given back, and the run ends with exit code 1. The chain and the objects
// of the run are not ended a second time (no atexit handlers, no destructors).
[[noreturn]] void EndUncaught() {
    static bool ending = false; // an exception thrown by a handler of the chain ends at once
    if (!ending) {
        ending = true;
        RunExitChain();
    }
    platform::RestoreTerminal();
    std::fprintf(stderr, "varnix: stopped by an uncaught error: %s\n",
                 platform::CurrentErrorText());
    std::fflush(nullptr);
    std::_Exit(1);
}

} // namespace

void RunExitChain() {
    while (ExitRoutine handler = ExitProcedure) {
        ExitProcedure = nullptr;
        handler();
    }
    platform::FlushScreen();
    platform::RestoreTerminal();
    platform::EndUnfinishedPrintJob();
}

void CatchUncaughtErrors() {
    std::set_terminate(&EndUncaught);
}

void InstallRunTimeExit() {
    std::atexit([] { RunExitChain(); });
    CatchUncaughtErrors();
    CatchSignals();
}

} // namespace varnix

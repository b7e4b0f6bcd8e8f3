// The printer: "LPT1", the first parallel port, as a channel of bytes.
//
// The target is named by the environment variable VARNIX_PRINTER: a path (a file or a
// device, appended to), or "|" followed by a command that receives the output on its
// standard input (run by /bin/sh -c, its own output thrown away, for example "|lp").
// Unset or empty, printing appends to the file LPT1.PRN in the start directory.
//
// The channel opens on the first write of a print job and is closed by ClosePrinter at
// the end of the job, so that each job reaches a command as one whole input. The callers
// write the printer's bytes themselves (CR LF line ends, form feeds). A write that fails
// (a broken pipe, a full disk) or makes no progress for PrinterStallLimitMs fails the job
// instead of holding the program; the rest of that job is dropped.
//
// While the printer holds a job (a write waits for room, a command has not yet read its whole
// input or has not yet ended), the caller's wait function is asked about every
// PrinterPollMs, so that the user can stop the job at once. A command runs in a process group
// of its own: when its job fails or is stopped, the whole group is ended; once it has read its
// whole input it is left to finish on its own, and reaped later without waiting.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

namespace varnix::platform {

constexpr const char* PrinterVariable = "VARNIX_PRINTER";
constexpr const char* PrinterFileName = "LPT1.PRN";

// The Linux directory of LPT1.PRN; empty: the working directory.
inline std::string PrinterStartDirectory;

// Makes the working directory the start directory of LPT1.PRN (called at start-up).
void NotePrinterStartDirectory();

// How long a write or a command's reading of its input may go without progress before the
// job is given up as off-line, in milliseconds.
inline int PrinterStallLimitMs = 30000;

// How long the end of a command that has read its whole input is awaited, so that its exit
// status can fail the job; a command still running then is left to finish.
inline int PrinterEndWaitMs = 1000;

// How often a wait for the printer asks the wait function, in milliseconds.
inline constexpr int PrinterPollMs = 10;

// Asked while the printer holds a job; false stops the job (not a failure of the printer).
// Time spent in it does not count as the printer's stall.
using PrinterWaitFunction = bool (*)();

struct PrinterTarget {
    bool IsCommand;
    std::string Name; // the path, or the command without its "|"
};

struct PrinterChannel {
    int Handle = -1;  // -1 while no job is open
    pid_t Child = -1; // the command of a "|" target, the leader of its process group
    bool Failed = false;
    bool Stopped = false; // by the wait function
};

// The channel of "LPT1".
inline PrinterChannel PrinterOut;

// The target as VARNIX_PRINTER names it now.
PrinterTarget CurrentPrinterTarget();

// The printer is ready when its target can be opened: a path that can be opened for
// writing without waiting (a named pipe needs a reader), or a command that is not empty.
// Nothing is created or run.
bool PrinterCanOpen();

// Writes bytes to the channel, opening it for a new job first. False when the channel
// cannot be opened, the write failed or the wait function stopped the job; then the job is
// ended (a command with its process group) and the rest of it dropped.
bool PrinterWrite(PrinterChannel& channel, std::string_view bytes,
                  PrinterWaitFunction wait = nullptr);

// Ends the job: a command is given the time to read its whole input (the job fails when it
// reads nothing for PrinterStallLimitMs) and to end (at most PrinterEndWaitMs, then it is left
// to finish); the channel is closed. False when the printer failed: a write failed, the
// command stalled, or it ended with a code other than 0. A job stopped by the wait function
// is no failure.
bool ClosePrinter(PrinterChannel& channel, PrinterWaitFunction wait = nullptr);

// Ends the process group of the command of a job under way, which has not yet read its whole
// input: for the program's end, also from a signal handler.
void EndUnfinishedPrintJob() noexcept;

} // namespace varnix::platform

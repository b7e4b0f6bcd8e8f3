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

// How long a write or the end of a command may wait without progress, in milliseconds.
inline int PrinterStallLimitMs = 30000;

struct PrinterTarget {
    bool IsCommand;
    std::string Name; // the path, or the command without its "|"
};

struct PrinterChannel {
    int Handle = -1;  // -1 while no job is open
    pid_t Child = -1; // the command of a "|" target
    bool Failed = false;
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
// cannot be opened or the write failed; then the rest of the job is dropped.
bool PrinterWrite(PrinterChannel& channel, std::string_view bytes);

// Ends the job: closes the channel and waits for a command to finish (it is stopped after
// PrinterStallLimitMs). True when every write succeeded and the command ended with 0.
bool ClosePrinter(PrinterChannel& channel);

} // namespace varnix::platform

#include "batch/batch_main.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "batch/report_writers.h"
#include "batch/spots.h"
#include "platform/uncaught_error.h"

namespace varnix::batch {
namespace {

[[noreturn]] void EndUncaught() {
    std::fflush(stdout);
    std::fprintf(stderr, "varnix-batch: stopped by an uncaught error: %s\n",
                 platform::CurrentErrorText());
    // _Exit runs no destructors or exit handlers and need not flush, so the C streams are emptied
    // first.
    std::fflush(nullptr);
    std::_Exit(ExitFailed);
}

} // namespace

void CatchUncaughtErrors() {
    std::set_terminate(&EndUncaught);
}

int BatchMain(int argc, const char* const* argv, const BatchStreams& streams) {
    BatchSession session;
    try {
        const Outcome<CommandLine> line = ParseCommandLine(argc, argv);
        if (!line) throw BatchError{ExitRefused, line.Reason};
        if (line->What == CommandLine::Action::Run && !line->Options.Spots.empty()) {
            return PlaySpots(*line, streams, session);
        }
        return RunCommandLine(*line, streams, session);
    } catch (const BatchError& error) {
        streams.Err << "varnix-batch: " << error.Message << '\n';
        if (FormatAsked(argc, argv) == OutputFormat::Json) {
            WriteJsonFailure(streams.Out, FirstLine(error.Message), error.ExitCode,
                             streams.JsonLines);
            streams.Out.flush();
        }
        return error.ExitCode;
    }
}

} // namespace varnix::batch

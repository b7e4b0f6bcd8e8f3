// Results files: writing the live state to a file and reading it back, for the trials screen
// and for varnix-batch.
//
// Both operations show nothing and return how they ended; the caller decides what the user is
// told, and no result code is left pending. A write never leaves an existing file half written
// (the record goes to a new file beside it, flushed and renamed over it; a test can make any
// of those steps fail through platform::FailNextReplaceAt). A read that fails, or finds a
// record that LoadableResults refuses, leaves the live state untouched.
#pragma once

#include <cstdint>
#include <string>

#include "platform/dos_io.h"
#include "results/results_record.h"

namespace varnix {

// How a file is named: through the DOS view, as the name entries of the trials screen give
// it, or as a Linux path taken as it stands, as a command line gives it.
enum class PathForm : std::uint8_t { Dos, Linux };

// How a read or a write ended: true when it worked.
struct ResultsFileStatus {
    int IoCode = platform::IoOk; // the DOS result code of the step that failed
    bool Refused = false;        // a whole record was read, but LoadableResults refuses it

    explicit operator bool() const { return IoCode == platform::IoOk && !Refused; }
};

// Writes the live setup and totals as the whole content of the file.
ResultsFileStatus WriteResultsFile(const std::string& name, PathForm form = PathForm::Dos);

// Replaces the live setup and totals with those of the file's first record.
ResultsFileStatus ReadResultsFile(const std::string& name, PathForm form = PathForm::Dos);

// The same with a state of the caller's own in place of the live one (varnix-batch, which
// keeps its setup and totals as values): a failed read leaves `state` as it was.
ResultsFileStatus WriteResultsFile(const std::string& name, PathForm form,
                                   const ResultsState& state);
ResultsFileStatus ReadResultsFile(const std::string& name, PathForm form, ResultsState& state);

// True when the file, named through the DOS view, can be opened for reading (a read-only file
// counts).
bool FileExists(const std::string& name);

} // namespace varnix

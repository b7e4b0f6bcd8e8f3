// Results files: writing the live state to a file and reading it back.
//
// Both operations show nothing and return whether they succeeded; the dialogues decide
// what the user is told. A write never leaves an existing file half written (the record
// goes to a new file beside it, flushed and renamed over it; a test can make any of those
// steps fail through platform::FailNextReplaceAt). A read that fails, or finds a record
// that LoadableResults refuses, leaves the live state untouched.
#pragma once

#include <string>

namespace varnix {

// The name offered by every name entry; completed to a full path at start-up.
inline std::string CurrentResultsFile = "OMAHA.PKR";
// The name taken when the user leaves the name empty; completed at start-up.
inline std::string DefaultResultsFile = "OMAHA.PKR";
// Set when a run starts; cleared by a successful save or load and by the save question.
inline bool ResultsChanged = false;

// Writes the live setup and totals as the whole content of the file.
bool WriteResultsFile(const std::string& name);

// Replaces the live setup and totals with those of the file's first record.
bool ReadResultsFile(const std::string& name);

// True when the file can be opened for reading (a read-only file counts).
bool FileExists(const std::string& name);

} // namespace varnix

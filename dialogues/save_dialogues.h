// The save and load dialogues of the trials screen.
#pragma once

#include <string>

namespace varnix {

// Set when a run starts; cleared by a successful save or load and by the save question.
inline bool ResultsChanged = false;

// The Save command: the name entry (row 18, " to Save"), "Overwrite existing file [Y/N]? "
// when the file exists, then the write. True when the file was written. A write that fails
// is reported with "Couldn't save the file." at row 12. The name confirmed in the entry is
// left in name even when nothing was written.
bool SaveResultsAs(std::string& name);

// The question before a load, when changed is set: "Entries have changed.  Save this file
// [Y/N]? ". Y saves through the name entry (again after a failed write, until a write
// succeeds or the entry is left with Esc) without the overwrite question; Y and N clear
// changed and return true; Esc returns false and keeps changed.
bool SaveIfChanged(std::string& name, bool& changed);

// The trials screen's F2: the slots' cards into the setup, SaveResultsAs with
// CurrentResultsFile, and ResultsChanged cleared when the file was written. True then.
bool SaveCommand();

// The trials screen's F4: SaveIfChanged, the name entry (row 18, " to Load"), and the read
// of the file, with "File not found." or "Couldn't load the file." at row 12 when it fails.
// True when a file was loaded: the live setup and totals are the file's and ResultsChanged
// is cleared; the trials screen then redraws everything and marks the picker's cards anew.
bool LoadCommand();

} // namespace varnix

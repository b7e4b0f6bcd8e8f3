/*
 * Chains the name entry, the questions and the reading or writing of the results file, stopping a
 * command at the first step that is refused or fails. Names are passed by reference, so a name
 * confirmed in one dialogue is the one offered by the next.
 */
#include "dialogues/save_dialogues.h"

#include <string_view>

#include "console/keys.h"
#include "dialogues/file_name_entry.h"
#include "dialogues/message_box.h"
#include "engine/setup.h"
#include "results/results_file.h"

namespace varnix {
namespace {

constexpr int NameEntryRow = 18;
constexpr int FailureRow = 12;
constexpr std::string_view ResultsExt = ".PKR";
constexpr std::string_view ToSave = " to Save";
constexpr std::string_view ToLoad = " to Load";

// Writes the file; a failure is reported, so that nothing is lost silently.
bool WriteOrReport(const std::string& name) {
    if (WriteResultsFile(name)) return true;
    ShowMessage("Couldn't save the file.", FailureRow);
    return false;
}

} // namespace

bool SaveResultsAs(std::string& name) {
    if (!EnterFileName(name, NameEntryRow, ResultsExt, ToSave)) return false;
    // The question is asked only for an existing file, and both N and Esc count as a refusal.
    if (FileExists(name) && AskYesNo(NameEntryRow, "Overwrite existing file [Y/N]? ") != 'Y')
        return false;
    return WriteOrReport(name);
}

bool SaveIfChanged(std::string& name, bool& changed) {
    if (!changed) return true;
    // Kept in a named string because lines holds only a view of it, which must stay valid until
    // PromptBox returns.
    const std::string file = "File: " + name;
    const std::string_view lines[] = {file, "Entries have changed.  Save this file [Y/N]? "};
    const std::uint8_t answer = PromptBox(lines, 16, KeySet{'Y', 'N', KeyEsc});
    if (answer == KeyEsc) return false;
    // A failed write brings the name entry back; Esc there ends the attempts.
    if (answer == 'Y') {
        while (EnterFileName(name, NameEntryRow, ResultsExt, ToSave)) {
            if (WriteOrReport(name)) break;
        }
    }
    // Reached after a save, after N and after Esc in the name entry alike; only Esc at the
    // question itself holds the caller back.
    changed = false;
    return true;
}

bool SaveCommand() {
    // Both syncs come before the write, so that the file gets the cards the slots hold now.
    SyncHoleCards();
    SyncBoardCards();
    if (!SaveResultsAs(CurrentResultsFile)) return false;
    ResultsChanged = false;
    return true;
}

bool LoadCommand() {
    if (!SaveIfChanged(CurrentResultsFile, ResultsChanged)) return false;
    // The entry changes CurrentResultsFile before the file is looked for, so a failed load still
    // leaves the new name on offer.
    if (!EnterFileName(CurrentResultsFile, NameEntryRow, ResultsExt, ToLoad)) return false;
    if (!FileExists(CurrentResultsFile)) {
        ShowMessage("File not found.", FailureRow);
        return false;
    }
    if (!ReadResultsFile(CurrentResultsFile)) {
        ShowMessage("Couldn't load the file.", FailureRow);
        return false;
    }
    ResultsChanged = false;
    return true;
}

} // namespace varnix

/*
 * Runs an edit loop over a pop-up line until a name passes the extension test or Esc ends it. The
 * typed text goes through trimming, extension, upper case and path completion, and the completed
 * result is what gets tested and handed back. A path picked in the directory browser re-enters the
 * same loop as new line text, so it still needs Enter.
 */
#include "dialogues/file_name_entry.h"

#include "console/boxes.h"
#include "console/colours.h"
#include "console/cursor.h"
#include "console/line_editor.h"
#include "console/saved_console.h"
#include "console/screen_output.h"
#include "console/screen_save.h"
#include "console/text_routines.h"
#include "dialogues/directory_browser.h"
#include "dialogues/message_box.h"
#include "dialogues/path_completion.h"
#include "platform/dos_path.h"

namespace varnix {
namespace {

constexpr int EntryLeft = 5;
constexpr int EntryWidth = 70;
constexpr int EntryHeight = 4;
constexpr int FieldColumn = 7;
constexpr int FieldWidth = 66;
constexpr std::size_t PromptMax = 40;

constexpr KeySet EntryTerminators{KeyEnter, KeyEsc, KeyF2};

std::string CutTo(std::string text, std::size_t length) {
    if (text.size() > length) text.resize(length);
    return text;
}

// The completed name is accepted when it ends in the extension and names more than the
// bare extension (which completion has put behind a directory).
bool HasExtension(const std::string& name, std::string_view ext) {
    // The size test comes first because the subtraction would wrap for a name shorter than ext.
    // The comparison is case-sensitive and completed names are upper case, so ext must be given in
    // upper case.
    if (name.size() < ext.size() || name.compare(name.size() - ext.size(), ext.size(), ext) != 0)
        return false;
    // For ".PKR", "C:\WORK\.PKR" leaves just ".PKR" after the last backslash and is refused, while
    // "C:\WORK\A.PKR" leaves "A.PKR" and passes.
    const std::size_t start = name.find_last_of(":\\");
    return name.substr(start == std::string::npos ? 0 : start + 1) != ext;
}

// "Enter [filename.PKR] to Save:"
std::string PromptLine(std::string_view ext, std::string_view purpose) {
    std::string prompt = "Enter [filename";
    prompt.append(ext).append("]").append(purpose).append(":");
    return CutTo(prompt, PromptMax);
}

// "Use filename.PKR "
std::string UsageMessage(std::string_view ext) {
    std::string usage = "Use filename";
    usage.append(ext).append(" ");
    return CutTo(usage, PromptMax);
}

} // namespace

void CompleteFileName(std::string& name, std::string_view ext) {
    TrimBoth(name);
    if (name.find('.') == std::string::npos) name += ext;
    name = CutTo(UpperCaseStr(name), platform::DosPathMax);
    CompletePath(name);
}

bool EnterFileName(std::string& name, int row, std::string_view ext, std::string_view purpose) {
    const std::string prompt = PromptLine(ext, purpose);
    const std::string usage = UsageMessage(ext);
    const std::string browserMask = std::string("*").append(ext);
    // With the entry at row 18 the browser's 14 rows take 2 to 15, which leaves the entry in view.
    const int browserRow = row < 15 ? 10 : 2;
    const SavedConsole found = RememberConsole();

    SetCursorShape(CursorHidden);
    OpenPopup(EntryLeft, row, EntryWidth, EntryHeight);
    WriteCentred(" Esc-exit  F2-Directory ", row + EntryHeight - 1);
    CurrentAttr = AttrMessage;
    WriteAt(FieldColumn, row + 1, prompt);

    std::string working = name;
    bool accepted = false;
    for (;;) {
        std::uint8_t key = 0;
        working = EditLine(FieldColumn, row + 2, FieldWidth, working, LetterCase::Upper,
                           FileNameChars, EntryTerminators, key);
        if (key == KeyF2) {
            std::string picked = BrowseDirectory(browserMask, browserRow);
            // Leaving the browser without a file gives an empty string, which does not hold ext,
            // so the edited line survives. A pick stored in name stays there even if Esc then ends
            // the entry.
            if (picked.find(ext) != std::string::npos) working = name = picked;
            continue;
        }
        TrimBoth(working);
        if (key == KeyEsc) break;
        // Completion works on a copy, so after a refusal the line still shows what was typed.
        std::string completed = working.empty() ? DefaultResultsFile : working;
        CompleteFileName(completed, ext);
        // CompletePath empties the name when the drive's directory cannot be read; that fails here
        // too, and the user edits again.
        if (HasExtension(completed, ext)) {
            name = completed;
            accepted = true;
            break;
        }
        ShowMessage(usage, 23);
    }
    RestoreRect(EntryLeft, row, EntryWidth, EntryHeight);
    PutBackConsole(found);
    // Hidden again last, because PutBackConsole has just brought back the shape found on entry.
    SetCursorShape(CursorHidden);
    return accepted;
}

} // namespace varnix

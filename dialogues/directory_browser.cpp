#include "dialogues/directory_browser.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "console/boxes.h"
#include "console/colours.h"
#include "console/cursor.h"
#include "console/keys.h"
#include "console/line_editor.h"
#include "console/saved_console.h"
#include "console/screen_output.h"
#include "console/screen_save.h"
#include "console/text_routines.h"
#include "dialogues/message_box.h"
#include "dialogues/path_completion.h"
#include "numbers/number_format.h"
#include "platform/dos_path.h"
#include "platform/memory.h"

namespace varnix {
namespace {

constexpr int MaxEntries = 128;
constexpr int EntryLength = 37;
constexpr int PageSize = 20;
constexpr int ColumnSize = 10;
constexpr int BrowserWidth = 80;
constexpr int BrowserHeight = 14;
constexpr std::int64_t MemoryReserve = 4096;
constexpr std::int64_t ListingBufferSize = MaxEntries * (EntryLength + 1);
constexpr int HighestDrive = 6; // F:

constexpr std::string_view EnterGlyph = "\x11\xC4\xD9";
constexpr std::string_view LowMemoryText = "Not enough memory to get directory.  ";
constexpr KeySet MaskChars = FileNameChars | KeySet{'*', '?'};
constexpr KeySet MaskTerminators{KeyEnter, KeyEsc};

// Two digits with a leading zero.
std::string TwoDigits(int value) {
    return {static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

std::string RightAligned(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// The name in 8.3 places: the base padded to eight, the dot's place blank, the extension.
std::string EntryName(const std::string& dosName) {
    std::string name = dosName.substr(0, 12);
    const std::size_t dot = name.find('.');
    if (dot != std::string::npos && dot >= 1 && dot <= 7) name.insert(dot, 8 - dot, ' ');
    name.resize(12, ' ');
    name[8] = ' ';
    return name;
}

std::string EntryDate(const platform::DosDateTime& time) {
    return RightAligned(std::to_string(time.Month) + "-" + TwoDigits(time.Day) + "-" +
                            TwoDigits(time.Year % 100),
                        8);
}

// Hours 0 to 12 are shown as they are with "a", 13 to 23 less 12 with "p".
std::string EntryTime(const platform::DosDateTime& time) {
    const bool afternoon = time.Hour > 12;
    return RightAligned(std::to_string(afternoon ? time.Hour - 12 : time.Hour) + ":" +
                            TwoDigits(time.Minute) + (afternoon ? "p" : "a"),
                        6);
}

// The picked file's name from its entry text: empty for a directory. A blank extension
// gives no dot, since on Linux "NAME." would be another file than NAME.
std::string PickedName(const std::string& text) {
    if (text.find("<DIR>") != std::string::npos) return "";
    std::string name = text.substr(0, 12);
    name[8] = '.';
    std::erase(name, ' ');
    if (name.back() == '.') name.pop_back();
    return name;
}

// The mask up to its last ":" or "\"; empty when it has neither. A directory part of just
// "\" is kept: it names the root, and without it the picked name would be taken from the
// start-up directory.
std::string DirectoryPart(const std::string& mask) {
    const std::size_t cut = mask.find_last_of(":\\");
    return cut == std::string::npos ? std::string() : mask.substr(0, cut + 1);
}

std::int64_t FreeBytesOf(const std::string& mask) {
    int drive = platform::DriveOfPath(mask);
    if (drive > HighestDrive) drive = platform::CurrentDrive;
    return std::max<std::int64_t>(platform::DiskFree(drive), 0);
}

struct Browser {
    int R;
    std::string Mask;
    std::vector<std::string> Entries;
    int Page = 1;
    int Place = 1;

    int Count() const { return static_cast<int>(Entries.size()); }
    int Pages() const { return (Count() + PageSize - 1) / PageSize; }
    int First(int page) const { return PageSize * (page - 1) + 1; }
    int Last(int page) const { return std::min(PageSize * page, Count()); }
    int PlacesOn(int page) const { return Last(page) - First(page) + 1; }
    int Column(int place) const { return place <= ColumnSize ? 2 : 42; }
    int RowOf(int place) const { return R + 2 + (place - 1) % ColumnSize; }
};

void BlankListArea(const Browser& b) {
    for (int row = b.R + 2; row <= b.R + 11; ++row) WriteAt(2, row, RepeatChar(' ', 78));
}

// Entries wider than 37 characters (files of a gigabyte and more) stop before the frame.
void ShowPage(const Browser& b) {
    for (int place = 1; place <= b.PlacesOn(b.Page); ++place) {
        const int column = b.Column(place);
        const std::string& text = b.Entries[static_cast<std::size_t>(b.First(b.Page) + place - 2)];
        WriteAt(column, b.RowOf(place), std::string_view(text).substr(0, 80 - column));
    }
}

// The count line, and the key help at column 37, or one blank after a count line that
// reaches it (a disk of a terabyte has thirteen digits of free bytes), ending before the
// frame.
void ShowCountLine(const Browser& b) {
    const std::string count = std::to_string(b.Count()) + " Files, " +
                              std::to_string(FreeBytesOf(b.Mask)) + " bytes free.";
    WriteAt(3, b.R + 12, count);
    const std::string help =
        "\x18\x19\x1B\x1A/PgUp/PgDn-Move cursor " + std::string(EnterGlyph) + "-Accept name";
    const int column = std::max(37, 3 + static_cast<int>(count.size()) + 1);
    WriteAt(column, b.R + 12, std::string_view(help).substr(0, std::max(80 - column, 0)));
}

// Reads the listing and lets the user move over it; returns the picked entry's text, or
// nothing on Esc.
std::optional<std::string> ChooseEntry(Browser& b) {
    CurrentAttr = AttrMessage;
    ShowPage(b);
    ShowCountLine(b);
    for (;;) {
        SetCursorShape(NormalCursorShape);
        MoveCursor(b.Column(b.Place), b.RowOf(b.Place));
        const int n = b.First(b.Page) + b.Place - 1;
        const int last = b.Last(b.Page);
        switch (ReadKeyCode()) {
        case KeyUp:
            if (b.Place > 1) --b.Place;
            break;
        case KeyDown:
            if (n < last) ++b.Place;
            break;
        case KeyLeft:
            if (b.Place > ColumnSize) b.Place -= ColumnSize;
            break;
        case KeyRight:
            if (b.Place <= ColumnSize && n + ColumnSize <= last) b.Place += ColumnSize;
            break;
        case KeyPgUp:
            if (b.Page > 1) {
                BlankListArea(b);
                --b.Page;
                ShowPage(b);
            }
            break;
        case KeyPgDn:
            if (b.Page < b.Pages()) {
                BlankListArea(b);
                ++b.Page;
                ShowPage(b);
                // A shorter last page: the cursor goes to its last entry.
                b.Place = std::min(b.Place, b.PlacesOn(b.Page));
            }
            break;
        case KeyEnter: return b.Entries[static_cast<std::size_t>(n - 1)];
        case KeyEsc: return std::nullopt;
        default: break;
        }
    }
}

// Lists the entries that match the mask and lets the user pick one; "File(s) not found"
// when nothing matches.
std::string ListAndPick(Browser& b) {
    std::vector<platform::DosDirEntry> found;
    if (platform::SearchDirectory(b.Mask, found) != 0) {
        WriteAt(25, b.R + 5, "File(s) not found");
        ReadKeyCode();
        return "";
    }
    for (const auto& entry : found) {
        if (b.Count() == MaxEntries) break;
        b.Entries.push_back(DirectoryEntryText(entry));
    }
    const auto picked = ChooseEntry(b);
    if (!picked) return "";
    const std::string name = PickedName(*picked);
    if (name.empty()) return "";
    std::string path = DirectoryPart(b.Mask) + name;
    if (path.size() > platform::DosPathMax) path.resize(platform::DosPathMax);
    return path;
}

} // namespace

std::string DirectoryEntryText(const platform::DosDirEntry& entry) {
    const std::string size =
        entry.Directory ? "    <DIR>" : std::string(FormatInteger(entry.Size, 9).View());
    return EntryName(entry.Name) + size + " " + EntryDate(entry.Time) + " " + EntryTime(entry.Time);
}

std::string BrowseDirectory(std::string_view mask, int row) {
    if (platform::LargestFreeBlock() - MemoryReserve < 4) {
        ShowMessage(LowMemoryText, 23);
        return "";
    }
    const SavedConsole found = RememberConsole();
    SetCursorShape(CursorHidden);
    Browser b{row, std::string(mask), {}};
    if (b.Mask.empty() || (b.Mask[0] != '*' && b.Mask[0] != '?')) CompletePath(b.Mask);

    OpenPopup(1, row, BrowserWidth, BrowserHeight);
    auto close = [&] {
        RestoreRect(1, row, BrowserWidth, BrowserHeight);
        PutBackConsole(found);
    };
    CurrentAttr = AttrPrompt;
    WriteAt(3, row + 1, "Press " + std::string(EnterGlyph) + " or enter new directory mask.");
    WriteAt(3, row + 2, "Directory of: ");
    CurrentAttr = AttrMessage;
    if (platform::LargestFreeBlock() < ListingBufferSize) {
        close();
        ShowMessage(LowMemoryText, 23);
        return "";
    }
    b.Entries.reserve(MaxEntries);

    std::uint8_t key = 0;
    b.Mask = EditLine(18, row + 2, 60, b.Mask, LetterCase::Upper, MaskChars, MaskTerminators, key);
    TrimBoth(b.Mask);
    if (key == KeyEsc) {
        close();
        return "";
    }
    CurrentAttr = AttrPrompt;
    WriteAt(3, row + 2, RepeatChar(' ', 76));
    const std::string header = "Directory of: " + b.Mask;
    WriteAt(3, row + 1, header);
    WriteText(RepeatChar(' ', 76 - static_cast<int>(header.size())));
    if (b.Mask.empty() || b.Mask.back() == '\\' || b.Mask.back() == ':') b.Mask += "*.*";
    if (b.Mask.size() > platform::DosPathMax) b.Mask.resize(platform::DosPathMax);

    std::string picked = ListAndPick(b);
    close();
    return picked;
}

} // namespace varnix

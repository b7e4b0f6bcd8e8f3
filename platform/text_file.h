// The help and information files: finding them and reading them line by line as screen
// text (CP437 codes).
//
// A bare name such as "VARNIX.HLP" is looked up, whatever its case, in the working
// directory, then in the installed data directory, then beside the executable
// (share/varnix beside its directory, for an installation moved as a whole, then its own
// directory, its data/ folder, and the data/ folder beside a build directory); only a
// regular file counts. Any other name is a DOS path.
//
// The files are UTF-8 text. A character that has a CP437 form becomes that code, any
// other character "?"; a line that is not UTF-8 as a whole is taken byte for byte as CP437
// codes. A tab moves on to the next multiple of eight columns, a byte-order mark at the
// start is skipped. Lines end with LF or CR LF; a last line without a line end is a line
// too. A line longer than TextLineMax characters is cut there and the rest of it skipped.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace varnix::platform {

constexpr std::size_t TextLineMax = 255;

struct TextFile {
    int Handle = -1; // -1 while not open
    std::array<char, 4096> Buffer;
    std::size_t Pos = 0;
    std::size_t End = 0;
    bool AtEnd = false;
    bool Failed = false;
    bool AtStart = true;
};

enum class TextRead { Line, EndOfFile, Error };

// The Linux path under which the file `name` is found, or nothing.
std::optional<std::string> FindTextFile(std::string_view name);

// Opens the file found for `name`; the DOS code is left pending (IoFileNotFound when it
// is nowhere).
bool OpenTextFile(TextFile& file, std::string_view name);

// The next line as CP437 codes. Error when the file cannot be read (also on every later
// call); EndOfFile once every line was given.
TextRead ReadTextLine(TextFile& file, std::string& line);

void CloseTextFile(TextFile& file);

// One line of UTF-8 text (without its line end) as CP437 codes, not cut.
std::string Utf8ToCp437(std::string_view text);

} // namespace varnix::platform

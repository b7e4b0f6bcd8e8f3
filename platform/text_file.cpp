#include "platform/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/cp437.h"
#include "platform/dos_io.h"
#include "platform/dos_path.h"
#include "platform/linux_path.h"
#include "platform/utf8.h"

namespace varnix::platform {
namespace {

constexpr std::size_t TabWidth = 8;
// Raw bytes kept of one line: enough for TextLineMax characters of up to four bytes.
constexpr std::size_t RawLineMax = TextLineMax * 4 + 4;

bool IsRegularFile(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string ExecutableDirectory() {
    std::vector<char> buffer(4096);
    ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= buffer.size()) return "";
    std::string path(buffer.data(), static_cast<std::size_t>(length));
    return path.substr(0, path.find_last_of('/'));
}

std::vector<std::string> TextFileDirectories() {
    std::vector<std::string> dirs{""};
#ifdef VARNIX_DATA_DIR
    dirs.push_back(VARNIX_DATA_DIR);
#endif
    std::string exe = ExecutableDirectory();
    if (!exe.empty()) {
        dirs.push_back(exe + "/../share/varnix"); // an installation moved as a whole
        dirs.push_back(exe);
        dirs.push_back(exe + "/data");
        dirs.push_back(exe + "/../data");
    }
    return dirs;
}

// Drops a sequence that the cut at RawLineMax left incomplete, so that the rest of a long
// line still reads as UTF-8.
void DropCutSequence(std::string& raw) {
    std::size_t start = raw.size();
    while (start > 0 && raw.size() - start < 3 &&
           IsUtf8Continuation(static_cast<unsigned char>(raw[start - 1])))
        --start;
    if (start > 0 && Utf8SequenceLength(std::string_view(raw).substr(start - 1)) == 0)
        raw.resize(start - 1);
}

void AppendCode(std::string& out, std::uint8_t code) {
    if (code == '\t') {
        out.append(TabWidth - out.size() % TabWidth, ' ');
    } else {
        out.push_back(static_cast<char>(code));
    }
}

// Fills the buffer; false when nothing more can be read (the end, or an error).
bool FillBuffer(TextFile& file) {
    ssize_t got;
    do got = read(file.Handle, file.Buffer.data(), file.Buffer.size());
    while (got < 0 && errno == EINTR);
    if (got < 0) file.Failed = true;
    if (got <= 0) {
        file.AtEnd = true;
        return false;
    }
    file.Pos = 0;
    file.End = static_cast<std::size_t>(got);
    return true;
}

} // namespace

// A line that is not UTF-8 as a whole is taken byte for byte as CP437 codes: a file
// written in the PC's own code page then shows as it was meant.
std::string Utf8ToCp437(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    if (!IsUtf8(text)) {
        for (char c : text) AppendCode(out, static_cast<std::uint8_t>(c));
        return out;
    }
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = Utf8SequenceLength(text.substr(i));
        auto code = UnicodeToCp437(DecodeUtf8Sequence(text.substr(i), length));
        AppendCode(out, code ? *code : static_cast<std::uint8_t>('?'));
        i += length;
    }
    return out;
}

std::optional<std::string> FindTextFile(std::string_view name) {
    if (name.find_first_of("\\/:") != std::string_view::npos) {
        auto path = LinuxPathOf(name);
        if (path && IsRegularFile(*path)) return path;
        return std::nullopt;
    }
    for (const auto& dir : TextFileDirectories()) {
        auto found = FindEntryName(dir, name);
        if (!found) continue;
        std::string path = JoinPath(dir, *found);
        if (IsRegularFile(path)) return path;
    }
    return std::nullopt;
}

bool OpenTextFile(TextFile& file, std::string_view name) {
    CloseTextFile(file);
    auto path = FindTextFile(name);
    int handle = path ? open(path->c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY) : -1;
    if (handle < 0) {
        SetIoResult(path ? IoAccessDenied : IoFileNotFound);
        return false;
    }
    file.Handle = handle;
    SetIoResult(IoOk);
    return true;
}

TextRead ReadTextLine(TextFile& file, std::string& line) {
    line.clear();
    if (file.Handle < 0 || file.Failed) return TextRead::Error;
    std::string raw;
    bool readAny = false;
    bool cut = false;
    while (file.Pos < file.End || (!file.AtEnd && FillBuffer(file))) {
        char c = file.Buffer[file.Pos++];
        readAny = true;
        if (c == '\n') break;
        if (raw.size() < RawLineMax) {
            raw.push_back(c);
        } else {
            cut = true;
        }
    }
    if (file.Failed) return TextRead::Error;
    if (!readAny) return TextRead::EndOfFile;
    if (cut) DropCutSequence(raw);
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    if (file.AtStart && raw.starts_with("\xEF\xBB\xBF")) raw.erase(0, 3);
    file.AtStart = false;
    line = Utf8ToCp437(raw);
    if (line.size() > TextLineMax) line.resize(TextLineMax);
    return TextRead::Line;
}

void CloseTextFile(TextFile& file) {
    if (file.Handle >= 0) close(file.Handle);
    file = TextFile{};
}

} // namespace varnix::platform

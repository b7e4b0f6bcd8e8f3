/*
 * Gives the fuzz targets a scratch directory, a fresh headless console and a way to stop on a
 * broken rule. The directory's path lives in one static string, empty until the directory exists,
 * so the first call makes it and later calls return it. Failures here end in Broken too.
 */
#include "fuzz/fuzz_support.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/keyboard.h"
#include "platform/screen.h"

namespace varnix::fuzz {
namespace {

std::string& ScratchPath() {
    static std::string path;
    return path;
}

void RemoveScratchDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(ScratchPath(), ignored);
}

} // namespace

const std::string& ScratchDirectory() {
    std::string& path = ScratchPath();
    if (!path.empty()) return path;
    const char* base = std::getenv("TMPDIR");
    std::string pattern =
        std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/varnix-fuzz-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) == nullptr) Broken("a scratch directory can be made");
    path = name.data();
    // Registered after the path string was constructed, so at exit the removal runs before that
    // string is destroyed. The abort in Broken skips it and leaves the directory behind.
    std::atexit(RemoveScratchDirectory);
    return path;
}

// The old directory must be opened before chdir, since "." means another place afterwards.
InScratchDirectory::InScratchDirectory() : Previous(open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (Previous < 0 || chdir(ScratchDirectory().c_str()) != 0)
        Broken("the scratch directory can be entered");
}

InScratchDirectory::~InScratchDirectory() {
    if (fchdir(Previous) != 0) Broken("the fuzzer's working directory comes back");
    close(Previous);
}

platform::HeadlessTerminal& FreshHeadlessConsole() {
    static platform::HeadlessTerminal terminal;
    terminal.Script.clear();
    platform::ResetScreen();
    platform::ResetKeyboard();
    platform::UseTerminal(terminal);
    return terminal;
}

void Broken(const char* rule) {
    std::fprintf(stderr, "varnix fuzz: rule broken: %s\n", rule);
    std::abort();
}

} // namespace varnix::fuzz

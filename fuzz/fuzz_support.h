// What the fuzz targets share: a private working directory for everything they write, the
// headless terminal in place of a screen, and a check that stops the run on a broken rule.
#pragma once

#include <string>

#include "platform/headless_backend.h"

namespace varnix::fuzz {

// A fresh directory under the system's temporary directory (TMPDIR or /tmp), made on the
// first call and removed with its contents when the process ends normally; its Linux path.
// A target writes nothing outside it.
const std::string& ScratchDirectory();

// The scratch directory is the working directory while one of these lives; the working
// directory of the fuzzer (where its corpus and inputs may be named from) comes back after.
struct InScratchDirectory {
    InScratchDirectory();
    ~InScratchDirectory();
    InScratchDirectory(const InScratchDirectory&) = delete;
    InScratchDirectory& operator=(const InScratchDirectory&) = delete;

    int Previous = -1;
};

// The headless terminal, installed on the first call. Every call starts an input afresh:
// a blank screen with the whole screen as the window, no keys waiting, no half-read key.
platform::HeadlessTerminal& FreshHeadlessConsole();

// Ends the run with the rule that the input broke, so that libFuzzer keeps the input.
[[noreturn]] void Broken(const char* rule);

inline void Require(bool holds, const char* rule) {
    if (!holds) Broken(rule);
}

} // namespace varnix::fuzz

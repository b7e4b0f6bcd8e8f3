// Varnix's own texts of the viewer's two fixed pages: the notice page shown before the help
// file, and the ordering page shown when a help or information file cannot be read. The
// checks below hold the texts to the room the pages have, so an edited line that no longer
// fits fails the build instead of spoiling the page.
#pragma once

#include <string_view>

#include "platform/one_based.h"

namespace varnix {

// The notice page is written from column 10 of the text window. A blank row is left after
// the first line and before every line that begins with the digit 1; with one such line,
// the sixth, the 18 lines take window rows 2, 4..7 and 9..21.
constexpr int NoticePageLineCount = 18;
constexpr int NoticePageLineMax = 61;
constexpr int NoticePageNumberedLine = 6;

inline constexpr OneBased<std::string_view, NoticePageLineCount> NoticePageLines{{
    "VARNIX 1.0  -  Monte Carlo Analyzer for 3-Card Omaha",
    "Copyright (c) 2026 The Varnix developers",
    "Varnix is free software under the MIT license, whose full",
    "text is in the file LICENSE that comes with the program.",
    "Anyone may use, copy, change, share and sell it, provided:",
    "1. the copyright line and the license text go with every",
    "   copy of Varnix and of any substantial part of it; and",
    "2. nobody looks to its authors for a warranty: Varnix comes",
    "   \"as is\", and they are not liable for any claim, damage",
    "   or loss that comes of using it.",
    "",
    "Varnix plays random deals: its figures are estimates, and",
    "they grow more exact with more deals. The information file",
    "(I on the main menu) tells how exact they are.",
    "",
    "The help follows. Up and Down move it by a line, PgUp and",
    "PgDn by a page, F9 prints it and Esc returns to the menu.",
    "Press Esc now to return to the menu without the help.",
}};

// The ordering page is meant to be laid out like the notice page: from column 10 of the text
// window, one line per row from window row 2, so that its 20 lines end on window row 21.
constexpr int OrderingPageLineCount = 20;
constexpr int OrderingPageLineMax = 61;

inline constexpr OneBased<std::string_view, OrderingPageLineCount> OrderingPageLines{{
    "This file could not be read, so it cannot be shown.",
    "",
    "Varnix looks for its help file VARNIX.HLP and its",
    "information file VARNIX.INF in these places, in turn:",
    "  - the current directory;",
    "  - the data directory of the installation, share/varnix",
    "    under the installation prefix (/usr/share/varnix for the",
    "    package, /usr/local/share/varnix for cmake --install);",
    "  - the directory that holds the varnix program, a folder",
    "    data/ in it, and a folder data/ beside it.",
    "",
    "To bring the files back, install Varnix again (the package",
    "or cmake --install), or copy VARNIX.HLP and VARNIX.INF from",
    "the folder data/ of the Varnix sources into one of these",
    "places. They are plain UTF-8 text and may be edited.",
    "",
    "Varnix works fully without them: the trials, the reports,",
    "the results files and printing do not need them.",
    "",
    "Press Esc to return to the main menu.",
}};

namespace text_checks {

constexpr bool IsPlainAscii(std::string_view s) {
    for (char c : s)
        if (c < ' ' || c > '~') return false;
    return true;
}

// Every line plain ASCII (the screen shows bytes as code-page-437 characters) and at most
// max characters long.
template <int N>
constexpr bool LinesFit(const OneBased<std::string_view, N>& lines, int max) {
    for (std::string_view line : lines)
        if (static_cast<int>(line.size()) > max || !IsPlainAscii(line)) return false;
    return true;
}

// The viewer's blank-row rule is keyed on a leading "1": only the sixth line may have one.
constexpr bool OnlyNumberedLineStartsWithOne() {
    for (int i = 1; i <= NoticePageLineCount; ++i)
        if (NoticePageLines[i].starts_with('1') != (i == NoticePageNumberedLine)) return false;
    return true;
}

static_assert(LinesFit(NoticePageLines, NoticePageLineMax),
              "a notice page line is longer than 61 characters or not plain ASCII");
static_assert(OnlyNumberedLineStartsWithOne(),
              "exactly the sixth notice page line must begin with the digit 1");
static_assert(LinesFit(OrderingPageLines, OrderingPageLineMax),
              "an ordering page line is longer than 61 characters or not plain ASCII");

} // namespace text_checks

} // namespace varnix

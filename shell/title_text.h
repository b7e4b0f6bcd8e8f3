// Varnix's own title texts: the four title lines of the main menu's title box and the seven
// lines of the opening notice box. The checks below hold the texts to the room they are drawn
// in, so an edited line that no longer fits fails the build instead of spoiling a screen.
#pragma once

#include <string_view>

#include "platform/one_based.h"
#include "viewer/page_texts.h" // text_checks

namespace varnix {

constexpr int TitleLineCount = 4;
constexpr int TitleLineMax = 44; // the title box's interior is 46 cells wide
constexpr int NoticeLineCount = 7;
constexpr int NoticeLineWidth = 48;     // columns 29 to 76 of the notice box
constexpr int NoticeTitleLineCount = 4; // lines 1..4 carry the title lines

// The rights notice begins on line 5 with these 11 characters, which are written again
// blinking.
constexpr int NoticeBlinkLine = 5;
constexpr std::string_view NoticeWord = "    Notice:";

// Written from column 17 of rows 2 to 5; the leading blanks centre each line in the box.
inline constexpr OneBased<std::string_view, TitleLineCount> TitleLines{{
    "                    VARNIX",
    "    Monte Carlo Analyzer for 3-Card Omaha",
    "     Up to ten players, millions of deals",
    "                 Version 1.0",
}};

// Written from column 29 of rows 16 to 22: the title lines centred in 48 cells, then the
// rights notice.
inline constexpr OneBased<std::string_view, NoticeLineCount> NoticeLines{{
    "                     VARNIX                     ",
    "     Monte Carlo Analyzer for 3-Card Omaha      ",
    "      Up to ten players, millions of deals      ",
    "                  Version 1.0                   ",
    "    Notice: Free software under the MIT license.",
    "    Copyright (c) 2026 The Varnix developers.   ",
    "    No warranty of any kind. See LICENSE.       ",
}};

namespace title_text_checks {

constexpr std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

constexpr bool NoticeLinesFill() {
    for (std::string_view line : NoticeLines)
        if (line.size() != NoticeLineWidth) return false;
    return text_checks::LinesFit(NoticeLines, NoticeLineWidth);
}

constexpr bool NoticeCarriesTitles() {
    for (int i = 1; i <= NoticeTitleLineCount; ++i)
        if (TrimBlanks(NoticeLines[i]) != TrimBlanks(TitleLines[i])) return false;
    return true;
}

static_assert(text_checks::LinesFit(TitleLines, TitleLineMax),
              "a title line is longer than 44 characters or not plain ASCII");
static_assert(NoticeLinesFill(), "a notice line is not exactly 48 plain ASCII characters");
static_assert(NoticeCarriesTitles(), "notice lines 1..4 must carry the four title lines");
static_assert(NoticeLines[NoticeBlinkLine].starts_with(NoticeWord),
              "the fifth notice line must begin with four blanks and \"Notice:\"");

} // namespace title_text_checks

} // namespace varnix

// The fixed texts of the report screen, as code page 437 bytes.
#pragma once

#include <string_view>

#include "engine/cards.h"

namespace varnix {

// The two column-heading lines, from column 15 of rows 2 and 3.
inline constexpr std::string_view HeadingLine1 =
    "Resultant   %         Res.      Winning    %       % Res.  Winning";
inline constexpr std::string_view HeadingLine2 =
    "Hands       Deals     Odds      Hands      Deals   Hands   Odds";

// The category names of rows 4 to 12, column 1.
inline constexpr OneBased<std::string_view, CategoryCount> ReportCategoryNames{
    {"Nothing", "Pairs", "Two Pairs", "Trips", "Straights", "Flushes", "Full H's", "Fours",
     "Str. Fl's"}};

// Row 23 from column 1; the three labels end at columns 13, 35 and 59.
inline constexpr std::string_view TotalsLabels =
    "Total deals =                Wins =                Losses =";
static_assert(TotalsLabels.find(" =") + 2 == 13);
static_assert(TotalsLabels.find("Wins =") + 6 == 35);
static_assert(TotalsLabels.size() == 59);

// Row 24: the hole cards from column 1, the community cards from column 41.
inline constexpr std::string_view HoleCardsLabel = "Hole Cards = ";
inline constexpr std::string_view CommunityLabel = "Community =";

// The command lines of row 25 ("\xF1" is the plus-minus sign).
inline constexpr std::string_view PlayersCommandLine =
    " Esc=Exit  Change: F5=Mode \xF1=Player  Print: F1=Screen  F10=All players";
inline constexpr std::string_view CombosCommandLine =
    " Esc=Exit  Change: F5=Mode \xF1=Combo  Print: F1=Screen  F10=All combos";

// The mode label inside the mode box: the name of the mode, then " MODE".
inline constexpr std::string_view ThreeCardLabel = "3-CARD";
inline constexpr std::string_view TwoOfThreeLabel = "2-OF-3";
inline constexpr std::string_view ModeSuffix = " MODE";

inline constexpr std::string_view EmptyReportMessage =
    "No reports.  Test hands = 0.  Run tests or load .PKR file first!";

// The title of row 1: the player, and in 2-OF-3 mode the combo.
inline constexpr std::string_view PlayerTitle = "Monte Carlo Test Results for Player # ";
inline constexpr std::string_view ComboTitle = ", Hole Combo # ";

// The marked-cards lines of 2-OF-3 mode ("\xFB" the check mark, "\xFE" the square).
inline constexpr std::string_view MarkedCardsLine = "The \xFB-marked cards...";
inline constexpr std::string_view UsedLead = "\xFE were used ";
inline constexpr std::string_view UsedMiddle = " deals out of ";
inline constexpr std::string_view WonLead = "\xFE accounted for ";
inline constexpr std::string_view WonMiddle = " wins out of ";
inline constexpr std::string_view TotalUsedText = " = total used";
inline constexpr std::string_view TotalWinsText = " = total wins";

} // namespace varnix

// The fixed texts of the title page, the prompts, the solution view and the farewell screen.
#pragma once

#include <array>
#include <string_view>

#include "data/board_texts.h"

namespace crossword::data {

inline constexpr TextAt kTitleVolume{3, 5, "VOL I - 7"};
inline constexpr TextAt kTitleDate{3, 60, "   March 27, 1995"};
inline constexpr TextAt kTitlePublication{14, 36, "DAVENFOLD Crossword"};
inline constexpr int kTitleOwnershipRow = 15, kTitleOwnershipColumn = 29;
inline constexpr int kTitleReproductionRow = 21, kTitleReproductionColumn = 7;
inline constexpr TextAt kTitlePressAnyKey{27, 50, "Press Any Key..."};

// Both prompts stand at column 54 from row 11, one line each.
inline constexpr int kPromptColumn = 54;
inline constexpr int kPromptFirstRow = 11;
inline constexpr std::array<std::string_view, 8> ContinueOrRenewPrompt{{
    "           ",
    "  Want To  ",
    "  Continue ",
    "     OR    ",
    "    Renew  ",
    "           ",
    "    C/R    ",
    "           ",
}};
inline constexpr std::array<std::string_view, 6> SavePrompt{{
    "         ",
    " Want To ",
    "  Save?  ",
    "         ",
    "   Y/N   ",
    "         ",
}};

inline constexpr TextAt kSolutionPressAnyKey{20, 56, " Press Any Key.... "};

// The farewell text screen; rows 7 to 11 of the title lines are the publisher's.
inline constexpr std::array<std::string_view, 3> FarewellTitleLines{{
    "      The DAVENFOLD Crossword     ",
    "       Published Every Monday     ",
    "                by                ",
}};
inline constexpr TextAt kFarewellComments{14, 17, "            Your Comments Are Welcome              "};

}  // namespace crossword::data

// The solution view: the red grid drawn over the solution text and the light-grey covers that
// blank its black cells. Board coordinates; the covers' macro moves are screen pixels.
#pragma once

#include <array>
#include <string_view>

#include "data/board_geometry.h"

namespace crossword::data {

struct SolutionLine {
  BoardPoint from, to;
};

inline constexpr SolutionLine kSolutionOuterBox{{410, 22}, {621, 262}};
inline constexpr SolutionLine kSolutionInnerBox{{411, 23}, {620, 261}};
inline constexpr SolutionLine kSolutionTopLine{{410, 21}, {621, 21}};
inline constexpr int kSolutionFirstColumnLine = 427;
inline constexpr int kSolutionColumnStep = 16;
inline constexpr int kSolutionColumnLines = 12;
inline constexpr int kSolutionLineTop = 23;
inline constexpr int kSolutionLineBottom = 261;
inline constexpr int kSolutionLineLeft = 411;
inline constexpr int kSolutionLineRight = 620;
inline constexpr std::array<int, 12> SolutionRowLines{41, 59, 78, 96, 114, 132, 150, 169, 187, 205, 224, 242};

// A cover is either a stroke macro drawn from its start point, which outlines a group of
// black cells and fills it, or a filled box between two corners.
struct BlackCellCover {
  BoardPoint start;
  BoardPoint boxEnd;       // for a box
  std::string_view macro;  // empty for a box
};

inline constexpr std::array<BlackCellCover, 12> BlackCellCovers{{
    {{412, 24}, {}, "ta0c7 r31 d15 l16 d15 l15 u30 bf4 p7,7"},
    {{508, 24}, {523, 75}, ""},
    {{619, 24}, {}, "c7 l31 d15 r16 d15 r15 u30 bg4 p7,7"},
    {{460, 77}, {}, "c7 d30 r16 d16 r15 u16 r15 u15 l31 u15 l15 bf4 p7,7"},
    {{570, 77}, {}, "c7 d30 l16 d16 l15 u16 l15 u15 r31 u15 r15 bg4 p7,7"},
    {{412, 133}, {458, 148}, ""},
    {{572, 133}, {618, 148}, ""},
    {{460, 170}, {}, "c7 d29 r15 u15 r31 u15 l16 u15 l14 d15 l16 bf4 p7,7"},
    {{570, 170}, {}, "c7 d29 l15 u15 l31 u15 r16 u15 r14 d15 r16 bg4 p7,7"},
    {{412, 259}, {}, "c7 r31 u15 l16 u15 l15 d30 be4 p7,7"},
    {{508, 206}, {523, 259}, ""},
    {{619, 259}, {}, "c7 l31 u15 r16 u15 r15 d30 bh4 p7,7"},
}};

}  // namespace crossword::data

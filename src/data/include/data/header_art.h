// The small title lettering of the board's header bar, drawn at scale 8 (the X) and 6.
#pragma once

#include <array>
#include <string_view>

#include "data/board_geometry.h"

namespace crossword::data {

struct ArtLetter {
  BoardPoint start;
  std::array<std::string_view, 3> macros;  // drawn in order; unused ones are empty
};

// The title lettering: a large X, then W, O, R and D, each outlined in red and filled red.
// The X is drawn at its own scale from a point in the current colour; each following letter
// from a point of its own.
struct TitleLettering {
  BoardPoint xStart;
  std::string_view xScale;
  std::string_view x;
  std::string_view letterScale;
  std::array<ArtLetter, 4> word;
};

inline constexpr TitleLettering HeaderLettering{
    {20, 460},
    "s8",
    "c4 ta0r3e9f9r3u3h9e9u3l3g9h9l3d3f9g9d3be3 p4,4 bg3br30",
    "s6",
    {{
        {{80, 360}, {"c4 br4 r4e4f4r4e4u20 l4 d18h8g8u18l4d20f4 be4p4,4br20bd4", "", ""}},
        {{128, 360}, {"c4 br6r12e2e2e2u12h6l12g6d12f6 bu4br1r10e2e1u10h3l10g3d10f3bu5br5", "br8bf2p4,4", ""}},
        {{176, 360}, {"c4 r3 e3 u6f9r3u3h9r6e3u8h3l15d24 bu14br6r6e2u2h2l6d6bg3 p4,4", "", ""}},
        {{212, 360}, {"c4 r18 e6 u12 h6l18 d24", "be4 r13e3u10 h3l13d16", "bg2 p4,4"}},
    }},
};

// The blue bar under the word: a box outline and the fill inside it.
inline constexpr BoardPoint kHeaderBarFrom{80, 380};
inline constexpr BoardPoint kHeaderBarTo{248, 472};
inline constexpr BoardPoint kHeaderBarSeed{98, 400};

}  // namespace crossword::data

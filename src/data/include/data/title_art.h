// The title page's artwork: the double octagonal frame and the large title lettering, drawn
// in the title viewport at scale 20 (the X) and 12.
#pragma once

#include <array>
#include <string_view>

#include "data/board_geometry.h"
#include "data/header_art.h"

namespace crossword::data {

inline constexpr std::array<std::string_view, 2> TitleFrame{{
    "c15 r623 f8 d443 g8 l623 h8 u443 e8",
    "bd12 br8 r608 f4 d427 g4 l608 h4 u427 e4",
}};
inline constexpr BoardPoint kTitleFrameStart{8, 0};
// The blue band between the two frames: placed by a point and a blind move, then filled.
inline constexpr BoardPoint kTitleBandPoint{16, 4};
inline constexpr std::string_view kTitleBandMove = "br4 c3";

// At scale 20 (the X) and 12; the R's bowl is lower than the header's.
inline constexpr TitleLettering TitleArt{
    {40, 200},
    "s20",
    "c4 ta0r3e9f9r3u3h9e9u3l3g9h9l3d3f9g9d3be3 p4,4 bg3br30",
    "s12",
    {{
        {{170, 152}, {"c4 br4 r4e4f4r4e4u20 l4 d18h8g8u18l4d20f4 be4 p4,4 br20bd4", "", ""}},
        {{254, 152}, {"c4 br6r12e2e2e2u12h6l12g6d12f6 bu4br1r10e2e1u10h3l10g3d10f3bu5br5", "br8bf2 p4,4", ""}},
        {{338, 152}, {"c4 r3e3u6f9r3u3h9r6e3u6h3l15d24 bu15br6r6e2u2h2l6d6bg3 p4,4", "", ""}},
        {{404, 152}, {"c4 r18 e6 u12 h6l18 d24", "be4 r13e3u10 h3l13d16", "bg2 p4,4"}},
    }},
};

// The box round the publication title and the ownership line, in title viewport coordinates.
inline constexpr BoardPoint kTitleBoxFrom{170, 156};
inline constexpr BoardPoint kTitleBoxTo{476, 200};

}  // namespace crossword::data

// The small digits of the clue numbers, 7 units high, drawn from the bottom left of the digit.
// Each ends with a blind move to where the next digit starts.
#pragma once

#include <array>
#include <string_view>

namespace crossword::data {

// Indexed by the digit.
inline constexpr std::array<std::string_view, 10> DigitGlyphs{{
    "bu1u4e1r1f1d4g1l1h1bd1br5",              // 0
    "bu5e1d6nl1r1br2",                        // 1
    "bu1e3u1h1l1g1d1bd3d1r3br2",              // 2
    "bu5e1r1f1d1g1nl1f1d1g1l1h1bd1br5",       // 3
    "bu3nr4e3d6nl1r1br2",                     // 4
    "bu6nr3d2r2f1d2g1l1nh1br4",               // 5
    "bu2e1r1f1d1g1l1h1u1u3e1r1bd6br3",        // 6
    "bu6r3d1g3d2br5",                         // 7
    "br1r1e1u1h1nl1e1u1h1l1g1d1f1g1d1f1br4",  // 8
    "bu1f1r1e1u4h1l1g1d1f1r1e1bd4br2",        // 9
}};

}  // namespace crossword::data

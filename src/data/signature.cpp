#include "data/signature.h"

namespace crossword::data {

namespace {

// Capitals and digits are 8 units high and 6 pixels wide (M 7, I 3, the 1
// 5), each followed by one blank column before the next character.
constexpr std::string_view kB = "u8r4f1d2g1nl4f1d2g1l4br7";
constexpr std::string_view kR = "u8r4f1d2g1nl4bl2f3d1br2";
constexpr std::string_view kI = "r2bl1u8nl1r1bd8br2";
constexpr std::string_view kN = "u8f5nd3u5bd8br2";
constexpr std::string_view kD = "u8r3f2d4g2l3br7";
constexpr std::string_view kL = "nu8r5br2";
constexpr std::string_view kE = "nr5u4nr4u4r5bd8br2";
constexpr std::string_view kM = "u8f3e3d8br2";
constexpr std::string_view kO = "br1r3e1u6h1l3g1d6f1br6";
constexpr std::string_view kP = "u8r4f1d2g1l4bd4br7";
constexpr std::string_view kS = "bu1f1r3e1u2h1l3h1u2e1r3f1bd7br2";
constexpr std::string_view k1 = "r4bl2u8g2bd6br6";
constexpr std::string_view k9 = "bu1f1r3e1u6h1l3g1d2f1r4bd4br2";
constexpr std::string_view k5 = "bu1f1r3e1u2h1l4u4r5bd8br2";
// A 3x3 square on the baseline with its middle pixel filled.
constexpr std::string_view kFullStop = "u2r2d2l2be1p4,4bf1br2";
// Word gap: with the unit after each character, four units of space.
constexpr std::string_view kGap = "br3";

}  // namespace

// From the pen the frame leaves, up to the C's lower tip; the C runs round
// from there; then down to the baseline and on past the frame.
const std::string_view SignatureCapitalC = "bu3br9g1l4h2u4e2r4f1bd7br10";

const std::array<SignatureGlyph, kSignatureTextLength> SignatureText = {{
    {'B', kB}, {'R', kR},   {'I', kI}, {'N', kN},   {'D', kD}, {'L', kL}, {'E', kE},        {'M', kM},
    {'O', kO}, {'O', kO},   {'R', kR}, {' ', kGap}, {'P', kP}, {'R', kR}, {'E', kE},        {'S', kS},
    {'S', kS}, {' ', kGap}, {'1', k1}, {'9', k9},   {'9', k9}, {'5', k5}, {'.', kFullStop},
}};

}  // namespace crossword::data

// The rotated signature beside the grid: a framed capital C, then the
// publisher's name and the year, as stroke macros drawn in colour 4.
#pragma once

#include <array>
#include <string_view>

namespace crossword::data {

// Double frame with bevelled corners, 19 units long and 15 high; sets colour 4
// and leaves the pen three units right of the start, one unit up.
inline constexpr std::string_view SignatureFrame = "c4 br3 r12e3u8h3l12g3d8f3 bu1r12e2u8h2l12g2d8f2";

// The capital C inside the frame, 8 units high; it ends on the baseline of
// the text, four units past the frame's end.
extern const std::string_view SignatureCapitalC;

// One glyph of the signature text.  Each macro starts at the bottom left of
// its character, stays within 8 units above the baseline and ends with a
// blind move to the start of the next character.
struct SignatureGlyph {
  char character;
  std::string_view macro;
};

inline constexpr int kSignatureTextLength = 23;
extern const std::array<SignatureGlyph, kSignatureTextLength> SignatureText;

// The turn that wraps the whole signature, and the turn back.
inline constexpr std::string_view SignatureTurn = "ta-90";
inline constexpr std::string_view SignatureTurnBack = "ta0";

}  // namespace crossword::data

// The PC character set: 8x16 glyphs and the Unicode meaning of each code.
#pragma once

#include <array>
#include <cstdint>

namespace crossword::data {

inline constexpr int kGlyphWidth = 8;
inline constexpr int kGlyphHeight = 16;

// One glyph per character code, 16 rows from the top; bit 7 of a row is its leftmost pixel.
using Glyph = std::array<std::uint8_t, kGlyphHeight>;
extern const std::array<Glyph, 256> kCodePage437Font;

// The Unicode code point that each character code shows (0 maps to a blank).
extern const std::array<char32_t, 256> kCodePage437ToUnicode;

}  // namespace crossword::data

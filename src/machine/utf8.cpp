/*
 * Converts between code page 437 bytes, Unicode code points and UTF-8. Both directions use the
 * same table, indexed by the character code. DecodeUtf8 and CodePage437Of can be chained to turn
 * typed text into character codes.
 */
#include "machine/utf8.h"

#include <cstddef>

#include "data/code_page_437.h"

namespace crossword {

void AppendUtf8(std::string& out, std::uint8_t code) {
  const char32_t c = data::kCodePage437ToUnicode[code];
  // Every character of the set lies in the Basic Multilingual Plane.
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    // U+00E9 becomes the bytes 0xC3 0xA9.
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    // U+2588 becomes the bytes 0xE2 0x96 0x88.
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::optional<std::uint8_t> CodePage437Of(char32_t character) {
  constexpr int kFirstPrintable = 32;
  constexpr int kDelete = 127;
  // Searches upward, so the lowest matching code wins.
  for (int code = kFirstPrintable; code < 256; ++code) {
    if (code != kDelete && data::kCodePage437ToUnicode[code] == character) return static_cast<std::uint8_t>(code);
  }
  return std::nullopt;
}

std::vector<char32_t> DecodeUtf8(std::string_view utf8) {
  std::vector<char32_t> out;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    int length = 0;
    char32_t value = 0;
    if (lead < 0x80) {
      length = 1;
      value = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2;
      value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      value = lead & 0x07;
    } else {
      ++i;  // a stray continuation byte or an invalid lead byte
      continue;
    }
    // A sequence cut off by the end of the string is not read further.
    bool complete = i + length <= utf8.size();
    for (int k = 1; complete && k < length; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + k]);
      if ((next & 0xC0) != 0x80) {
        complete = false;
      } else {
        value = (value << 6) | (next & 0x3F);
      }
    }
    if (!complete) {
      // Skips only the lead byte, so the bytes after it are looked at afresh: 0xC3 0x41 still
      // gives 'A'.
      ++i;
      continue;
    }
    // Over-long forms and surrogates are not characters.
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // Indexed by length: 0xC0 0x80 decodes to 0, below the two-byte minimum of 0x80, so both bytes
    // are passed over without a result.
    if (value >= kSmallest[length] && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF)) out.push_back(value);
    i += length;
  }
  return out;
}

// The limits are those of AppendUtf8, plus four bytes for code points beyond the Basic
// Multilingual Plane.
std::size_t Utf8Length(char32_t character) {
  if (character < 0x80) return 1;
  if (character < 0x800) return 2;
  if (character < 0x10000) return 3;
  return 4;
}

}  // namespace crossword

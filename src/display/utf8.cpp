#include "display/utf8.h"

#include "data/code_page_437.h"

namespace crossword {

void AppendUtf8(std::string& out, std::uint8_t code) {
  const char32_t c = data::kCodePage437ToUnicode[code];
  // Every character of the set lies in the Basic Multilingual Plane.
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace crossword

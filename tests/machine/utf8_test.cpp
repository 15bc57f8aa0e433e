// Typed text as the game's characters: UTF-8 decoded, each character to its code page 437 byte.
#include "machine/utf8.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace crossword {
namespace {

// ASCII characters keep their value, while others get their place in the code page, such as U+00E9
// at 130. Control characters have no code, nor do the symbols that the page merely draws for
// control codes.
TEST(Utf8Test, CodePage437OfUnicode) {
  struct Case {
    char32_t character;
    std::optional<std::uint8_t> code;
  };
  const Case cases[] = {
      {U' ', 32},
      {U'A', 65},
      {U'~', 126},
      {U'\u00E9', 130},
      {U'\u00C7', 128},
      {U'\u00FF', 152},
      {U'\u2593', 178},
      {U'\u2550', 205},
      {U'\u00A0', 255},
      {U'\u03B1', 224},
      {U'\u20AC', std::nullopt},  // euro sign
      {U'\u263A', std::nullopt},  // the picture of code 1
      {U'\u2302', std::nullopt},  // the picture of code 127
      {U'\u0000', std::nullopt},
      {U'\r', std::nullopt},
      {U'\U0001F600', std::nullopt},
  };
  // The cast makes a failure name the character by its number.
  for (const Case& c : cases) EXPECT_EQ(CodePage437Of(c.character), c.code) << static_cast<unsigned>(c.character);
}

TEST(Utf8Test, DecodeUtf8SkipsMalformedBytes) {
  struct Case {
    const char* name;
    std::string utf8;
    std::u32string characters;
  };
  // C3 A9 gives 3 * 64 + 0x29 = 0xE9. A broken sequence is dropped, but the byte that breaks it is
  // read afresh, so the a after E2 96 survives. C0 AF would be a slash in two bytes, ED A0 80 is
  // U+D800 and F4 90 80 80 is U+110000. Some literals are split because a hex escape would swallow
  // a following a or b.
  const Case cases[] = {
      {"ASCII", "ab", U"ab"},
      {"two bytes", "\xC3\xA9", U"\u00E9"},
      {"three bytes", "\xE2\x96\x93", U"\u2593"},
      {"four bytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
      {"cut short", "\xC3", U""},
      {"cut short before a letter",
       "\xE2\x96"
       "a",
       U"a"},
      {"stray continuation byte",
       "a\x80"
       "b",
       U"ab"},
      {"over-long slash", "\xC0\xAF", U""},
      {"surrogate", "\xED\xA0\x80", U""},
      {"beyond Unicode", "\xF4\x90\x80\x80", U""},
      {"invalid lead byte",
       "\xFF"
       "x",
       U"x"},
  };
  for (const Case& c : cases) {
    const std::vector<char32_t> got = DecodeUtf8(c.utf8);
    EXPECT_EQ(std::u32string(got.begin(), got.end()), c.characters) << c.name;
  }
}

}  // namespace
}  // namespace crossword

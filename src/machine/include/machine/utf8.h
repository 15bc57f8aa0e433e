// Code page 437 characters and UTF-8: for hosts that show the text screen as text, and for
// hosts whose keyboard gives typed text as UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace crossword {

// Appends the UTF-8 form of what character code `code` shows.
void AppendUtf8(std::string& out, std::uint8_t code);

// The code page 437 byte that shows a Unicode character; none for characters it does not have
// and for the control range.
std::optional<std::uint8_t> CodePage437Of(char32_t character);

// The code points of a UTF-8 string; malformed bytes are skipped.
std::vector<char32_t> DecodeUtf8(std::string_view utf8);

// How many bytes the UTF-8 form of a code point takes.
std::size_t Utf8Length(char32_t character);

}  // namespace crossword

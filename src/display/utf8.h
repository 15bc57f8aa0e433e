// Code page 437 characters as UTF-8, for hosts that show the text screen as text.
#pragma once

#include <cstdint>
#include <string>

namespace crossword {

// Appends the UTF-8 form of what character code `code` shows.
void AppendUtf8(std::string& out, std::uint8_t code);

}  // namespace crossword

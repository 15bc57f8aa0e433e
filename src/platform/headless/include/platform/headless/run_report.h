// What crossword-replay leaves behind when a run stops: the final picture, in text mode the
// text screen as text and attributes, and one JSON line describing the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "machine/display.h"

namespace crossword::replay {

struct RunEnd {
  bool ended = false;
  int exitStatus = 0;
  std::uint8_t keyboardFlags = 0;
  int lastError = 0;
  std::size_t keysLeft = 0;
};

// The 25 rows of the text screen in UTF-8, one line each.
std::string TextScreenAsUtf8(const Display& display);
// The attribute bytes of the text screen, a line of 80 two-digit hex numbers per row.
std::string TextScreenAttributes(const Display& display);
std::string RunEndJson(const RunEnd& end, const Display& display);

// Writes final.png (and final.txt, final.attr in text mode) into `outDir`.
bool WriteFinalFiles(const Display& display, const std::string& outDir, std::string& error);

}  // namespace crossword::replay

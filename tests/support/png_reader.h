// Reads back the palette PNG files that crossword-replay writes.
#pragma once

#include <array>
#include <string>

#include "machine/colours.h"
#include "machine/frame.h"

namespace crossword::testing {

struct PalettePng {
  bool ok = false;
  std::string error;
  int bitDepth = 0;
  int paletteSize = 0;
  std::array<Rgb, 256> palette{};
  Frame frame;  // pixel indices
};

PalettePng ReadPalettePng(const std::string& path);

}  // namespace crossword::testing

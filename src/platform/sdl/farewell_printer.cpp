#include "platform/sdl/farewell_printer.h"

#include "display/colours.h"
#include "display/utf8.h"

namespace crossword::sdl {
namespace {

constexpr int kRowsPrinted = 24;

void AppendColour(std::string& out, const char* layer, const Rgb& rgb) {
  out += layer;
  out += ";2;" + std::to_string(rgb.r) + ';' + std::to_string(rgb.g) + ';' + std::to_string(rgb.b);
}

// Foreground from bits 0-3, background from bits 4-6; the blink bit is shown steadily, as in
// the window.
std::string Sgr(std::uint8_t attribute) {
  std::string out = "\x1b[";
  AppendColour(out, "38", kPalette[attribute & 0x0F]);
  out += ';';
  AppendColour(out, "48", kPalette[(attribute >> 4) & 0x07]);
  out += 'm';
  return out;
}

}  // namespace

std::string FarewellForTerminal(const Display& display) {
  std::string out;
  for (int row = 1; row <= kRowsPrinted; ++row) {
    int shown = -1;  // the attribute the terminal is set to on this line
    for (int column = 1; column <= kTextColumns; ++column) {
      const TextCell& cell = display.TextAt(row, column);
      if ((cell.attribute & 0x7F) != shown) {
        out += Sgr(cell.attribute);
        shown = cell.attribute & 0x7F;
      }
      AppendUtf8(out, cell.character);
    }
    out += "\x1b[0m\n";
  }
  return out;
}

}  // namespace crossword::sdl

#include "platform/sdl/farewell_printer.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include <algorithm>
#include <array>
#include <string_view>

#include "machine/colours.h"
#include "machine/utf8.h"

namespace crossword::sdl {
namespace {

constexpr int kRowsPrinted = 24;

// The PC's colour numbers 0-7 among the terminal's standard colours, which count red, green
// and blue the other way round.
constexpr std::array<int, 8> kStandardColour = {0, 4, 2, 6, 1, 5, 3, 7};

void AppendTrueColour(std::string& out, const char* layer, const Rgb& rgb) {
  out += layer;
  out += ";2;" + std::to_string(rgb.r) + ';' + std::to_string(rgb.g) + ';' + std::to_string(rgb.b);
}

// Foreground from bits 0-3, background from bits 4-6; the blink bit is shown steadily, as in
// the window.
std::string Sgr(std::uint8_t attribute, TerminalColours colours) {
  const int fg = attribute & 0x0F;
  const int bg = (attribute >> 4) & 0x07;
  std::string out = "\x1b[";
  if (colours == TerminalColours::kTrueColour) {
    AppendTrueColour(out, "38", kPalette[fg]);
    out += ';';
    AppendTrueColour(out, "48", kPalette[bg]);
  } else {
    // The bright half of the foregrounds is the terminal's bright set (90-97).
    out += std::to_string((fg >= 8 ? 90 : 30) + kStandardColour[fg & 0x07]) + ';' +
           std::to_string(40 + kStandardColour[bg]);
  }
  out += 'm';
  return out;
}

bool Set(const char* value) { return value != nullptr && *value != '\0'; }

}  // namespace

TerminalStyle ChooseTerminalStyle(bool isTerminal, int columns, const char* term, const char* noColor,
                                  const char* colorTerm) {
  TerminalStyle style;
  style.width = columns > 0 ? std::min(columns, kTextColumns) : kTextColumns;
  if (!isTerminal || Set(noColor) || (term != nullptr && std::string_view(term) == "dumb")) {
    style.colours = TerminalColours::kNone;
  } else if (Set(colorTerm) && (std::string_view(colorTerm) == "truecolor" || std::string_view(colorTerm) == "24bit")) {
    style.colours = TerminalColours::kTrueColour;
  } else {
    style.colours = TerminalColours::kStandard16;
  }
  return style;
}

std::string FarewellForTerminal(const Display& display, TerminalStyle style) {
  const int width = std::clamp(style.width, 1, kTextColumns);
  const bool coloured = style.colours != TerminalColours::kNone;
  std::string out;
  for (int row = 1; row <= kRowsPrinted; ++row) {
    int shown = -1;  // the attribute the terminal is set to on this line
    for (int column = 1; column <= width; ++column) {
      const TextCell& cell = display.TextAt(row, column);
      if (coloured && (cell.attribute & 0x7F) != shown) {
        out += Sgr(cell.attribute, style.colours);
        shown = cell.attribute & 0x7F;
      }
      AppendUtf8(out, cell.character);
    }
    out += coloured ? "\x1b[0m\n" : "\n";
  }
  return out;
}

void PrintFarewellToStandardOutput(const Display& display) {
  const bool terminal = isatty(STDOUT_FILENO) == 1;
  winsize size{};
  const int columns = terminal && ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 ? size.ws_col : 0;
  const TerminalStyle style =
      ChooseTerminalStyle(terminal, columns, std::getenv("TERM"), std::getenv("NO_COLOR"), std::getenv("COLORTERM"));
  std::fputs(FarewellForTerminal(display, style).c_str(), stdout);
  std::fflush(stdout);
}

}  // namespace crossword::sdl

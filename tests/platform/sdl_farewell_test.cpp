// The farewell screen as printed to a terminal: read back through a small terminal model, it
// must show every cell of rows 1-24 with its character and colours, and leave the terminal's
// colours as they were.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/code_page_437.h"
#include "machine/colours.h"
#include "machine/display.h"
#include "machine/utf8.h"
#include "platform/sdl/farewell_printer.h"
#include "platform/sdl/sdl_keys.h"

namespace crossword::sdl {
namespace {

// -1 lies outside the 0 to 255 of a real component, so the terminal's own colour can't be mistaken
// for black or any other colour that was set.
struct Colour {
  int r = -1, g = -1, b = -1;  // -1: the terminal's own colour
  friend bool operator==(Colour, Colour) = default;
};

struct ShownCell {
  char32_t character = 0;
  Colour fg, bg;
};

// Result of a replay: finished lines only, and the first thing the model did not understand in
// error. The tests check error before they look at the cells.
struct Terminal {
  std::vector<std::vector<ShownCell>> lines;
  bool coloursResetAtEveryLineEnd = true;
  std::string error;
};

Colour Of(const Rgb& rgb) { return {rgb.r, rgb.g, rgb.b}; }

// Plays the output on a model terminal that knows 24-bit colours and the reset, nothing else.
Terminal Play(const std::string& output) {
  Terminal t;
  // Kept from one line to the next, as a real terminal does, so a colour that is not reset shows
  // up in the cells that follow.
  Colour fg, bg;
  std::vector<ShownCell> line;
  std::size_t i = 0;
  while (i < output.size() && t.error.empty()) {
    if (output[i] == '\x1b') {
      const std::size_t end = output.find('m', i);
      // An escape has to begin with ESC [ and have an 'm' somewhere after it; anything else ends
      // the replay with an error.
      if (output.compare(i, 2, "\x1b[") != 0 || end == std::string::npos) {
        t.error = "unknown escape at byte " + std::to_string(i);
        break;
      }
      std::vector<int> params;
      std::string number;
      // Runs up to and including the 'm', which closes the last number: "38;2;0;170;0m" gives 38,
      // 2, 0, 170, 0. An empty number counts as 0, so a bare ESC [ m is a reset.
      for (std::size_t k = i + 2; k <= end; ++k) {
        if (output[k] == ';' || output[k] == 'm') {
          params.push_back(number.empty() ? 0 : std::stoi(number));
          number.clear();
        } else {
          number += output[k];
        }
      }
      // One escape may carry several settings. A colour takes five numbers, 38 or 48, then 2, then
      // red, green and blue; 0 resets both colours. The break leaves just this loop, and the outer
      // one stops because error is set.
      for (std::size_t p = 0; p < params.size();) {
        if (params[p] == 0) {
          fg = bg = Colour{};
          ++p;
        } else if ((params[p] == 38 || params[p] == 48) && p + 4 < params.size() && params[p + 1] == 2) {
          (params[p] == 38 ? fg : bg) = Colour{params[p + 2], params[p + 3], params[p + 4]};
          p += 5;
        } else {
          t.error = "unexpected colour parameter " + std::to_string(params[p]);
          break;
        }
      }
      i = end + 1;
    } else if (output[i] == '\n') {
      // Looks at the colours before the line is stored: a background still set at the line end
      // could spill into the rest of the terminal.
      if (fg != Colour{} || bg != Colour{}) t.coloursResetAtEveryLineEnd = false;
      t.lines.push_back(line);
      line.clear();
      ++i;
    } else {
      // Bytes of the form 10xxxxxx continue a UTF-8 character. The shade U+2593 is E2 96 93, so
      // length becomes 3 and the cell gets one character.
      std::size_t length = 1;
      while (i + length < output.size() && (static_cast<unsigned char>(output[i + length]) & 0xC0) == 0x80) ++length;
      const std::vector<char32_t> characters = DecodeUtf8(output.substr(i, length));
      if (characters.size() != 1) {
        t.error = "bad UTF-8 at byte " + std::to_string(i);
        break;
      }
      line.push_back({characters[0], fg, bg});
      i += length;
    }
  }
  // Lines are stored at their '\n', so cells left over here belong to a line that was never ended.
  if (!line.empty()) t.error = "the last line has no line end";
  return t;
}

// A screen like the farewell: shade in 2 on 4, a box in 7 on 4, title lines in 12 on 9, a
// blinking word, and a line on row 25 that is not to be printed.
Display FarewellLikeScreen() {
  Display d;
  d.SetTextMode();
  d.SetTextColours(2, 4);
  for (int row = 1; row <= 24; ++row) {
    d.SetTextPosition(row, 1);
    d.WriteText(std::string(80, static_cast<char>(178)), false);
  }
  d.SetTextColours(7, 4);
  d.SetTextPosition(5, 20);
  // A corner, 38 double lines and a corner make 40 cells, columns 20 to 59.
  d.WriteText("\xC9" + std::string(38, static_cast<char>(205)) + "\xBB", false);
  d.SetTextColours(12, 9);
  d.SetTextPosition(6, 22);
  // The literal is split because a hex escape takes in as many hex digits as follow: joined,
  // "\x9C5" would be read as one number. From column 22 the accented e lands on 25 and the pound
  // sign on 37.
  d.WriteText(
      "Caf\x82 Crossword \x9C"
      "5",
      false);
  // 28 is 16 + 12: light red with blinking added.
  d.SetTextColours(28, 1);
  d.SetTextPosition(7, 22);
  d.WriteText("BLINK", false);
  d.SetTextColours(15, 0);
  d.SetTextPosition(8, 1);
  // The string is built by length because a literal would end at the null character. Character 0
  // is a cell like any other here and has to print as a space.
  d.WriteText(std::string(1, '\0') + "x", false);
  d.SetTextPosition(25, 1);
  d.WriteText("ROW TWENTY-FIVE", false);
  d.SetTextPosition(24, 1);
  return d;
}

TEST(SdlFarewellTest, TerminalShowsEveryCellOfRows1To24) {
  const Display d = FarewellLikeScreen();
  // Without a style the output is 24-bit colour at the full 80 columns, which is what the model
  // terminal can read.
  const Terminal t = Play(FarewellForTerminal(d));
  ASSERT_EQ(t.error, "");
  ASSERT_EQ(t.lines.size(), 24U);
  for (int row = 1; row <= 24; ++row) {
    ASSERT_EQ(t.lines[row - 1].size(), 80U) << "row " << row;
    for (int column = 1; column <= 80; ++column) {
      const TextCell& cell = d.TextAt(row, column);
      const ShownCell& shown = t.lines[row - 1][column - 1];
      ASSERT_EQ(shown.character, data::kCodePage437ToUnicode[cell.character]) << row << "," << column;
      // The attribute holds the foreground in its low four bits and the background in the three
      // above them: 0x47 is 7 on 4. The top bit is masked off, so it can't reach the palette
      // index.
      ASSERT_EQ(shown.fg, Of(kPalette[cell.attribute & 0x0F])) << row << "," << column;
      ASSERT_EQ(shown.bg, Of(kPalette[(cell.attribute >> 4) & 0x07])) << row << "," << column;
    }
  }
  EXPECT_TRUE(t.coloursResetAtEveryLineEnd);
}

TEST(SdlFarewellTest, CharactersAndColoursAsThePcShowsThem) {
  const Display d = FarewellLikeScreen();
  const Terminal t = Play(FarewellForTerminal(d));
  ASSERT_EQ(t.error, "");
  ASSERT_EQ(t.lines.size(), 24U);
  // Written out as numbers, so that a wrong entry in kPalette, which the test above would follow,
  // is caught here.
  const Colour green{0, 170, 0}, red{170, 0, 0}, lightGrey{170, 170, 170}, lightRed{255, 85, 85}, blue{0, 0, 170};
  struct Case {
    int row, column;
    char32_t character;
    Colour fg, bg;
  };
  const Case cases[] = {
      {1, 1, U'\u2593', green, red},
      {24, 80, U'\u2593', green, red},
      {5, 20, U'\u2554', lightGrey, red},
      {5, 21, U'\u2550', lightGrey, red},
      {5, 59, U'\u2557', lightGrey, red},
      // Background 9 is 1 on the text screen: three bits of background.
      {6, 22, U'C', lightRed, blue},
      {6, 25, U'\u00E9', lightRed, blue},
      {6, 37, U'\u00A3', lightRed, blue},
      // Blinking text is shown steadily in its colours.
      {7, 22, U'B', lightRed, blue},
      {8, 1, U' ', {255, 255, 255}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    const ShownCell& shown = t.lines[c.row - 1][c.column - 1];
    EXPECT_EQ(shown.character, c.character) << c.row << "," << c.column;
    EXPECT_EQ(shown.fg, c.fg) << c.row << "," << c.column;
    EXPECT_EQ(shown.bg, c.bg) << c.row << "," << c.column;
  }
}

TEST(SdlFarewellTest, RowTwentyFiveAndBlinkingAreLeftOut) {
  const std::string out = FarewellForTerminal(FarewellLikeScreen());
  EXPECT_EQ(out.find("TWENTY"), std::string::npos);
  EXPECT_EQ(out.find("\x1b[5"), std::string::npos);
  EXPECT_TRUE(out.ends_with("\x1b[0m\n"));
}

// Splits at line ends and drops them: "a\nb\n" gives "a" and "b". Text after the last line end is
// not returned.
std::vector<std::string> Lines(const std::string& out) {
  std::vector<std::string> lines;
  for (std::size_t start = 0, end; (end = out.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(out.substr(start, end - start));
  }
  return lines;
}

TEST(SdlFarewellTest, PlainTextHasTheCharactersAndNoEscapes) {
  const Display d = FarewellLikeScreen();
  const std::string out = FarewellForTerminal(d, {TerminalColours::kNone, 80});
  EXPECT_EQ(out.find('\x1b'), std::string::npos);
  const std::vector<std::string> lines = Lines(out);
  ASSERT_EQ(lines.size(), 24U);
  for (int row = 1; row <= 24; ++row) {
    std::string expected;
    for (int column = 1; column <= 80; ++column) AppendUtf8(expected, d.TextAt(row, column).character);
    EXPECT_EQ(lines[row - 1], expected) << "row " << row;
  }
}

TEST(SdlFarewellTest, SixteenColoursAreTheTerminalsStandardOnes) {
  // The PC and the terminal number their colours differently: PC red is 4 but terminal red is 1,
  // and blue is the other way round. So 2 on 4 becomes 32;41, 12 on 1 becomes 91;44 and 15 on 0
  // becomes 97;40, with 90 and up for the bright half.
  const std::string out = FarewellForTerminal(FarewellLikeScreen(), {TerminalColours::kStandard16, 80});
  EXPECT_EQ(out.find(";2;"), std::string::npos) << "no 24-bit colour";
  // Green on red; light grey on red; light red on blue (background 9 is 1); white on black.
  for (const char* sgr : {"\x1b[32;41m\u2593", "\x1b[37;41m\u2554", "\x1b[91;44mCaf", "\x1b[97;40m "}) {
    // The searched text ends in the character itself, so the colours must stand right before it.
    // The message leaves out the escape byte, or a failure would colour the tester's own terminal.
    EXPECT_NE(out.find(sgr), std::string::npos) << sgr + 1;
  }
  EXPECT_TRUE(out.ends_with("\x1b[0m\n"));
}

TEST(SdlFarewellTest, LinesAreCutAtANarrowTerminal) {
  for (const TerminalColours colours :
       {TerminalColours::kNone, TerminalColours::kStandard16, TerminalColours::kTrueColour}) {
    const std::vector<std::string> lines = Lines(FarewellForTerminal(FarewellLikeScreen(), {colours, 40}));
    ASSERT_EQ(lines.size(), 24U);
    for (const std::string& line : lines) {
      // Characters are counted without the escapes; each is one column.
      std::string text;
      for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\x1b') {
          // Lands on the closing 'm', and the loop's own step moves past it.
          i = line.find('m', i);
          continue;
        }
        text += line[i];
      }
      // Decoding first makes this a count of characters and not of bytes: 40 shades take 120
      // bytes. Cutting by bytes, or counting the escapes as width, would fail here.
      EXPECT_EQ(DecodeUtf8(text).size(), 40U) << line;
    }
  }
}

TEST(SdlFarewellTest, StyleFollowsTheTerminalAndTheEnvironment) {
  using C = TerminalColours;
  struct Case {
    bool terminal;
    int columns;
    const char *term, *noColor, *colorTerm;
    TerminalStyle style;
  };
  // Colour is ruled out first, by output that is no terminal, by TERM "dumb" or by a NO_COLOR that
  // isn't empty, even if COLORTERM asks for it. After that just "truecolor" and "24bit" bring
  // 24-bit colour; "yes" or nothing gives the sixteen. The width is the terminal's up to 80, so
  // 120 gives 80 and 60 stays 60, and an unknown width of 0 counts as 80.
  const Case cases[] = {
      {false, 0, "xterm-256color", nullptr, "truecolor", {C::kNone, 80}},
      {true, 120, "dumb", nullptr, nullptr, {C::kNone, 80}},
      {true, 100, "xterm", "1", "truecolor", {C::kNone, 80}},
      {true, 100, "xterm", "", nullptr, {C::kStandard16, 80}},  // an empty NO_COLOR does not count
      {true, 100, "xterm", nullptr, nullptr, {C::kStandard16, 80}},
      {true, 100, "xterm", nullptr, "truecolor", {C::kTrueColour, 80}},
      {true, 100, "xterm", nullptr, "24bit", {C::kTrueColour, 80}},
      {true, 100, "xterm", nullptr, "yes", {C::kStandard16, 80}},
      {true, 60, "xterm", nullptr, nullptr, {C::kStandard16, 60}},
      {true, 0, nullptr, nullptr, nullptr, {C::kStandard16, 80}},
  };
  for (const Case& c : cases) {
    const TerminalStyle style = ChooseTerminalStyle(c.terminal, c.columns, c.term, c.noColor, c.colorTerm);
    // An unset TERM is printed as "-", because streaming a null char pointer is undefined.
    EXPECT_EQ(style.colours, c.style.colours) << c.terminal << " " << c.columns << " " << (c.term ? c.term : "-");
    EXPECT_EQ(style.width, c.style.width) << c.columns;
  }
}

}  // namespace
}  // namespace crossword::sdl

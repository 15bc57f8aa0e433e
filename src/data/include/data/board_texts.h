// The fixed texts of the board screen: header lines, the key help, the clue frames and the
// notice panel. Strings hold code page 437 bytes; literals are split after each escape so
// that no escape runs into the next character.
#pragma once

#include <array>
#include <string_view>

namespace crossword::data {

struct TextAt {
  int row, column;
  std::string_view text;
};

inline constexpr std::array<TextAt, 2> HeaderTitleLines{{
    {2, 42, "  The DAVENFOLD Crossword    "},
    {3, 42, " VOL I - 7    March 27, 1995 "},
}};

// Each help line is a run of segments, alternately description (colour 7) and key name
// (colour 14), starting with a description.
struct HelpLine {
  int row;
  std::array<std::string_view, 5> segments;
};

inline constexpr int kHelpColumn = 45;
inline constexpr std::array<HelpLine, 7> HelpPanel{{
    {23, {" Use ArrowKeys ", "\x1B\x18\x19\x1A", " To Move Cursor ", "", ""}},
    {24, {"    Type/Re-type Any Character     ", "", "", "", ""}},
    {25, {"    ", "Spacebar", " To Erase Character    ", "", ""}},
    {26, {"         ", "+", " Or ", "-", " For Clues          "}},
    {27, {"   ", "[", " or ", "]", " To Toggle Across/Down    "}},
    {28, {"      ", "\\", " or ", "/", " To See Solution       "}},
    {29, {"             ", "Esc", " To Quit           ", "", ""}},
}};

inline constexpr int kClueFrameColumn = 2;
inline constexpr std::array<TextAt, 6> ClueFrames{{
    {23, 2,
     " \xC9\xCD\xCD\xCB\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xB5"
     "Across"
     "\xC6\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB "},
    {24, 2, " \xBA  \xBA                                 \xBA "},
    {25, 2,
     " \xC8\xCD\xCD\xCA\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
     "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC "},
    {27, 2,
     " \xC9\xCD\xCD\xCB\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xB5"
     "Down"
     "\xC6\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB "},
    {28, 2, " \xBA  \xBA                                 \xBA "},
    {29, 2,
     " \xC8\xCD\xCD\xCA\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
     "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC "},
}};

// The notice panel's lines, rows 7 to 20 from column 49; rows 16 and 17 name the publisher
// and come from the publisher's texts.
inline constexpr int kNoticeColumn = 49;
inline constexpr int kNoticeFirstRow = 7;
inline constexpr std::array<std::string_view, 14> NoticeLines{{
    "                          ",
    "        ATTENTION         ",
    "   MARKETING EXECUTIVES   ",
    "           Your           ",
    "       Company's Ad       ",
    "       In This Spot       ",
    "        Will Echo         ",
    "     Around The World     ",
    "   For Info, e-Mail to:   ",
    "",  // row 16: the publisher's name
    "",  // row 17: the publisher's network-mail address
    " Or Snail-Mail To Address ",
    "  Shown At End Of Verad   ",
    "                          ",
}};

}  // namespace crossword::data

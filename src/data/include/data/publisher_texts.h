// The publisher's texts: notice panel, farewell screen and title page lines.
#pragma once

#include <array>
#include <string_view>

namespace crossword::data {

// Notice panel rows 16 and 17, written from column 49: the publisher's name
// and network-mail address, 26 characters each.
extern const std::array<std::string_view, 2> NoticePublisherLines;

// Farewell screen rows 7 to 11, written from column 25: name, street,
// postal code, country and "e-Mail: " address, 34 characters each.
extern const std::array<std::string_view, 5> FarewellPublisherLines;

// Title page row 15, column 29 (33 characters, inside the title box).
extern const std::string_view TitleOwnershipLine;

// Title page row 21, column 7 (70 characters).
extern const std::string_view TitleReproductionNotice;

// A title page line with its own text position (row and column count from 1).
struct TitleLine {
  int row;
  int column;
  std::string_view text;
};

// The two freeware lines of title page rows 18 and 19, centred on 80 columns.
extern const std::array<TitleLine, 2> TitleFreewareLines;

}  // namespace crossword::data

// Fixed positions on the board, in board coordinates.
#pragma once

#include <array>

namespace crossword::data {

struct BoardPoint {
  int x, y;
};

// One flood-fill point per black cell, row by row, left to right.
// clang-format off
inline constexpr std::array<BoardPoint, 44> BlackCellSeeds{{
    {14, 18},   {38, 18},   {158, 18},  {278, 18},  {302, 18},                           // row 0
    {14, 42},   {158, 42},  {302, 42},                                                   // row 1
    {158, 66},                                                                           // row 2
    {86, 90},   {230, 90},                                                               // row 3
    {86, 114},  {110, 114}, {134, 114}, {182, 114}, {206, 114}, {230, 114},              // row 4
    {110, 138}, {206, 138},                                                              // row 5
    {14, 162},  {38, 162},  {62, 162},  {254, 162}, {278, 162}, {302, 162},              // row 6
    {110, 186}, {206, 186},                                                              // row 7
    {86, 210},  {110, 210}, {134, 210}, {182, 210}, {206, 210}, {230, 210},              // row 8
    {86, 234},  {230, 234},                                                              // row 9
    {158, 258},                                                                          // row 10
    {14, 282},  {158, 282}, {302, 282},                                                  // row 11
    {14, 306},  {38, 306},  {158, 306}, {278, 306}, {302, 306},                          // row 12
}};
// clang-format on

// The cursor mark's upper line by grid row: rows 7-12 sit one unit lower than the step of 24
// would put them, so that the mark lands on the same screen rows of every cell.
// clang-format off
inline constexpr std::array<int, 13> CursorRowY{35, 59, 83, 107, 131, 155, 179, 204, 228, 252, 276, 300, 324};
// The cursor mark's left end by grid column: 10 units right of the column's left line.
inline constexpr std::array<int, 13> CursorColumnX{21, 45, 69, 93, 117, 141, 165, 189, 213, 237, 261, 285, 309};
// clang-format on

}  // namespace crossword::data

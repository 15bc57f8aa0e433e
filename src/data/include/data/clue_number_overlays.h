// Where the clue numbers of each grid row are drawn: the row's start point (board
// coordinates), its numbers from left to right, and the blind moves right between them.
#pragma once

#include <array>

namespace crossword::data {

struct ClueNumberRow {
  int x, y;
  int count;
  std::array<int, 8> numbers;
  std::array<int, 7> gaps;  // gaps[i] lies between numbers[i] and numbers[i + 1]
};

inline constexpr std::array<ClueNumberRow, 13> ClueNumberOverlays{{
    {62, 25, 8, {1, 2, 3, 4, 5, 6, 7, 8}, {20, 18, 19, 42, 20, 19, 18}},
    {38, 48, 3, {9, 10, 11}, {138, 87}},
    {14, 72, 3, {12, 13, 14}, {158, 111}},
    {14, 96, 4, {15, 16, 17, 18}, {86, 39, 87}},
    {14, 120, 2, {19, 20}, {230}},
    {14, 144, 5, {21, 22, 23, 24, 25}, {62, 38, 38, 37}},
    {85, 168, 1, {26}, {}},
    {14, 192, 8, {27, 28, 29, 30, 31, 32, 33, 34}, {14, 13, 62, 86, 15, 14, 14}},
    {14, 217, 2, {35, 36}, {229}},
    {14, 241, 6, {37, 38, 39, 40, 41, 42}, {85, 14, 38, 13, 37}},
    {13, 265, 4, {43, 44, 45, 46}, {60, 84, 36}},
    {36, 289, 2, {47, 48}, {133}},
    {60, 313, 2, {49, 50}, {110}},
}};

}  // namespace crossword::data

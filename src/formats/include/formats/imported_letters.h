// The letters that a file of another crossword program holds for this issue, or why it holds
// none that can be taken.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "model/board_state.h"

namespace crossword::formats {

// The most bytes an import reads; a larger file is refused before it is looked at.
inline constexpr std::size_t kMostImportBytes = 1 << 20;

struct ImportedLetters {
  std::array<char, kCellCount> letters{};  // kEmptyCell or a capital, by CellIndex - 1
  std::string refusal;                     // why nothing is taken; empty when the letters are
  std::string warning;                     // what is wrong with a file whose letters are taken

  bool Taken() const { return refusal.empty(); }
};

enum class FileFormat { kUnknown, kIpuz, kPuz, kPdf };

// The format a file's name ends in: ".ipuz", ".puz" or ".pdf", in any case.
FileFormat FormatOfName(std::string_view name);
// The format that a file's first bytes say it is in (ipuz or puz), for an import.
FileFormat FormatOfBytes(std::string_view bytes);

// Puts a letter that a file gives for white cell (row, column) into `into`: capitals as they
// are, lower-case letters as their capitals; false for anything else.
bool TakeLetter(char given, ImportedLetters& into, int row, int column);

// Reads the letters of an ipuz or .puz file of this issue, whichever `bytes` are.
ImportedLetters ReadLetters(std::string_view bytes);

// How many cells hold other letters in `a` than in `b`.
int DifferingCells(const std::array<char, kCellCount>& a, const std::array<char, kCellCount>& b);

}  // namespace crossword::formats

#include "formats/imported_letters.h"

#include <cctype>

#include "formats/ipuz.h"
#include "formats/puz.h"
#include "model/grid.h"

namespace crossword::formats {
namespace {

bool EndsWith(std::string_view name, std::string_view ending) {
  if (name.size() < ending.size()) return false;
  const std::string_view tail = name.substr(name.size() - ending.size());
  for (std::size_t i = 0; i < ending.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(tail[i])) != ending[i]) return false;
  }
  return true;
}

}  // namespace

FileFormat FormatOfName(std::string_view name) {
  if (EndsWith(name, ".ipuz")) return FileFormat::kIpuz;
  if (EndsWith(name, ".puz")) return FileFormat::kPuz;
  if (EndsWith(name, ".pdf")) return FileFormat::kPdf;
  return FileFormat::kUnknown;
}

FileFormat FormatOfBytes(std::string_view bytes) {
  if (bytes.size() >= 14 && bytes.substr(2, 12) == std::string_view("ACROSS&DOWN\0", 12)) return FileFormat::kPuz;
  std::size_t at = 0;
  if (bytes.starts_with("\xEF\xBB\xBF")) at = 3;  // a byte order mark some editors write
  while (at < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[at])) != 0) ++at;
  if (at < bytes.size() && bytes[at] == '{') return FileFormat::kIpuz;
  return FileFormat::kUnknown;
}

bool TakeLetter(char given, ImportedLetters& into, int row, int column) {
  char letter = given;
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  if (letter < 'A' || letter > 'Z') return false;
  into.letters[static_cast<std::size_t>(CellAt(row, column) - 1)] = letter;
  return true;
}

ImportedLetters ReadLetters(std::string_view bytes) {
  ImportedLetters none;
  if (bytes.size() > kMostImportBytes) {
    none.refusal = "the file is too large to be a crossword (more than " + std::to_string(kMostImportBytes) + " bytes)";
    return none;
  }
  switch (FormatOfBytes(bytes)) {
    case FileFormat::kIpuz: return ReadIpuz(bytes);
    case FileFormat::kPuz: return ReadPuz(bytes);
    default: break;
  }
  none.refusal = "the file is neither ipuz nor .puz";
  return none;
}

int DifferingCells(const std::array<char, kCellCount>& a, const std::array<char, kCellCount>& b) {
  int count = 0;
  for (std::size_t i = 0; i < a.size(); ++i) count += a[i] != b[i] ? 1 : 0;
  return count;
}

}  // namespace crossword::formats

// Arbitrary bytes as an ipuz or .puz file to import: the readers never crash, a file they take
// gives only capitals or empty cells, and those letters come back the same through both writers.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "formats/imported_letters.h"
#include "formats/ipuz.h"
#include "formats/puz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace crossword;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const formats::ImportedLetters read = formats::ReadLetters(bytes);
  if (!read.Taken()) return 0;
  for (const char letter : read.letters) {
    if (letter != kEmptyCell && (letter < 'A' || letter > 'Z')) std::abort();
  }
  if (formats::ReadIpuz(formats::WriteIpuz(read.letters)).letters != read.letters) std::abort();
  const formats::ImportedLetters again = formats::ReadPuz(formats::WritePuz(read.letters));
  if (again.letters != read.letters || !again.warning.empty()) std::abort();
  return 0;
}

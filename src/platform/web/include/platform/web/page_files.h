// The page's Export and Import of other programs' files, and its print view: the stored
// progress file's letters as ipuz or .puz, such a file's letters as a progress file to store,
// and the printed page as SVG for the browser to print. Plain C++, so that the tests reach it.
#pragma once

#include <string>
#include <string_view>

#include "formats/imported_letters.h"

namespace crossword::web {

// The issue with the letters of the stored progress file `stored` (none when it is empty or
// not a progress file) as ipuz or .puz.
std::string ExportFile(formats::FileFormat format, std::string_view stored);

// What Import makes of an ipuz or .puz file: the progress file to store, with the letters of
// `file` and the cursor of the stored game `stored` (the first cell without one), or why not.
struct ImportAnswer {
  bool taken = false;
  std::string message;  // the refusal, or a warning about a file whose letters are taken
  std::string save;     // the progress file's bytes, as a save writes them
};
ImportAnswer ImportFile(std::string_view file, std::string_view stored);

// The printed page as an SVG document of A4's shape, with the stored letters when asked.
std::string PrintSheet(std::string_view stored, bool withLetters);

}  // namespace crossword::web

// The command line of crossword, by the GNU conventions: long options only, "--name VALUE" or
// "--name=VALUE", "--" ends the options. No operands.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace crossword::sdl {

struct Options {
  enum class Place {
    kCurrentFolder,  // no option: the progress file in the current folder
    kDataDir,        // --data-dir DIR
    kUserData,       // --user-data: the standard data folder
  };
  Place place = Place::kCurrentFolder;
  std::string dataDir;
  bool fullScreen = false;
  bool verbose = false;  // --verbose: say how the picture and the dialogs are shown
  bool speak = false;    // --speak: the words beside the picture, spoken
  bool help = false;
  bool version = false;
  // --export FILE | --import FILE: the issue and the saved game's letters into another
  // program's file ("-" for standard output), or such a file's letters into the saved game.
  std::string exportTo;
  std::string importFrom;
  std::string format;        // --format=ipuz|puz|pdf, for "-" or over the name's ending
  std::string paper;         // --paper=a4|letter for a PDF; empty: the locale's
  bool withLetters = false;  // --with-letters: the PDF shows the saved letters
  bool force = false;        // --force: replace an existing file, or a saved game's other letters
};

// Parses the arguments after the program name. On failure returns nullopt with `error` a
// one-line message naming the argument.
std::optional<Options> ParseCommandLine(const std::vector<std::string>& arguments, std::string& error);

// The text of --help.
std::string Usage();

}  // namespace crossword::sdl

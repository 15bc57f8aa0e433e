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
};

// Parses the arguments after the program name. On failure returns nullopt with `error` a
// one-line message naming the argument.
std::optional<Options> ParseCommandLine(const std::vector<std::string>& arguments, std::string& error);

// The text of --help.
std::string Usage();

}  // namespace crossword::sdl

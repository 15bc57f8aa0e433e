#include "platform/sdl/command_line.h"

namespace crossword::sdl {

std::optional<Options> ParseCommandLine(const std::vector<std::string>& arguments, std::string& error) {
  Options options;
  bool placeGiven = false;
  auto setPlace = [&](Options::Place place, const std::string& argument) {
    if (placeGiven) {
      error = "--data-dir and --user-data name one place together: " + argument + " is one too many";
      return false;
    }
    placeGiven = true;
    options.place = place;
    return true;
  };
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    if (a == "--help") {
      options.help = true;
    } else if (a == "--version") {
      options.version = true;
    } else if (a == "--fullscreen") {
      options.fullScreen = true;
    } else if (a == "--verbose") {
      options.verbose = true;
    } else if (a == "--speak") {
      options.speak = true;
    } else if (a == "--user-data") {
      if (!setPlace(Options::Place::kUserData, a)) return std::nullopt;
    } else if (a == "--data-dir" || a.starts_with("--data-dir=")) {
      std::string folder;
      if (a == "--data-dir") {
        if (i + 1 >= arguments.size()) {
          error = "option --data-dir needs a folder";
          return std::nullopt;
        }
        folder = arguments[++i];
      } else {
        folder = a.substr(std::string("--data-dir=").size());
      }
      if (folder.empty()) {
        error = "option --data-dir needs a folder, not an empty name";
        return std::nullopt;
      }
      if (!setPlace(Options::Place::kDataDir, a)) return std::nullopt;
      options.dataDir = std::move(folder);
    } else if (a == "--") {
      if (i + 1 < arguments.size()) {
        error = "unexpected argument '" + arguments[i + 1] + "'";
        return std::nullopt;
      }
    } else if (a.starts_with("-")) {
      error = "unknown option '" + a + "'";
      return std::nullopt;
    } else {
      error = "unexpected argument '" + a + "'";
      return std::nullopt;
    }
  }
  return options;
}

std::string Usage() {
  return "Usage: crossword [OPTION]...\n"
         "The weekly crossword in a window of its own.\n"
         "\n"
         "      --data-dir=DIR  keep the progress file ruzud7.sav in DIR\n"
         "      --user-data     keep it in the player's data folder,\n"
         "                      $XDG_DATA_HOME/crossword (~/.local/share/crossword)\n"
         "      --fullscreen    start full screen (F11 switches)\n"
         "      --verbose       say on standard error how the picture is shown\n"
         "      --speak         say each screen and key in words, through speech-dispatcher\n"
         "      --help          show this help and end\n"
         "      --version       show the version and end\n"
         "\n"
         "Without an option the progress file is ruzud7.sav in the current folder.\n"
         "Keys: the arrows move, A-Z type, Space erases, + and - page the clues,\n"
         "[ or ] switch Across and Down, \\ or / show the solution, Esc quits.\n"
         "With --speak: F1 tells where you are, F2 repeats, F3 reads the clues under\n"
         "the cursor, F4 spells its words.\n";
}

}  // namespace crossword::sdl

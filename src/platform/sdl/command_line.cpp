#include "platform/sdl/command_line.h"

#include <getopt.h>

#include <initializer_list>
#include <string_view>

#include "platform/posix/option_arguments.h"

namespace crossword::sdl {

namespace {

enum OptionId : int {
  kHelp = 1,
  kVersion,
  kFullScreen,
  kVerbose,
  kSpeak,
  kUserData,
  kDataDir,
  kExport,
  kImport,
  kFormat,
  kPaper,
  kWithLetters,
  kForce
};

constexpr option kLongOptions[] = {
    {"help", no_argument, nullptr, kHelp},
    {"version", no_argument, nullptr, kVersion},
    {"fullscreen", no_argument, nullptr, kFullScreen},
    {"verbose", no_argument, nullptr, kVerbose},
    {"speak", no_argument, nullptr, kSpeak},
    {"user-data", no_argument, nullptr, kUserData},
    {"data-dir", required_argument, nullptr, kDataDir},
    {"export", required_argument, nullptr, kExport},
    {"import", required_argument, nullptr, kImport},
    {"format", required_argument, nullptr, kFormat},
    {"paper", required_argument, nullptr, kPaper},
    {"with-letters", no_argument, nullptr, kWithLetters},
    {"force", no_argument, nullptr, kForce},
    {nullptr, 0, nullptr, 0},
};

// The value of an option that takes one of a few words, or false with `error` set.
bool OneOf(const char* option, const char* value, std::initializer_list<const char*> words, std::string& into,
           std::string& error) {
  for (const char* word : words) {
    if (std::string_view(value) == word) {
      into = value;
      return true;
    }
  }
  error = std::string("option --") + option + " takes ";
  for (const char* word : words) error += std::string(word) + (word == *(words.end() - 1) ? "" : " or ");
  error += std::string(", not '") + value + "'";
  return false;
}

// What the options ask together, or false with `error` naming the clash.
bool Consistent(const Options& options, std::string& error) {
  if (!options.exportTo.empty() && !options.importFrom.empty()) {
    error = "--export and --import are one at a time";
  } else if (options.exportTo.empty() && (!options.format.empty() || !options.paper.empty() || options.withLetters)) {
    error = "--format, --paper and --with-letters go with --export";
  } else if (options.exportTo.empty() && options.importFrom.empty() && options.force) {
    error = "--force goes with --export or --import";
  } else {
    return true;
  }
  return false;
}

}  // namespace

std::optional<Options> ParseCommandLine(const std::vector<std::string>& arguments, std::string& error) {
  // "+" stops at the first operand instead of moving the operands to the end, and ":" reports
  // a missing value apart.
  OptionArguments line("crossword", arguments);
  char** argv = line.Vector();
  const int argc = line.Count();

  Options options;
  bool placeGiven = false;
  auto setPlace = [&](Options::Place place, const char* argument) {
    if (placeGiven) {
      error = std::string("--data-dir and --user-data name one place together: ") + argument + " is one too many";
      return false;
    }
    placeGiven = true;
    options.place = place;
    return true;
  };
  for (;;) {
    const int current = optind == 0 ? 1 : optind;
    const int id = getopt_long(argc, argv, "+:", kLongOptions, nullptr);
    if (id == -1) {
      if (optind >= argc) break;
      const std::string stray = argv[optind];
      // Past "--" everything is an operand; before it only "-" reaches here.
      const bool afterSeparator = optind != current;
      error = (!afterSeparator && stray.starts_with("-") ? "unknown option '" : "unexpected argument '") + stray + "'";
      return std::nullopt;
    }
    switch (id) {
      case kHelp: options.help = true; break;
      case kVersion: options.version = true; break;
      case kFullScreen: options.fullScreen = true; break;
      case kVerbose: options.verbose = true; break;
      case kSpeak: options.speak = true; break;
      case kUserData:
        if (!setPlace(Options::Place::kUserData, argv[current])) return std::nullopt;
        break;
      case kDataDir:
        if (*optarg == '\0') {
          error = "option --data-dir needs a folder, not an empty name";
          return std::nullopt;
        }
        if (!setPlace(Options::Place::kDataDir, argv[current])) return std::nullopt;
        options.dataDir = optarg;
        break;
      case kExport:
      case kImport:
        if (*optarg == '\0') {
          error = std::string("option ") + argv[current] + " needs a file, not an empty name";
          return std::nullopt;
        }
        (id == kExport ? options.exportTo : options.importFrom) = optarg;
        break;
      case kFormat:
        if (!OneOf("format", optarg, {"ipuz", "puz", "pdf"}, options.format, error)) return std::nullopt;
        break;
      case kPaper:
        if (!OneOf("paper", optarg, {"a4", "letter"}, options.paper, error)) return std::nullopt;
        break;
      case kWithLetters: options.withLetters = true; break;
      case kForce: options.force = true; break;
      case ':':
        error = std::string("option ") + argv[optind - 1] +
                (std::string_view(argv[optind - 1]) == "--data-dir" ? " needs a folder" : " needs a value");
        return std::nullopt;
      default: error = std::string("unknown option '") + argv[current] + "'"; return std::nullopt;
    }
  }
  if (!Consistent(options, error)) return std::nullopt;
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
         "      --verbose       say on standard error how the picture and the dialogs are shown\n"
         "      --speak         say each screen and key in words, through speech-dispatcher\n"
         "      --export=FILE   write the issue with the saved game's letters to FILE and end:\n"
         "                      FILE.ipuz, FILE.puz or FILE.pdf (a printed page), or - for\n"
         "                      standard output with --format; no window opens\n"
         "      --format=F      ipuz, puz or pdf, for - or over FILE's ending\n"
         "      --paper=P       the PDF's paper, a4 or letter (default: the locale's)\n"
         "      --with-letters  the PDF shows the saved letters in the grid\n"
         "      --import=FILE   take the letters of FILE.ipuz or FILE.puz of this issue as\n"
         "                      the saved game and end\n"
         "      --force         let --export replace FILE, and --import replace a saved game\n"
         "                      with other letters (the old file kept beside it as\n"
         "                      ruzud7-changed-YYYYMMDD-HHMMSS.sav)\n"
         "      --help          show this help and end\n"
         "      --version       show the version and end\n"
         "\n"
         "Without an option the progress file is ruzud7.sav in the current folder.\n"
         "Keys: the arrows move, A-Z type, Space erases, + and - page the clues,\n"
         "[ or ] switch Across and Down, \\ or / show the solution, Esc quits.\n"
         "With --speak: F1 tells where you are, F2 repeats, F3 reads the clues under\n"
         "the cursor, F4 spells its words, F5 then a clue's number and A or D goes to\n"
         "that clue, F6 to the next word with an empty cell, F7 reads the texts beside\n"
         "the grid, F8 goes to the clue shown, F9 gives the keys.\n";
}

}  // namespace crossword::sdl

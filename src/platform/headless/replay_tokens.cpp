#include "platform/headless/replay_tokens.h"

#include <getopt.h>

#include <array>
#include <cstdint>
#include <string_view>

#include "machine/keyboard.h"
#include "platform/posix/option_arguments.h"

namespace crossword::replay {
namespace {

using Kind = KeyEvent::Kind;

struct NamedKey {
  std::string_view name;
  KeyEvent event;
};

constexpr NamedKey kNamedKeys[] = {
    {"Space", {Kind::kCharacter, 32}},
    {"Esc", {Kind::kCharacter, 27}},
    {"Enter", {Kind::kCharacter, 13}},
    {"Tab", {Kind::kCharacter, 9}},
    {"Backspace", {Kind::kCharacter, 8}},
    {"Up", {Kind::kExtended, scan::kUp}},
    {"Down", {Kind::kExtended, scan::kDown}},
    {"Left", {Kind::kExtended, scan::kLeft}},
    {"Right", {Kind::kExtended, scan::kRight}},
    {"Home", {Kind::kExtended, scan::kHome}},
    {"End", {Kind::kExtended, scan::kEnd}},
    {"PgUp", {Kind::kExtended, scan::kPageUp}},
    {"PgDn", {Kind::kExtended, scan::kPageDown}},
    {"Ins", {Kind::kExtended, scan::kInsert}},
    {"Del", {Kind::kExtended, scan::kDelete}},
    {"F1", {Kind::kExtended, scan::kF1}},
    {"F2", {Kind::kExtended, scan::kF1 + 1}},
    {"F3", {Kind::kExtended, scan::kF1 + 2}},
    {"F4", {Kind::kExtended, scan::kF1 + 3}},
    {"F5", {Kind::kExtended, scan::kF1 + 4}},
    {"F6", {Kind::kExtended, scan::kF1 + 5}},
    {"F7", {Kind::kExtended, scan::kF1 + 6}},
    {"F8", {Kind::kExtended, scan::kF1 + 7}},
    {"F9", {Kind::kExtended, scan::kF1 + 8}},
    {"F10", {Kind::kExtended, scan::kF1 + 9}},
    {"KP2", {Kind::kKeypad, '2'}},
    {"KP4", {Kind::kKeypad, '4'}},
    {"KP6", {Kind::kKeypad, '6'}},
    {"KP8", {Kind::kKeypad, '8'}},
    {"NumLock", {Kind::kToggleNumLock, 0}},
    {"CapsLock", {Kind::kToggleCapsLock, 0}},
    {"Close", {Kind::kClose, 0}},
};

constexpr std::string_view kShotPrefix = "shot:";

// A picture name becomes a file name in the output folder, so it may not lead anywhere else.
bool IsSafeName(std::string_view name) {
  if (name.empty() || name.size() > 100 || name.front() == '.') return false;
  for (const char c : name) {
    const bool ok =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

enum OptionId : int { kNumLock = 1, kCapsLock, kHelp, kVersion, kOut, kNarration };

constexpr option kLongOptions[] = {
    {"numlock", no_argument, nullptr, kNumLock},
    {"capslock", no_argument, nullptr, kCapsLock},
    {"help", no_argument, nullptr, kHelp},
    {"version", no_argument, nullptr, kVersion},
    {"out", required_argument, nullptr, kOut},
    {"narration", required_argument, nullptr, kNarration},
    {nullptr, 0, nullptr, 0},
};

// What option `id` says when its value is missing.
std::string NeedsValue(int id) {
  return id == kOut ? "option --out needs a folder" : "option --narration needs a file";
}

}  // namespace

std::optional<Token> ParseToken(const std::string& text) {
  if (text.size() == 1 && text[0] >= 33 && text[0] <= 126) {
    return Token{Token::Kind::kKey, {Kind::kCharacter, static_cast<std::uint8_t>(text[0])}, {}};
  }
  for (const NamedKey& key : kNamedKeys) {
    if (key.name == text) return Token{Token::Kind::kKey, key.event, {}};
  }
  if (text.starts_with(kShotPrefix)) {
    std::string name = text.substr(kShotPrefix.size());
    if (IsSafeName(name)) return Token{Token::Kind::kShot, {}, std::move(name)};
  }
  return std::nullopt;
}

std::optional<Options> ParseArguments(const std::vector<std::string>& arguments, std::string& error) {
  // "+" ends the options at the first token instead of moving the tokens to the end, and ":"
  // reports a missing value apart.
  OptionArguments line("crossword-replay", arguments);
  char** argv = line.Vector();
  const int argc = line.Count();

  Options options;
  int first = argc;  // the first token
  for (;;) {
    const int current = optind == 0 ? 1 : optind;
    // A single dash starts no option here: "-" is the minus key, "-x" a token, and a bad one.
    if (current < argc && argv[current][0] == '-' && argv[current][1] != '-') {
      first = current;
      break;
    }
    const int id = getopt_long(argc, argv, "+:", kLongOptions, nullptr);
    if (id == -1) {
      first = optind;
      break;
    }
    switch (id) {
      case kNumLock: options.numLock = true; break;
      case kCapsLock: options.capsLock = true; break;
      case kHelp: options.help = true; break;
      case kVersion: options.version = true; break;
      case kOut:
      case kNarration:
        if (*optarg == '\0') {
          error = NeedsValue(id) + ", not an empty name";
          return std::nullopt;
        }
        (id == kOut ? options.outDir : options.narrationFile) = optarg;
        break;
      case ':': error = NeedsValue(optopt); return std::nullopt;
      default: error = std::string("unknown option '") + argv[current] + "'"; return std::nullopt;
    }
  }
  for (std::size_t i = static_cast<std::size_t>(first) - 1; i < arguments.size(); ++i) {
    std::optional<Token> token = ParseToken(arguments[i]);
    if (!token) {
      error = "unknown token \"" + arguments[i] + "\"";
      return std::nullopt;
    }
    options.tokens.push_back(std::move(*token));
  }
  return options;
}

std::string Usage() {
  std::string out =
      "Usage: crossword-replay [OPTION]... TOKEN...\n"
      "Plays the crossword without a window, one key per token, and writes its pictures.\n"
      "\n"
      "      --numlock     start with NumLock on\n"
      "      --capslock    start with CapsLock on\n"
      "      --out=DIR     write the pictures and final.* into DIR (default: .)\n"
      "      --narration=FILE  write the words said beside the picture into FILE, one\n"
      "                    message a line; F1 to F4 then ask for words, as in the window\n"
      "      --help        show this help and end\n"
      "      --version     show the version and end\n"
      "      --            end of the options\n"
      "\n"
      "Tokens:\n"
      "  a character from ! to ~   that key (a letter, +, -, [, ], \\, /, ...)\n"
      "  shot:NAME                 write the picture as it is now to NAME.png\n"
      "  ";
  // The named keys, a space between two on a line, lines of at most 78 columns.
  std::size_t column = 2;
  for (const NamedKey& key : kNamedKeys) {
    if (column > 2 && column + 1 + key.name.size() > 78) {
      out += "\n  ";
      column = 2;
    } else if (column > 2) {
      out += ' ';
      ++column;
    }
    out.append(key.name);
    column += key.name.size();
  }
  out +=
      "\n  (Close asks like a window's close button.)\n"
      "\n"
      "The progress file is ruzud7.sav in the current folder. At the end the tool writes\n"
      "final.png (and final.txt, final.attr on the farewell screen) and one JSON line.\n"
      "Exit status: the game's; 3 when the tokens ran out with the game waiting for a key;\n"
      "2 for a bad command line; 1 when an output could not be written.\n";
  return out;
}

}  // namespace crossword::replay

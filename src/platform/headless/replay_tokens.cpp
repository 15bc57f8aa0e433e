#include "platform/headless/replay_tokens.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "display/keyboard.h"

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

// The value of option `name`, given as "--name=VALUE" or as the next argument.
bool TakeValue(const std::vector<std::string>& arguments, std::size_t& i, std::string_view name, std::string_view what,
               std::string& value, std::string& error) {
  const std::string& a = arguments[i];
  if (a == name && i + 1 >= arguments.size()) {
    error = "option " + std::string(name) + " needs " + std::string(what);
    return false;
  }
  value = a == name ? arguments[++i] : a.substr(name.size() + 1);
  if (value.empty()) {
    error = "option " + std::string(name) + " needs " + std::string(what) + ", not an empty name";
    return false;
  }
  return true;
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
  Options options;
  std::size_t i = 0;
  for (; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    if (a == "--numlock") {
      options.numLock = true;
    } else if (a == "--capslock") {
      options.capsLock = true;
    } else if (a == "--help") {
      options.help = true;
    } else if (a == "--version") {
      options.version = true;
    } else if (a == "--out" || a.starts_with("--out=")) {
      if (!TakeValue(arguments, i, "--out", "a folder", options.outDir, error)) return std::nullopt;
    } else if (a == "--narration" || a.starts_with("--narration=")) {
      if (!TakeValue(arguments, i, "--narration", "a file", options.narrationFile, error)) return std::nullopt;
    } else if (a == "--") {
      ++i;
      break;
    } else if (a.starts_with("--")) {
      error = "unknown option '" + a + "'";
      return std::nullopt;
    } else {
      break;
    }
  }
  for (; i < arguments.size(); ++i) {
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

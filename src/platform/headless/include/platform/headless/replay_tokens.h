// The command line of crossword-replay: options, then key tokens that stand for key presses,
// lock keys, a close request, or a picture to take.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "machine/key_queue.h"

namespace crossword::replay {

struct Token {
  enum class Kind { kKey, kShot };
  Kind kind = Kind::kKey;
  KeyEvent event;    // kKey
  std::string name;  // kShot: the picture's file name without ".png"
};

struct Options {
  bool numLock = false;
  bool capsLock = false;
  std::string outDir = ".";
  std::string narrationFile;  // empty: no words are written
  bool help = false;
  bool version = false;
  std::vector<Token> tokens;
};

// Parses one token; nullopt when it is not a token.
std::optional<Token> ParseToken(const std::string& text);

// Parses the whole command line (without the program name). On failure returns nullopt and
// sets `error` to a message naming the offending argument.
std::optional<Options> ParseArguments(const std::vector<std::string>& arguments, std::string& error);

// The text of --help: the options and every token.
std::string Usage();

}  // namespace crossword::replay

// The stroke macro language: short strings of pen moves, colours, scale, turns and fills that
// draw all glyphs and artwork of the game.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace crossword {

enum class StrokeOp {
  kMove,            // direction U D L R E F G H, value = count
  kBlind,           // prefix B: the next move does not draw
  kStay,            // prefix N: the next move draws but the pen stays
  kColour,          // value = colour number
  kColourVariable,  // value = handle of an integer variable
  kScale,           // value = 1-255
  kTurn,            // value = degrees, -360 to 360
  kFill,            // value = paint colour, value2 = border colour
};

struct StrokeCommand {
  StrokeOp op = StrokeOp::kMove;
  char direction = 'U';
  int value = 0;
  int value2 = 0;
};

struct StrokeMacroError {
  std::size_t position = 0;  // byte offset where the macro stops making sense
  std::string message;
};

// Parses a whole macro. On a grammar error returns it and leaves `commands` incomplete.
std::optional<StrokeMacroError> ParseStrokeMacro(std::string_view macro, std::vector<StrokeCommand>& commands);

// The three bytes that follow "c=" to name integer variable `handle`.
std::string VariableReference(int handle);

}  // namespace crossword

// Arbitrary bytes as a stroke macro: the parser reports malformed ones as errors, and every
// macro it accepts draws without crashing.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "machine/display.h"
#include "machine/stroke_macro.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace crossword;
  const std::string_view macro(reinterpret_cast<const char*>(data), size);
  std::vector<StrokeCommand> commands;
  const auto error = ParseStrokeMacro(macro, commands);
  if (error) {
    if (error->position > size || error->message.empty()) std::abort();
    return 0;
  }
  static Display display;
  static bool ready = false;
  if (!ready) {
    display.SetGraphicsMode();
    display.SetViewport(0, 59, 639, 479, 7);
    ready = true;
  }
  const std::array<std::int16_t, 1> variables{1};
  bool usesOtherVariables = false;
  for (const StrokeCommand& c : commands) {
    usesOtherVariables |= c.op == StrokeOp::kColourVariable && c.value != 0;
  }
  if (usesOtherVariables) return 0;  // naming a variable that does not exist is the caller's mistake
  display.Plot(At(320, 200), 7);
  display.DrawStrokeMacro(macro, variables);
  // Put the stroke state back, so that one input's scale cannot slow down the next ones.
  display.SetViewport(0, 59, 639, 479);
  return 0;
}

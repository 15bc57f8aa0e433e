// Arbitrary command lines for crossword-replay: the parser accepts or names the bad argument,
// and every accepted picture name stays inside the output folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/headless/replay_tokens.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace crossword::replay;
  // NUL bytes separate the arguments.
  std::vector<std::string> arguments(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      arguments.emplace_back();
    } else {
      arguments.back() += static_cast<char>(data[i]);
    }
  }
  std::string error;
  const auto options = ParseArguments(arguments, error);
  if (!options) {
    if (error.empty()) std::abort();
    return 0;
  }
  for (const Token& token : options->tokens) {
    if (token.kind != Token::Kind::kShot) continue;
    if (token.name.empty() || token.name.front() == '.' || token.name.find('/') != std::string::npos) std::abort();
  }
  return 0;
}

// The headless host: keys come from the replay tokens, one at a time, whenever the game looks
// for a key and none is waiting; pictures are written when a "shot:" token comes up.
#pragma once

#include <chrono>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "machine/display.h"
#include "machine/host.h"
#include "machine/key_queue.h"
#include "narration/narration.h"
#include "platform/headless/replay_tokens.h"

namespace crossword::replay {

// Thrown out of the game when it asks for a key and no token is left.
class TokensExhausted : public std::runtime_error {
 public:
  TokensExhausted() : std::runtime_error("the key tokens ran out") {}
};

class ReplayHost : public Host {
 public:
  ReplayHost(const Display& display, std::vector<Token> tokens, std::string outDir)
      : display_(display), tokens_(std::move(tokens)), outDir_(std::move(outDir)) {}

  void AwaitInput(std::chrono::milliseconds timeout) override;
  TimePoint Now() override { return std::chrono::steady_clock::now(); }
  // From now on the speech keys' tokens go to `narration` instead of the game.
  void TakeSpeechKeys(Narration& narration) { narration_ = &narration; }

  // Tokens not yet taken by the game, those still in the key queue included.
  std::size_t KeysLeft() const { return tokens_.size() - next_ + Queue().Size(); }
  // A picture that could not be written; the run goes on, the tool reports it at the end.
  const std::string& ShotError() const { return shotError_; }

 private:
  const Display& display_;
  std::vector<Token> tokens_;
  std::size_t next_ = 0;
  std::string outDir_;
  std::string shotError_;
  Narration* narration_ = nullptr;
};

}  // namespace crossword::replay

#include "platform/headless/replay_host.h"

#include "machine/frame.h"
#include "platform/headless/png_writer.h"

namespace crossword::replay {

void ReplayHost::AwaitInput(std::chrono::milliseconds /*timeout*/) {
  if (Queue().Size() != 0) return;
  while (next_ < tokens_.size()) {
    const Token& token = tokens_[next_++];
    if (token.kind == Token::Kind::kKey) {
      if (narration_ != nullptr && narration_->TakeSpeechKey(token.event, Queue())) {
        // The go-to-clue key's arrows are the game's keys now.
        if (Queue().Size() != 0) return;
        continue;
      }
      Queue().Push(token.event);
      return;
    }
    // Every earlier token has been taken: the picture is the display as the game shows it now.
    Frame frame;
    RenderFrame(display_, frame);
    std::string error;
    if (!WritePalettePng(outDir_ + "/" + token.name + ".png", frame, error) && shotError_.empty()) {
      shotError_ = error;
    }
  }
  throw TokensExhausted();
}

}  // namespace crossword::replay

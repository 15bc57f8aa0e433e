// The browser host: the game's picture on the page's canvas, keys from the page's keydown
// events, waits that give the browser its turn (the game's flow is suspended and resumed
// around them), and whether the board holds letters not yet saved, for the page's leave
// warning.
#pragma once

#include <chrono>
#include <cstdint>

#include "display/display.h"
#include "display/frame.h"
#include "display/host.h"
#include "display/key_queue.h"
#include "narration/narration.h"
#include "platform/web/frame_pixels.h"
#include "platform/web/store_file_system.h"
#include "platform/web/web_keys.h"
#include "play/board_state.h"

namespace crossword::web {

class WebHost : public Host {
 public:
  WebHost(Display& display, KeyQueue& queue, const StoreFileSystem& files)
      : display_(display), queue_(queue), files_(files) {}

  // The board whose letters the leave warning watches; the game is made after its host.
  void WatchBoard(const BoardState& board) { board_ = &board; }

  void AwaitInput(std::chrono::milliseconds timeout) override;
  // The speech keys go to `narration`, never to the game; Tab follows the screen it names.
  void TakeSpeechKeys(Narration& narration) { narration_ = &narration; }

  // One keydown of the page; returns whether the browser's own action for it is prevented.
  bool KeyDown(const DomKey& key);
  // A click on the picture.
  void Click();
  // Keeps showing the picture the game left until a key or a click.
  void AwaitDismissal();

 private:
  void PresentIfChanged();
  void TrackUnsavedLetters();

  // The host takes the display's record of changed pixels as it shows them.
  Display& display_;
  KeyQueue& queue_;
  const BoardState* board_ = nullptr;
  const StoreFileSystem& files_;

  Frame frame_;
  FramePixels pixels_;
  bool presented_ = false;

  // The letters as last loaded or saved, and the file counts when they were taken.
  decltype(BoardState::letters) savedLetters_{};
  std::uint64_t reads_ = 0;
  std::uint64_t stores_ = 0;
  bool unsaved_ = false;
  bool unsavedTold_ = false;  // whether the page was told since this host began

  Narration* narration_ = nullptr;
  bool awaitingDismissal_ = false;
  bool dismissed_ = false;
};

}  // namespace crossword::web

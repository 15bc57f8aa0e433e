#include "platform/web/web_host.h"

#include <emscripten/emscripten.h>

#include <algorithm>

// The page's side, in page.js (C functions: outside any namespace).

// Suspends the game until a key or a click wakes it, or `milliseconds` have passed.
EM_ASYNC_JS(void, WaitForWake, (int milliseconds), { await Module.crosswordWait(milliseconds); });

EM_JS(void, WakeGame, (), { Module.crosswordWake(); });

EM_JS(void, ShowPicture, (const std::uint8_t* rgba, int width, int height, int firstRow, int rows),
      { Module.crosswordShow(rgba, width, height, firstRow, rows); });

EM_JS(void, SetUnsaved, (int unsaved), { Module.crosswordSetUnsaved(unsaved != 0); });

EM_JS(void, ToggleFullScreen, (), { Module.crosswordToggleFullScreen(); });

EM_JS(void, SetFarewellShown, (int shown), { Module.crosswordSetFarewell(shown != 0); });

namespace crossword::web {
namespace {

// How long the farewell screen sleeps between looks at whether it was dismissed; a key or a
// click ends the sleep at once.
constexpr int kDismissalSlice = 1000;

}  // namespace

void WebHost::AwaitInput(std::chrono::milliseconds timeout) {
  PresentIfChanged();
  TrackUnsavedLetters();
  if (queue_.Size() == 0 && timeout.count() > 0) WaitForWake(static_cast<int>(timeout.count()));
}

bool WebHost::KeyDown(const DomKey& key) {
  if (narration_ != nullptr) {
    // Tab moves the focus wherever the game would ignore it.
    if (key.key == "Tab" && !key.ctrl && !key.alt && !key.meta && TabMovesFocus(narration_->CurrentScreen()))
      return false;
    const WebInput words = TranslateKeyDown(key);
    if (words.keys.size() == 1) {
      if (const auto request = SpeechRequestOf(words.keys[0])) {
        narration_->Request(*request);
        return true;
      }
    }
  }
  if (awaitingDismissal_) {
    if (DismissesFinalScreen(key)) {
      dismissed_ = true;
      WakeGame();
    }
    const WebInput input = TranslateKeyDown(key);
    if (input.toggleFullScreen) ToggleFullScreen();
    return input.taken;
  }
  const WebInput input = TranslateKeyDown(key);
  if (input.toggleFullScreen) ToggleFullScreen();
  for (const KeyEvent& event : input.keys) queue_.Push(event);
  if (!input.keys.empty()) WakeGame();
  return input.taken;
}

void WebHost::Click() {
  if (!awaitingDismissal_) return;
  dismissed_ = true;
  WakeGame();
}

void WebHost::AwaitDismissal() {
  PresentIfChanged();
  TrackUnsavedLetters();
  awaitingDismissal_ = true;
  dismissed_ = false;
  SetFarewellShown(1);
  while (!dismissed_) WaitForWake(kDismissalSlice);
  SetFarewellShown(0);
  awaitingDismissal_ = false;
}

void WebHost::PresentIfChanged() {
  const int height = display_.Mode() == DisplayMode::kText ? kTextScreenHeight : kScreenHeight;
  if (!presented_ || frame_.height != height) {
    // The first picture, or a new mode: the whole of it.
    RenderFrame(display_, frame_);
    display_.TakeChanged();
    pixels_.Convert(frame_, {0, 0, frame_.width, frame_.height});
    ShowPicture(pixels_.Rgba(), pixels_.Width(), pixels_.Height(), 0, frame_.height);
    presented_ = true;
    return;
  }
  int first = frame_.height, last = -1;
  display_.TakeChanged().ForEachArea(frame_.height, [&](PixelArea area) {
    RenderFrameArea(display_, area, frame_);
    pixels_.Convert(frame_, area);
    first = std::min(first, area.y);
    last = std::max(last, area.y + area.height - 1);
  });
  if (last >= first) ShowPicture(pixels_.Rgba(), pixels_.Width(), pixels_.Height(), first, last - first + 1);
}

void WebHost::TrackUnsavedLetters() {
  if (board_ == nullptr) return;
  // A load or a save makes the board's letters the stored ones; the game changes the board
  // only between two looks for a key, so this is the first moment to take them.
  if (files_.Reads() != reads_ || files_.Stores() != stores_) {
    reads_ = files_.Reads();
    stores_ = files_.Stores();
    savedLetters_ = board_->letters;
  }
  const bool unsaved = board_->letters != savedLetters_;
  if (unsaved != unsaved_ || !unsavedTold_) SetUnsaved(unsaved ? 1 : 0);
  unsaved_ = unsaved;
  unsavedTold_ = true;
}

}  // namespace crossword::web

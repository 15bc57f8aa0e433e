#include "platform/web/web_host.h"

#include <emscripten/emscripten.h>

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
  if (presented_ && presentedGeneration_ == display_.Generation()) return;
  RenderFrame(display_, frame_);
  const RowBand band = pixels_.Take(frame_);
  if (band.count > 0 || !presented_) {
    ShowPicture(pixels_.Rgba(), pixels_.Width(), pixels_.Height(), band.first, band.count);
  }
  presented_ = true;
  presentedGeneration_ = display_.Generation();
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

// The browser host: the game's picture on the page's canvas, keys from the page's keydown
// events and its touch keys, a tap on a cell as the arrow keys that reach it and a tap where
// any key is asked as that key, waits that give the browser its turn (the game's flow is
// suspended and resumed around them), whether the board holds letters not yet saved, for the
// page's leave warning, and the board's clue and words for the page's text.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "flow/game_run.h"
#include "machine/display.h"
#include "machine/frame.h"
#include "machine/host.h"
#include "machine/key_queue.h"
#include "machine/keyboard.h"
#include "narration/narration.h"
#include "platform/web/frame_pixels.h"
#include "platform/web/web_keys.h"

namespace crossword::web {

// Suspends the game for one turn of the page's event loop: a long piece of work split by it is
// no one long task for the browser.
void GiveTheBrowserItsTurn();

class WebHost : public Host {
 public:
  explicit WebHost(Display& display) : display_(display) {}

  // The run whose board taps move on and whose letters the leave warning watches, and the
  // keyboard that says when it waits for a key of play; both are made after their host.
  void WatchGame(const GameRun& run, const Keyboard& keyboard) {
    run_ = &run;
    keyboard_ = &keyboard;
  }

  void AwaitInput(std::chrono::milliseconds timeout) override;
  TimePoint Now() override { return std::chrono::steady_clock::now(); }
  // The speech keys go to `narration`, never to the game; Tab follows the screen it names.
  void TakeSpeechKeys(Narration& narration) { narration_ = &narration; }

  // One keydown of the page (a physical key, or a touch key dispatched as one); returns
  // whether the browser's own action for it is prevented.
  bool KeyDown(const DomKey& key);
  // A tap or a click on the picture at picture pixel (x, y): where any key is asked, that key
  // (AnyKey); on the board, while the game waits for the next key of play, the arrow keys that
  // take the cursor to the cell there.
  void Tap(int x, int y);
  // A letter of the page's touch keys (a to z): with `moveOn`, on the board, followed by the
  // arrow to the next cell of the word it goes into (touch_typing.h).
  void TouchLetter(char letter, bool moveOn);
  // The touch keys' back key: on the board, back one cell of the word and erase it; elsewhere
  // Space.
  void TouchBack();
  // Whether picture pixel (x, y) is on the cursor's cell while the board waits for a key.
  bool TapOnCursor(int x, int y) const;
  // On the board, turns the typing direction on the cursor's cell, through the game's keys.
  void TurnDirection();
  // Where the game waits for any key (the title page, the solution view, the farewell screen)
  // and none is queued yet, gives it the key a tap stands for; returns whether it did.
  bool AnyKey();
  // Keeps showing the picture the game left until a key or a tap.
  void AwaitDismissal();
  // Ends the game now, wherever it is, without a farewell wait, so that the next one starts
  // at the title page (an Import has replaced the stored game).
  void Restart();
  bool RestartRequested() const { return restart_; }
  // Ends the game now, wherever it is, because another tab takes it over: the end without an
  // answer keeps the unsaved letters in the recovery copy, and no farewell wait follows.
  void HandOver();
  bool HandedOver() const { return handedOver_; }

 private:
  void EndNow();
  // Whether the board waits for the next key of play with none queued: the cursor's cell is
  // then the one the page's keys start from.
  bool BoardWaits() const;
  void Send(const std::vector<KeyEvent>& keys);
  // The game's question now up, for the page's answer buttons.
  void TellQuestion();
  void PresentIfChanged();
  void TellUnsaved(bool unsaved);
  // The clue the panel shows and the cursor's words, for the page's readable text.
  void TellBoardWords();

  // The host takes the display's record of changed pixels as it shows them.
  Display& display_;
  const GameRun* run_ = nullptr;
  const Keyboard* keyboard_ = nullptr;

  Frame frame_;
  FramePixels pixels_;
  bool presented_ = false;

  bool unsaved_ = false;
  bool unsavedTold_ = false;  // whether the page was told since this host began

  Narration* narration_ = nullptr;
  std::string boardWords_;  // as last told, clue and words together
  int question_ = -1;       // as last told: 0 none, 1 the Save question, 2 Continue or Renew
  bool awaitingDismissal_ = false;
  bool dismissed_ = false;
  bool restart_ = false;
  bool handedOver_ = false;
};

}  // namespace crossword::web

#include "platform/web/web_host.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "board/board_screen.h"
#include "model/grid.h"
#include "platform/web/cell_tap.h"
#include "platform/web/page_calls.h"
#include "platform/web/touch_typing.h"
#include "platform/web/wait_time.h"

namespace crossword::web {
namespace {

// The bands in which a whole new picture is converted, a turn of the browser between them.
constexpr int kFirstPictureBands = 4;

}  // namespace

void GiveTheBrowserItsTurn() { page_yield(); }

void WebHost::AwaitInput(std::chrono::milliseconds timeout) {
  PresentIfChanged();
  // The game changes the board only between two looks for a key.
  if (run_ != nullptr) TellUnsaved(run_->HasUnsavedLetters());
  TellBoardWords();
  TellQuestion();
  if (Queue().Size() == 0 && timeout.count() > 0) page_wait(TimerMilliseconds(timeout));
}

bool WebHost::KeyDown(const DomKey& key) {
  if (narration_ != nullptr) {
    // Tab moves the focus wherever the game would ignore it.
    if (key.key == "Tab" && !key.ctrl && !key.alt && !key.meta && TabMovesFocus(narration_->CurrentScreen()))
      return false;
    const WebInput words = TranslateKeyDown(key);
    if (words.keys.size() == 1 && narration_->TakeSpeechKey(words.keys[0], Queue())) {
      // The go-to-clue key's arrows wait for the game.
      if (Queue().Size() != 0) page_wake();
      return true;
    }
  }
  if (awaitingDismissal_) {
    if (DismissesFinalScreen(key)) {
      dismissed_ = true;
      page_wake();
    }
    const WebInput input = TranslateKeyDown(key);
    if (input.toggleFullScreen) page_toggle_full_screen();
    return input.taken;
  }
  const WebInput input = TranslateKeyDown(key);
  if (input.toggleFullScreen) page_toggle_full_screen();
  for (const KeyEvent& event : input.keys) Queue().Push(event);
  if (!input.keys.empty()) page_wake();
  return input.taken;
}

bool WebHost::AnyKey() {
  if (awaitingDismissal_) {
    dismissed_ = true;
    page_wake();
    return true;
  }
  // Only while the wait is on, with nothing queued, is the key the one that ends it.
  if (narration_ == nullptr || run_ == nullptr || keyboard_->Polling() || Queue().Size() != 0) return false;
  const std::optional<DomKey> key = AnyKeyOfTap(narration_->CurrentScreen());
  if (!key) return false;
  KeyDown(*key);
  return true;
}

void WebHost::Tap(int x, int y) {
  if (AnyKey()) return;
  // Only while the board waits for the next key, with none queued, is the cursor's cell the one
  // the arrows start from; a prompt or the solution would take them as answers.
  if (run_ == nullptr || !keyboard_->Polling() || Queue().Size() != 0) return;
  if (display_.Mode() != DisplayMode::kGraphics) return;
  const int cell = CellAtScreenPixel(x, y);
  for (const Arrow arrow : ArrowsToCell(run_->Board().cursorCell, cell)) {
    const std::string_view name = ArrowKeyName(arrow);
    KeyDown(DomKey{name, name});
  }
}

bool WebHost::BoardWaits() const {
  return run_ != nullptr && keyboard_->Polling() && Queue().Size() == 0 && display_.Mode() == DisplayMode::kGraphics;
}

void WebHost::Send(const std::vector<KeyEvent>& keys) {
  for (const KeyEvent& event : keys) Queue().Push(event);
  if (!keys.empty()) page_wake();
}

void WebHost::TouchLetter(char letter, bool moveOn) {
  if (letter < 'a' || letter > 'z') return;
  const bool onBoard = BoardWaits();
  const std::string key(1, letter);
  const std::string code = "Key" + std::string(1, static_cast<char>(letter - 'a' + 'A'));
  KeyDown(DomKey{key, code});
  // The letter leaves the cursor where it is, so the arrow starts from the cursor's cell.
  if (!moveOn || !onBoard) return;
  if (const std::optional<Arrow> arrow = ArrowAfterLetter(run_->Board())) Send({ArrowKeyEvent(*arrow)});
}

void WebHost::TouchBack() {
  if (BoardWaits()) {
    Send(BackKeys(run_->Board()));
  } else {
    KeyDown(DomKey{" ", "Space"});
  }
}

bool WebHost::TapOnCursor(int x, int y) const {
  return BoardWaits() && CellAtScreenPixel(x, y) == run_->Board().cursorCell;
}

void WebHost::TurnDirection() {
  if (BoardWaits()) Send(TurnDirectionKeys(run_->Board()));
}

void WebHost::AwaitDismissal() {
  PresentIfChanged();
  // The game is over: whatever was not saved, the player chose so.
  TellUnsaved(false);
  TellBoardWords();
  TellQuestion();
  awaitingDismissal_ = true;
  dismissed_ = false;
  page_set_farewell_shown(1);
  while (!dismissed_) page_wait(kNoTimer);
  page_set_farewell_shown(0);
  awaitingDismissal_ = false;
  // The last game's messages beside the picture do not stay into the next.
  if (!restart_) page_clear_message();
}

void WebHost::Restart() {
  restart_ = true;
  EndNow();
}

void WebHost::HandOver() {
  handedOver_ = true;
  EndNow();
}

void WebHost::EndNow() {
  if (awaitingDismissal_) {
    dismissed_ = true;
  } else {
    Queue().Push({KeyEvent::Kind::kTerminate, 0});
  }
  page_wake();
}

void WebHost::PresentIfChanged() {
  const int height = display_.Mode() == DisplayMode::kText ? kTextScreenHeight : kScreenHeight;
  if (!presented_ || frame_.height != height) {
    // The first picture, or a new mode: the whole of it, converted in bands, each in a turn
    // of the browser's own, so that the start is no one long task; then shown at once.
    RenderFrame(display_, frame_);
    display_.TakeChanged();
    const int band = (frame_.height + kFirstPictureBands - 1) / kFirstPictureBands;
    for (int y = 0; y < frame_.height; y += band) {
      GiveTheBrowserItsTurn();
      pixels_.Convert(frame_, {0, y, frame_.width, std::min(band, frame_.height - y)});
    }
    page_show_picture(pixels_.Rgba(), pixels_.Width(), pixels_.Height(), 0, frame_.height);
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
  if (last >= first) page_show_picture(pixels_.Rgba(), pixels_.Width(), pixels_.Height(), first, last - first + 1);
}

void WebHost::TellBoardWords() {
  const std::optional<Screen> screen = narration_ != nullptr ? narration_->CurrentScreen() : std::nullopt;
  // The board's screens once play has placed the cursor (the Continue or Renew question comes
  // before).
  const bool boardUp = run_ != nullptr &&
                       (screen == Screen::kBoard || screen == Screen::kSolution || screen == Screen::kSave) &&
                       run_->Board().cursorCell >= 1 && run_->Board().cursorCell <= kCellCount;
  std::string clue, words;
  int row = 0, column = 0;
  if (boardUp) {
    TypingClue typing = DescribeTypingClue(run_->Board());
    clue = std::move(typing.typing);
    words = std::move(typing.crossing);
    const GridCell at = CellPosition(run_->Board().cursorCell);
    row = at.row;
    column = at.column;
  }
  const bool zoomable = screen == Screen::kBoard;
  // One string for the comparison: what the page shows changes with any of these.
  std::string told = clue + '\n' + words + '\n' + std::to_string(row * kGridSize + column) + (zoomable ? "z" : "");
  if (told == boardWords_) return;
  boardWords_ = std::move(told);
  page_show_board_words(clue.c_str(), words.c_str(), row, column, zoomable ? 1 : 0);
}

void WebHost::TellQuestion() {
  const std::optional<Screen> screen =
      narration_ != nullptr && !awaitingDismissal_ ? narration_->CurrentScreen() : std::nullopt;
  const int question = screen == Screen::kSave ? 1 : screen == Screen::kContinueOrRenew ? 2 : 0;
  if (question == question_) return;
  question_ = question;
  page_show_answers(question);
}

void WebHost::TellUnsaved(bool unsaved) {
  if (unsaved != unsaved_ || !unsavedTold_) page_set_unsaved(unsaved ? 1 : 0);
  unsaved_ = unsaved;
  unsavedTold_ = true;
}

}  // namespace crossword::web

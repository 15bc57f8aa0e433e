#include "flow/key_dispatch.h"

#include "board/cell_glyphs.h"
#include "board/solution_view.h"
#include "lifecycle/unsaved_letters.h"
#include "model/clue_panel.h"
#include "model/cursor.h"
#include "model/screen_observer.h"

namespace crossword {

std::string UpperCaseKey(std::string key) {
  for (char& c : key) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return key;
}

void EnterLetter(Game& game, char letter) {
  char& entry = game.board.Letter(game.board.cursorCell);
  // Typing over a letter erases it first, so that the two glyphs never mix.
  if (entry != kEmptyCell) EraseCellLetter(game);
  entry = letter;
  game.glyphColour = kBlue;
  game.glyphLetter = std::string(1, letter);
  DrawCellLetter(game);
}

void EraseLetter(Game& game) {
  EraseCellLetter(game);
  game.board.Letter(game.board.cursorCell) = kEmptyCell;
}

void DispatchKey(Game& game, const std::string& key, ScreenObserver* observer) {
  if (key == "\\" || key == "/") {
    ShowSolution(game, observer);
  } else if (key == "+") {
    NextClue(game);
  } else if (key == "-") {
    PreviousClue(game);
  } else if (key == "[" || key == "]") {
    ToggleClueDirection(game);
  } else if (key == game.arrowKeys[0]) {
    HideCursorMark(game);
    MoveCursorUp(game);
  } else if (key == game.arrowKeys[1]) {
    HideCursorMark(game);
    MoveCursorDown(game);
  } else if (key == game.arrowKeys[2]) {
    HideCursorMark(game);
    MoveCursorRight(game);
  } else if (key == game.arrowKeys[3]) {
    HideCursorMark(game);
    MoveCursorLeft(game);
  } else if (key == game.escKey) {
    game.quitRequested = 1;
  } else if (key == " ") {
    EraseLetter(game);
  } else if (key.size() == 1 && key[0] >= 'A' && key[0] <= 'Z') {
    EnterLetter(game, key[0]);
  }
  // Everything else, and no key at all, does nothing.
}

void RunMainLoop(Game& game, UnsavedLetters& unsaved, ScreenObserver* observer) {
  TellScreenShown(observer, Screen::kBoard);
  while (game.quitRequested == 0) {
    // While letters are unsaved the wait ends in time to bring their recovery copy up to date.
    std::string key = game.keyboard.PollKey(unsaved.UnsavedLettersWait(game));
    // A termination cannot wait for an answer: the run ends at once, without saving.
    if (game.keyboard.TerminateRequested()) {
      game.endRequested = 1;
      game.closedByHost = 1;
      return;
    }
    // The host asking to close is answered like Esc: the player is asked about saving.
    if (game.keyboard.TakeCloseRequest()) {
      key = game.escKey;
      game.closedByHost = 1;
    }
    key = UpperCaseKey(key);
    DispatchKey(game, key, observer);
    if (observer != nullptr) observer->BoardKeyDone(key);
  }
}

}  // namespace crossword

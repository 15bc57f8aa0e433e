#include "lifecycle/title_page.h"

#include "board/board_point.h"
#include "board/board_screen.h"
#include "data/lifecycle_texts.h"
#include "data/publisher_texts.h"
#include "data/title_art.h"
#include "model/screen_observer.h"

namespace crossword {
namespace {

constexpr Rect kTitleViewport{30, 40, 622, 399};

void WriteLine(Display& d, int row, int column, std::string_view text) {
  d.SetTextPosition(row, column);
  d.WriteText(text, true);
}

}  // namespace

void ShowTitlePage(Game& game, ScreenObserver* observer) {
  Display& d = game.display;
  d.SetGraphicsMode();
  d.SetViewport(0, 0, kScreenWidth - 1, kScreenHeight - 1);

  d.Plot(BoardAt(data::kTitleFrameStart), kBlack);
  for (const std::string_view frame : data::TitleFrame) d.DrawStrokeMacro(frame);
  d.Plot(BoardAt(data::kTitleBandPoint), kBlue);
  d.DrawStrokeMacro(data::kTitleBandMove);
  d.FloodFill(Relative(0, 0), kBlue, kWhite);

  d.SetViewport(kTitleViewport.x1, kTitleViewport.y1, kTitleViewport.x2, kTitleViewport.y2);
  d.ClearScreen();
  DrawTitleLettering(d, data::TitleArt, kBlack);

  d.SetTextPosition(data::kTitleVolume.row, data::kTitleVolume.column);
  d.WriteText(data::kTitleVolume.text, false);
  d.SetTextPosition(data::kTitleDate.row, data::kTitleDate.column);
  d.WriteText(data::kTitleDate.text, false);
  d.DrawBox(BoardAt(data::kTitleBoxFrom), BoardAt(data::kTitleBoxTo), kWhite);

  WriteLine(d, data::kTitlePublication.row, data::kTitlePublication.column, data::kTitlePublication.text);
  WriteLine(d, data::kTitleOwnershipRow, data::kTitleOwnershipColumn, data::TitleOwnershipLine);
  for (const data::TitleLine& line : data::TitleFreewareLines) WriteLine(d, line.row, line.column, line.text);
  WriteLine(d, data::kTitleReproductionRow, data::kTitleReproductionColumn, data::TitleReproductionNotice);
  WriteLine(d, data::kTitlePressAnyKey.row, data::kTitlePressAnyKey.column, data::kTitlePressAnyKey.text);

  TellScreenShown(observer, Screen::kTitle);
  // Any key with a character code goes on, Esc included. A request to close or end the
  // program ends it here: nothing has been played yet.
  if (game.keyboard.WaitKey(KeyIgnoredTeller(observer)).empty()) {
    game.endRequested = 1;
    game.closedByHost = 1;
  }
}

void LeaveTitlePage(Game& game) {
  Display& d = game.display;
  Keyboard& k = game.keyboard;
  d.ClearScreen();

  // NumLock off for play, so that the keypad moves the cursor; it is switched back at the end.
  const std::uint8_t flags = k.ReadKeyboardFlags();
  if ((flags & kNumLockBit) != 0) {
    game.numLockWasOn = 1;
    k.WriteKeyboardFlags(flags ^ kNumLockBit);
  }
  // CapsLock is noted and written back as it is: letters are read case-blind either way.
  const std::uint8_t caps = k.ReadKeyboardFlags();
  if ((caps & kCapsLockBit) != 0) {
    game.capsLockFlag = 1;
    k.WriteKeyboardFlags(caps | kCapsLockBit);
  }

  d.ResetViewport();
  d.ClearScreen();
}

}  // namespace crossword

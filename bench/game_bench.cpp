// The game's screens and key actions as the player meets them, one each per iteration: the
// title page, the board's composition, a letter typed and erased, a cursor move, a clue page,
// the solution view, and a whole run from the title page to the farewell screen.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "bench/bench_support.h"
#include "board/board_screen.h"
#include "board/cell_glyphs.h"
#include "board/notice_panel.h"
#include "board/solution_view.h"
#include "data/puzzle.h"
#include "flow/key_dispatch.h"
#include "lifecycle/title_page.h"
#include "model/clue_panel.h"
#include "model/cursor.h"

namespace crossword::bench {
namespace {

// The title page's drawing; its key is already waiting, so the key wait costs only the look
// into the queue.
void BM_TitlePage(benchmark::State& state) {
  GameHarness h;
  for (auto _ : state) {
    h.queue.Push(CharacterEvent(' '));
    ShowTitlePage(h.game, nullptr);
  }
  benchmark::DoNotOptimize(h.display.Surface().data());
}
BENCHMARK(BM_TitlePage);

// Everything the set-up does after the title page, from an empty graphics screen up to the
// first clue panel.
void BM_BoardComposition(benchmark::State& state) {
  const auto h = GameOnBoard();
  const Pixels started = h->display.Surface();
  Display& d = h->display;
  for (auto _ : state) {
    // The screen as the title page leaves it, and the colour the set-up chooses.
    d.SetGraphicsMode();
    d.SetColour(kYellow);
    TimeOnly(state, [&] { SetUpBoard(h->game); });
  }
  // With the cursor mark the start-up adds, the picture must be the one a real start shows.
  ShowCursorMark(h->game);
  if (d.Surface() != started) Failed(state, "the composed board differs from the start-up's");
}
BENCHMARK(BM_BoardComposition)->UseManualTime();

// A letter typed into an empty cell; the cells and letters take turns, so that every glyph
// and every cell (some with a clue number) comes up.
void BM_LetterEntry(benchmark::State& state) {
  const auto h = GameOnBoard();
  Game& g = h->game;
  int i = 0;
  int cell = 1;
  char letter = 'A';
  for (auto _ : state) {
    cell = 1 + i % kCellCount;
    GoToCell(g, cell);
    if (g.board.Letter(cell) != kEmptyCell) EraseLetter(g);
    letter = static_cast<char>('A' + i % 26);
    TimeOnly(state, [&] { EnterLetter(g, letter); });
    ++i;
  }
  if (g.board.Letter(cell) != letter) Failed(state, "the letter typed is not in its cell");
}
BENCHMARK(BM_LetterEntry)->UseManualTime();

// The letter in the cursor cell erased (Space); every cell holds a letter first.
void BM_Erase(benchmark::State& state) {
  const auto h = GameOnBoard();
  Game& g = h->game;
  const std::array<char, kCellCount> letters = SolutionLetters();
  int i = 0;
  int cell = 1;
  for (auto _ : state) {
    cell = 1 + i % kCellCount;
    GoToCell(g, cell);
    if (g.board.Letter(cell) == kEmptyCell) EnterLetter(g, letters.at(static_cast<std::size_t>(cell - 1)));
    TimeOnly(state, [&] { EraseLetter(g); });
    ++i;
  }
  if (g.board.Letter(cell) != kEmptyCell) Failed(state, "the erased cell still holds a letter");
}
BENCHMARK(BM_Erase)->UseManualTime();

// An arrow key: the mark hidden, the next letter cell found and marked. Right moves wrap round
// a row; every 13th move goes Down instead, so that every row comes up.
void BM_CursorMove(benchmark::State& state) {
  const auto h = GameOnBoard();
  Game& g = h->game;
  int i = 0;
  for (auto _ : state) {
    HideCursorMark(g);
    if (++i % 13 == 0) {
      MoveCursorDown(g);
    } else {
      MoveCursorRight(g);
    }
  }
  if (g.board.cursorCell < 1 || g.board.cursorCell > kCellCount) Failed(state, "the cursor left the grid");
}
BENCHMARK(BM_CursorMove);

// The + key: the next Across clue shown, round all of them.
void BM_CluePage(benchmark::State& state) {
  const auto h = GameOnBoard();
  for (auto _ : state) NextClue(h->game);
  if (h->game.board.acrossIndex != 1 + static_cast<int>(state.iterations() % kClueCount)) {
    Failed(state, "the clues did not go round one at a time");
  }
}
BENCHMARK(BM_CluePage);

// The solution shown beside a filled board, its key already waiting, and the board restored.
void BM_SolutionView(benchmark::State& state) {
  const auto h = GameOnBoard();
  FillBoard(h->game);
  const Pixels before = h->display.Surface();
  for (auto _ : state) {
    h->queue.Push(CharacterEvent(' '));
    ShowSolution(h->game, nullptr);
  }
  if (h->display.Surface() != before) Failed(state, "the board is not as it was after the solution view");
}
BENCHMARK(BM_SolutionView);

// The keys of a short session: the title page, letters, moves in every direction, clue pages
// both ways and a switch of direction, an erase, the solution view, Esc and a save.
std::vector<KeyEvent> SessionKeys() {
  std::vector<KeyEvent> keys;
  auto text = [&](std::string_view s) {
    for (const char c : s) keys.push_back(CharacterEvent(c));
  };
  text(" DAVEN");
  for (const KeyEvent k : {testing::kDownKey, testing::kLeftKey, testing::kUpKey, testing::kRightKey})
    keys.push_back(k);
  text("++-[+]FOLD ");
  text("\\ ");
  keys.push_back(testing::kEscKey);
  text("Y");
  return keys;
}

// The whole game in memory, progress file included, from a new start to the farewell screen.
void BM_WholeRun(benchmark::State& state) {
  const std::vector<KeyEvent> keys = SessionKeys();
  for (auto _ : state) {
    GameHarness h;
    for (const KeyEvent k : keys) h.host.Add(k);
    const int status = h.Run();
    if (status != 0 || h.host.Left() != 0 || h.fs.files.count("ruzud7.sav") == 0) {
      Failed(state, "the run did not end with every key taken and the progress saved");
      break;
    }
  }
}
BENCHMARK(BM_WholeRun);

}  // namespace
}  // namespace crossword::bench

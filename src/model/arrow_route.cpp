/*
 * Works out the fewest arrow presses that take the cursor from one letter cell to another, and
 * turns an arrow into the key event that stands for it. The search steps with NeighbourCell, so
 * wrapping at the edges and jumps over cells without a letter count as one press, just as they do
 * for the cursor.
 */
#include "model/arrow_route.h"

#include <algorithm>
#include <array>
#include <deque>

#include "machine/keyboard.h"
#include "model/board_state.h"
#include "model/cursor.h"

namespace crossword {
namespace {

struct Step {
  Arrow arrow;
  int rowStep;
  int columnStep;
};
// In the order ties are broken: the route of the fewest presses that tries these first.
constexpr std::array<Step, 4> kSteps{
    {{Arrow::kRight, 0, 1}, {Arrow::kLeft, 0, -1}, {Arrow::kDown, 1, 0}, {Arrow::kUp, -1, 0}}};

bool IsLetterCell(int cell) { return cell >= 1 && cell <= kCellCount; }

}  // namespace

std::vector<Arrow> ArrowsToCell(int from, int to) {
  if (!IsLetterCell(from) || !IsLetterCell(to) || from == to) return {};
  // A breadth-first walk over the cursor's own moves, from `from` until `to` is reached.
  struct Reached {
    int previous = 0;  // 0: not reached yet
    Arrow arrow = Arrow::kRight;
  };
  std::array<Reached, kCellCount + 1> reached{};
  // The start is its own predecessor, which marks it as reached. Zero can mean "not reached"
  // because cells are numbered from 1.
  reached[static_cast<std::size_t>(from)].previous = from;
  std::deque<int> waiting{from};
  while (!waiting.empty() && reached[static_cast<std::size_t>(to)].previous == 0) {
    const int cell = waiting.front();
    waiting.pop_front();
    for (const Step& step : kSteps) {
      const int next = NeighbourCell(cell, step.rowStep, step.columnStep);
      Reached& entry = reached[static_cast<std::size_t>(next)];
      // The first arrival is kept: cells are taken in order of distance, so a later way in is
      // never shorter.
      if (entry.previous != 0) continue;
      entry = {cell, step.arrow};
      waiting.push_back(next);
    }
  }
  std::vector<Arrow> route;
  for (int cell = to; cell != from; cell = reached[static_cast<std::size_t>(cell)].previous) {
    route.push_back(reached[static_cast<std::size_t>(cell)].arrow);
  }
  // The links lead from `to` back to `from`, so the arrows were collected last press first.
  std::reverse(route.begin(), route.end());
  return route;
}

KeyEvent ArrowKeyEvent(Arrow arrow) {
  switch (arrow) {
    case Arrow::kUp: return ExtendedEvent(scan::kUp);
    case Arrow::kDown: return ExtendedEvent(scan::kDown);
    case Arrow::kRight: return ExtendedEvent(scan::kRight);
    case Arrow::kLeft: return ExtendedEvent(scan::kLeft);
  }
  return {};
}

}  // namespace crossword

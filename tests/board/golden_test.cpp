// The board at start-up, drawn by the core in the test itself, against the golden picture that
// crossword-replay made (tests/platform/replay_screens_test.cpp holds the replay to every
// screen's picture). To make the pictures anew after an intended change, run
// tools/update_goldens.sh and look at the result before committing it.
#include <gtest/gtest.h>

#include "machine/frame.h"
#include "support/game_harness.h"
#include "support/golden_picture.h"

namespace crossword {
namespace {

TEST(GoldenBoardTest, StartUpBoardMatchesThePicture) {
  testing::GameHarness h;
  h.StartOnBoard();
  Frame actual;
  RenderFrame(h.display, actual);
  testing::ExpectMatchesGolden(actual, "board_start");
}

}  // namespace
}  // namespace crossword

// The board at start-up against a picture checked by eye. The layout facts are proven by the
// other tests; this one guards against any change at all. To make the picture anew after an
// intended change, run tools/update_goldens.sh and look at the result before committing it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "machine/frame.h"
#include "platform/headless/png_writer.h"
#include "support/game_harness.h"
#include "support/png_reader.h"

namespace crossword {
namespace {

// Compares the display with a golden picture; on a mismatch writes the actual picture and a
// diff (changed pixels in light red on black) next to the test output and names them.
void ExpectMatchesGolden(const Display& display, const std::string& name) {
  const std::string golden = std::string(CROSSWORD_GOLDEN_DIR) + "/" + name + ".png";
  const testing::PalettePng expected = testing::ReadPalettePng(golden);
  ASSERT_TRUE(expected.ok) << expected.error;
  Frame actual;
  RenderFrame(display, actual);
  ASSERT_EQ(expected.frame.width, actual.width);
  ASSERT_EQ(expected.frame.height, actual.height);
  Frame diff = actual;
  int differing = 0;
  for (std::size_t i = 0; i < actual.pixels.size(); ++i) {
    const bool same = actual.pixels[i] == expected.frame.pixels[i];
    differing += same ? 0 : 1;
    diff.pixels[i] = same ? kBlack : kLightRed;
  }
  if (differing == 0) return;
  const std::filesystem::path out = CROSSWORD_TEST_OUTPUT_DIR;
  std::filesystem::create_directories(out);
  std::string error;
  WritePalettePng((out / (name + ".actual.png")).string(), actual, error);
  WritePalettePng((out / (name + ".diff.png")).string(), diff, error);
  ADD_FAILURE() << differing << " pixels differ from " << golden << "; see " << (out / (name + ".actual.png"))
                << " and " << (out / (name + ".diff.png"));
}

TEST(GoldenBoardTest, StartUpBoardMatchesThePicture) {
  testing::GameHarness h;
  h.StartOnBoard();
  ExpectMatchesGolden(h.display, "board_start");
}

}  // namespace
}  // namespace crossword

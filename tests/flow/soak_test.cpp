// A long run of seeded random keys, from every key the game knows and many it ignores: the
// run must end normally, the board's rules must hold between every two keys, the saved game
// must reload as it was left, and the replay tool must arrive at the same file.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "lifecycle/progress_file.h"
#include "platform/headless/replay_tokens.h"
#include "support/board_invariants.h"
#include "support/game_harness.h"
#include "support/replay_runner.h"
#include "support/temp_dir.h"

namespace crossword {
namespace {

constexpr int kSoakKeys = 100000;
constexpr unsigned kSeed = 19950327;

// Every key token but the two that end play (Esc, Close), letters more often than the rest.
std::vector<std::string> SoakTokens() {
  std::vector<std::string> pool;
  for (char c = 33; c <= 126; ++c) pool.emplace_back(1, c);
  for (const char* named :
       {"Space", "Enter", "Tab", "Backspace", "Up", "Down", "Left", "Right", "Home", "End", "PgUp",    "PgDn",
        "Ins",   "Del",   "F1",  "F2",        "F5", "F10",  "KP2",  "KP4",   "KP6",  "KP8", "NumLock", "CapsLock"}) {
    pool.emplace_back(named);
  }
  std::mt19937 random(kSeed);
  std::uniform_int_distribution<std::size_t> anyKey(0, pool.size() - 1);
  std::uniform_int_distribution<int> letter('a', 'z');
  std::uniform_int_distribution<int> kind(0, 3);
  std::vector<std::string> tokens{"Space"};
  for (int i = 0; i < kSoakKeys; ++i) {
    tokens.push_back(kind(random) == 0 ? std::string(1, static_cast<char>(letter(random))) : pool[anyKey(random)]);
  }
  tokens.emplace_back("Esc");
  tokens.emplace_back("Y");
  return tokens;
}

TEST(SoakTest, HundredThousandKeysEndNormallyAndReloadTheSameBoard) {
  const std::vector<std::string> tokens = SoakTokens();

  testing::GameHarness h;
  for (const std::string& t : tokens) {
    const auto token = replay::ParseToken(t);
    ASSERT_TRUE(token.has_value()) << t;
    h.Keys({token->event});
  }
  bool boardUp = false;
  std::string broken;
  int checks = 0;
  h.host.beforeEachKey = [&] {
    // From the first key of play on; the title page holds no board yet.
    boardUp = boardUp || h.display.Pixel(100, 10) == kWhite;
    if (!boardUp || !broken.empty() || h.display.Mode() != DisplayMode::kGraphics) return;
    broken = CheckBoardInvariants(h.game);
    ++checks;
  };
  ASSERT_EQ(h.Run(), 0);
  EXPECT_EQ(broken, "");
  EXPECT_GT(checks, kSoakKeys);
  EXPECT_EQ(h.host.Left(), 0U);
  const std::string saved = h.fs.files.at(kSaveFileName);

  testing::GameHarness again;
  again.fs.files[kSaveFileName] = saved;
  int letters = 0;
  for (const char c : h.game.board.letters) letters += c != kEmptyCell ? 1 : 0;
  ASSERT_GT(letters, 0) << "so many keys leave letters on the board";
  again.Text(" c");
  again.Run();
  EXPECT_EQ(again.game.board.letters, h.game.board.letters);
  EXPECT_EQ(again.game.board.cursorCell, h.game.board.cursorCell);

  testing::TempDir dir;
  const auto replayed = testing::RunReplay(dir.Path().string(), tokens);
  EXPECT_EQ(replayed.exitStatus, 0);
  EXPECT_NE(replayed.output.find("\"ended\": true"), std::string::npos) << replayed.output;
  EXPECT_EQ(testing::ReadWholeFile(dir / kSaveFileName), saved);
}

}  // namespace
}  // namespace crossword

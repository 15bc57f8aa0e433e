// Which files the page's Import takes: exactly those the game's loader offers as a saved game,
// checked with one table against both.
#include "platform/web/progress_check.h"

#include <gtest/gtest.h>

#include <string>

#include "support/game_harness.h"

namespace crossword::web {
namespace {

std::string Cells(char fill) { return std::string(125, fill); }

// Whether the game, starting with `bytes` as its progress file, offers them (Continue/Renew).
bool LoaderOffers(const std::string& bytes) {
  testing::GameHarness h;
  h.fs.files[kSaveFileName] = bytes;
  h.Text(" ");
  h.Run();
  return h.game.board.hadLetters == 1;
}

TEST(ProgressCheckTest, ImportTakesExactlyWhatTheLoaderOffers) {
  std::string mixed = Cells('\xFF');
  mixed[0] = 'C';
  mixed[1] = 'a';
  mixed[124] = 'Z';
  const struct {
    const char* what;
    std::string bytes;
    bool taken;
  } cases[] = {
      {"a saved game as the game writes it", mixed + "\r\n 3 \r\n", true},
      {"LF line ends", Cells('A') + "\n125\n", true},
      {"lower-case letters", Cells('q') + "\r\n 3 \r\n", true},
      {"no line end after the number", Cells('A') + "\r\n 9", true},
      {"bytes after the cursor line", Cells('A') + "\r\n 3 \r\nmore\r\n", true},
      {"a short (truncated) letter line", "CAT\r\n 3 \r\n", true},
      {"a long letter line", Cells('A') + "A\r\n 3 \r\n", true},
      {"a digit among the cells", Cells('A').replace(5, 1, "5") + "\r\n 3 \r\n", true},
      {"no cursor line", Cells('A') + "\r\n", true},
      {"cursor 0", Cells('A') + "\r\n 0 \r\n", true},
      {"cursor not a number", Cells('A') + "\r\n x \r\n", true},
      {"text whose first line has letters", "hello\n", true},
      {"empty", "", false},
      {"an empty board", Cells('\xFF') + "\r\n 1 \r\n", false},
      {"a first line without its end", "CAT", true},
      // Cells past the end of a short line count as the loader's empty cells.
      {"a short line of digits", "12345\r\n 3 \r\n", true},
      {"a whole line of digits", Cells('5') + "\r\n 3 \r\n", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LoaderOffers(c.bytes), c.taken) << "loader: " << c.what;
    EXPECT_EQ(IsProgressFile(c.bytes), c.taken) << "import: " << c.what;
  }
}

TEST(ProgressCheckTest, RefusesAFileLargerThanTheGameReads) {
  const std::string game = Cells('A') + "\r\n 3 \r\n";
  EXPECT_TRUE(IsProgressFile(game + std::string(kImportLimit - game.size(), ' ')));
  EXPECT_FALSE(IsProgressFile(game + std::string(kImportLimit - game.size() + 1, ' ')));
}

}  // namespace
}  // namespace crossword::web

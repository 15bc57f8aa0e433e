// Which files the page's Import takes as progress files.
#include "platform/web/progress_check.h"

#include <gtest/gtest.h>

#include <string>

namespace crossword::web {
namespace {

std::string Cells(char fill) { return std::string(125, fill); }

TEST(ProgressCheckTest, TakesWholeProgressFilesOnly) {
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
      {"an empty board", Cells('\xFF') + "\r\n 1 \r\n", true},
      {"LF line ends", Cells('A') + "\n125\n", true},
      {"no line end after the number", Cells('A') + "\r\n 9", true},
      {"empty", "", false},
      {"text", "hello\n", false},
      {"a short letter line", "CAT\r\n 3 \r\n", false},
      {"a long letter line", Cells('A') + "A\r\n 3 \r\n", false},
      {"a digit among the cells", Cells('A').replace(5, 1, "5") + "\r\n 3 \r\n", false},
      {"no cursor line", Cells('A') + "\r\n", false},
      {"cursor 0", Cells('A') + "\r\n 0 \r\n", false},
      {"cursor past the last cell", Cells('A') + "\r\n 126 \r\n", false},
      {"cursor not a number", Cells('A') + "\r\n x \r\n", false},
      {"larger than the game reads", Cells('A') + "\r\n 3 \r\n" + std::string(5000, ' '), false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsProgressFile(c.bytes), c.taken) << c.what;
}

}  // namespace
}  // namespace crossword::web

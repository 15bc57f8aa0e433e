// Every screen as crossword-replay draws it, against its golden picture: the keys to each are
// in tests/golden/screens.txt, which tools/update_goldens.sh reads too.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/golden_picture.h"
#include "support/png_reader.h"
#include "support/replay_runner.h"
#include "support/temp_dir.h"

namespace crossword {
namespace {

using testing::GoldenPath;

// A line of screens.txt: the name, then the tool's keys; "then" starts the tool again.
struct Screen {
  std::string name;
  std::vector<std::vector<std::string>> runs;
};

// A screen by its name in the test list, the same in every build (gtest would print its bytes,
// pointers included).
void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.name; }

std::vector<Screen> ReadScreens() {
  std::vector<Screen> screens;
  std::ifstream in(GoldenPath("screens.txt"));
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    Screen screen;
    if (!(words >> screen.name) || screen.name.front() == '#') continue;
    screen.runs.emplace_back();
    for (std::string token; words >> token;) {
      if (token == "then") {
        screen.runs.emplace_back();
      } else {
        screen.runs.back().push_back(token);
      }
    }
    screens.push_back(screen);
  }
  return screens;
}

class ReplayScreenTest : public ::testing::TestWithParam<Screen> {};

TEST_P(ReplayScreenTest, MatchesItsGolden) {
  const Screen& screen = GetParam();
  testing::TempDir dir;
  for (const std::vector<std::string>& run : screen.runs) {
    for (const char* file : {"final.png", "final.txt", "final.attr"}) std::filesystem::remove(dir.Path() / file);
    const int status = testing::RunReplay(dir.Path().string(), run).exitStatus;
    ASSERT_TRUE(status == 0 || status == 3) << "crossword-replay ended with " << status;
  }
  const testing::PalettePng actual = testing::ReadPalettePng(dir / "final.png");
  ASSERT_TRUE(actual.ok) << actual.error;
  testing::ExpectMatchesGolden(actual.frame, screen.name);
  // The farewell screen's text and colours, as the terminal gets them.
  for (const std::string kind : {"txt", "attr"}) {
    const std::filesystem::path written = dir.Path() / ("final." + kind);
    const std::string golden = screen.name + "." + kind;
    ASSERT_EQ(std::filesystem::exists(written), std::filesystem::exists(GoldenPath(golden))) << golden;
    if (std::filesystem::exists(written)) testing::ExpectFileMatchesGolden(written, golden);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, ReplayScreenTest, ::testing::ValuesIn(ReadScreens()),
                         [](const ::testing::TestParamInfo<Screen>& info) { return info.param.name; });

// A golden that no line of the list makes would never be compared nor made anew.
TEST(ReplayScreenListTest, NamesEveryGoldenPicture) {
  std::set<std::string> listed;
  for (const Screen& screen : ReadScreens()) listed.insert(screen.name);
  ASSERT_FALSE(listed.empty()) << GoldenPath("screens.txt");
  for (const auto& entry : std::filesystem::directory_iterator(GoldenPath(""))) {
    if (entry.path().extension() == ".txt" && entry.path().stem() == "screens") continue;
    EXPECT_TRUE(listed.count(entry.path().stem().string()) == 1) << entry.path() << " is in no line of screens.txt";
  }
}

}  // namespace
}  // namespace crossword

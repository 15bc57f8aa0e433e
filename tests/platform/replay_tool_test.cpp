// crossword-replay as its users see it: exit statuses, the JSON line and the files it writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "display/colours.h"
#include "support/png_reader.h"
#include "support/replay_runner.h"
#include "support/temp_dir.h"

namespace crossword {
namespace {

using testing::ReadPalettePng;
using testing::ReadWholeFile;
using testing::RunReplay;
using testing::TempDir;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(ReplayToolTest, UnknownTokenStopsBeforeTheGameStarts) {
  TempDir dir;
  const auto result = RunReplay(dir.Path().string(), {"a", "Bogus"});
  EXPECT_EQ(result.exitStatus, 2);
  EXPECT_EQ(result.output, "");
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "final.png"));
}

TEST(ReplayToolTest, RunningOutOfTokensEndsWithStatus3) {
  TempDir dir;
  const auto result = RunReplay(dir.Path().string(), {"a", "b"});
  EXPECT_EQ(result.exitStatus, 3);
  EXPECT_NE(result.output.find("\"ended\": false"), std::string::npos) << result.output;
  EXPECT_NE(result.output.find("\"exitStatus\": 3"), std::string::npos) << result.output;
  EXPECT_NE(result.output.find("\"keysLeft\": 0"), std::string::npos) << result.output;
  const auto png = ReadPalettePng((dir.Path() / "final.png").string());
  ASSERT_TRUE(png.ok) << png.error;
  EXPECT_EQ(png.frame.height, 480);
}

TEST(ReplayToolTest, PicturesUseTheSixteenColourPalette) {
  TempDir dir;
  const auto result = RunReplay(dir.Path().string(), {"--out", "pictures/deep", "shot:first"});
  EXPECT_EQ(result.exitStatus, 3);
  const auto png = ReadPalettePng((dir.Path() / "pictures/deep/first.png").string());
  ASSERT_TRUE(png.ok) << png.error;
  EXPECT_EQ(png.bitDepth, 8);
  EXPECT_EQ(png.frame.width, 640);
  EXPECT_EQ(png.frame.height, 480);
  ASSERT_EQ(png.paletteSize, 16);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(png.palette[i].r, kPalette[i].r) << i;
    EXPECT_EQ(png.palette[i].g, kPalette[i].g) << i;
    EXPECT_EQ(png.palette[i].b, kPalette[i].b) << i;
  }
}

TEST(ReplayToolTest, AFinishedRunReportsItsEndAndTheFarewellScreen) {
  TempDir dir;
  const auto result = RunReplay(dir.Path().string(), {"--numlock", "Esc", "Esc", "n", "x"});
  ASSERT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.output,
            "{\"ended\": true, \"exitStatus\": 0, \"keyboardFlags\": 32, \"lastError\": 53, "
            "\"textCursor\": [24, 1], \"keysLeft\": 1}\n");

  const auto png = ReadPalettePng((dir.Path() / "final.png").string());
  ASSERT_TRUE(png.ok) << png.error;
  EXPECT_EQ(png.frame.width, 640);
  EXPECT_EQ(png.frame.height, 400) << "the text screen is 80x25 cells of 8x16";

  const auto text = Lines(ReadWholeFile((dir.Path() / "final.txt").string()));
  ASSERT_EQ(text.size(), 25U);
  std::string shade;
  for (int i = 0; i < 80; ++i) shade += "\u2593";
  EXPECT_EQ(text[0], shade);
  EXPECT_EQ(text[23], shade);
  EXPECT_EQ(text[24], std::string(80, ' '));
  EXPECT_NE(text[3].find("The DAVENFOLD Crossword"), std::string::npos) << text[3];

  const auto attributes = Lines(ReadWholeFile((dir.Path() / "final.attr").string()));
  ASSERT_EQ(attributes.size(), 25U);
  std::string greenOnRed = "42";
  for (int i = 1; i < 80; ++i) greenOnRed += " 42";
  EXPECT_EQ(attributes[0], greenOnRed);
  std::string blank = "07";
  for (int i = 1; i < 80; ++i) blank += " 07";
  EXPECT_EQ(attributes[24], blank);
  EXPECT_EQ(attributes[3].substr(24 * 3, 2), "1c") << "title lines in light red on blue";
}

TEST(ReplayToolTest, SavesInTheCurrentFolderAndOffersItNextTime) {
  TempDir dir;
  ASSERT_EQ(RunReplay(dir.Path().string(), {"Space", "h", "Right", "i", "Esc", "Y"}).exitStatus, 0);
  const std::string saved = ReadWholeFile((dir.Path() / "ruzud7.sav").string());
  EXPECT_EQ(saved, "HI" + std::string(123, '\xFF') + "\r\n 2 \r\n");
  const auto again = RunReplay(dir.Path().string(), {"--out", "pictures", "Space", "shot:prompt"});
  EXPECT_EQ(again.exitStatus, 3);
  EXPECT_NE(again.output.find("\"lastError\": 0"), std::string::npos) << again.output;
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "pictures/prompt.png"));
}

}  // namespace
}  // namespace crossword

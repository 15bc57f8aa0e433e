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

TEST(ReplayToolTest, AFinishedRunReportsItsEndAndTheTextScreen) {
  TempDir dir;
  const auto result = RunReplay(dir.Path().string(), {"--numlock", "Esc", "x", "y"});
  ASSERT_EQ(result.exitStatus, 0);
  const auto lines = Lines(result.output);
  ASSERT_EQ(lines.size(), 1U) << result.output;
  EXPECT_NE(lines[0].find("\"ended\": true"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("\"keyboardFlags\": "), std::string::npos);
  EXPECT_NE(lines[0].find("\"textCursor\": ["), std::string::npos);
  EXPECT_NE(lines[0].find("\"keysLeft\": "), std::string::npos);

  const auto png = ReadPalettePng((dir.Path() / "final.png").string());
  ASSERT_TRUE(png.ok) << png.error;
  EXPECT_EQ(png.frame.height, 400) << "the text screen is 80x25 cells of 8x16";

  const auto text = Lines(ReadWholeFile((dir.Path() / "final.txt").string()));
  ASSERT_EQ(text.size(), 25U);
  const auto attributes = Lines(ReadWholeFile((dir.Path() / "final.attr").string()));
  ASSERT_EQ(attributes.size(), 25U);
  for (const std::string& line : attributes) {
    EXPECT_EQ(line.size(), 80U * 3 - 1) << line;
  }
}

}  // namespace
}  // namespace crossword

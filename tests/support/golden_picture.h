// Pictures and texts against goldens that were checked by eye (tests/golden, made by
// tools/update_goldens.sh). Whole pictures are compared, colour number by colour number; on a
// mismatch the actual picture and a diff (changed pixels in light red on black) go into the
// test output folder and the failure names them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "machine/colours.h"
#include "machine/frame.h"
#include "platform/headless/png_writer.h"
#include "support/png_reader.h"
#include "support/temp_dir.h"

namespace crossword::testing {

inline std::filesystem::path GoldenPath(const std::string& file) {
  return std::filesystem::path(CROSSWORD_GOLDEN_DIR) / file;
}

inline std::filesystem::path FailedGoldenPath(const std::string& file) {
  const std::filesystem::path out = std::filesystem::path(CROSSWORD_TEST_OUTPUT_DIR) / "golden";
  std::filesystem::create_directories(out);
  return out / file;
}

inline void ExpectMatchesGolden(const Frame& actual, const std::string& name) {
  const std::filesystem::path golden = GoldenPath(name + ".png");
  const PalettePng expected = ReadPalettePng(golden.string());
  ASSERT_TRUE(expected.ok) << expected.error;
  ASSERT_EQ(expected.frame.width, actual.width) << golden;
  ASSERT_EQ(expected.frame.height, actual.height) << golden;
  Frame diff = actual;
  int differing = 0;
  for (std::size_t i = 0; i < actual.pixels.size(); ++i) {
    const bool same = actual.pixels[i] == expected.frame.pixels[i];
    differing += same ? 0 : 1;
    diff.pixels[i] = same ? kBlack : kLightRed;
  }
  if (differing == 0) return;
  const std::filesystem::path actualPath = FailedGoldenPath(name + ".actual.png");
  const std::filesystem::path diffPath = FailedGoldenPath(name + ".diff.png");
  std::string error;
  WritePalettePng(actualPath.string(), actual, error);
  WritePalettePng(diffPath.string(), diff, error);
  ADD_FAILURE() << differing << " pixels differ from " << golden << "; see " << actualPath << " and " << diffPath;
}

// A file the run wrote (`actualPath`) against the golden `file`, byte for byte.
inline void ExpectFileMatchesGolden(const std::filesystem::path& actualPath, const std::string& file) {
  const std::string expected = ReadWholeFile(GoldenPath(file).string());
  const std::string actual = ReadWholeFile(actualPath.string());
  if (actual == expected) return;
  const std::filesystem::path kept = FailedGoldenPath(file + ".actual");
  std::filesystem::copy_file(actualPath, kept, std::filesystem::copy_options::overwrite_existing);
  std::size_t at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
  ADD_FAILURE() << GoldenPath(file) << " differs from the run's from byte " << at << "; see " << kept;
}

}  // namespace crossword::testing

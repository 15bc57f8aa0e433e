#include "platform/web/page_files.h"

#include <gtest/gtest.h>

#include <string>

#include "formats/ipuz.h"
#include "formats/issue_sheet.h"

namespace crossword::web {
namespace {

// A progress file as a save writes it: `letters` in the first cells, the cursor on `cursor`.
std::string Save(const std::string& letters, int cursor) {
  return letters + std::string(125 - letters.size(), '\xFF') + "\r\n " + std::to_string(cursor) + " \r\n";
}

TEST(PageFiles, ExportsTheStoredLettersAndImportsThemBackToTheSameBytes) {
  const std::string stored = Save("WAITXPINE", 42);
  for (const formats::FileFormat format : {formats::FileFormat::kIpuz, formats::FileFormat::kPuz}) {
    const std::string file = ExportFile(format, stored);
    const ImportAnswer answer = ImportFile(file, stored);
    ASSERT_TRUE(answer.taken) << answer.message;
    EXPECT_EQ(answer.save, stored);
    // Over another stored game the file's letters come in with that game's cursor; over none, on
    // the first cell.
    EXPECT_EQ(ImportFile(file, Save("Q", 3)).save, Save("WAITXPINE", 3));
    EXPECT_EQ(ImportFile(file, "").save, Save("WAITXPINE", 1));
  }
  // No stored game: the issue without letters.
  std::array<char, kCellCount> none{};
  none.fill(kEmptyCell);
  EXPECT_EQ(formats::ReadIpuz(ExportFile(formats::FileFormat::kIpuz, "")).letters, none);
}

TEST(PageFiles, RefusesAFileOfAnotherPuzzleWithItsReason) {
  std::string file = ExportFile(formats::FileFormat::kPuz, Save("WAIT", 1));
  file[0x34 + 2] = 'M';  // the first white cell's solution letter
  const ImportAnswer answer = ImportFile(file, Save("WAIT", 1));
  EXPECT_FALSE(answer.taken);
  EXPECT_NE(answer.message.find("another puzzle"), std::string::npos) << answer.message;
  EXPECT_TRUE(answer.save.empty());
  EXPECT_FALSE(ImportFile("WAIT\r\n 1 \r\n", "").taken);
}

TEST(PageFiles, PrintsTheTitleEveryClueAndTheLettersWhenAsked) {
  const std::string plain = PrintSheet(Save("WAIT", 1), false);
  const std::string lettered = PrintSheet(Save("WAIT", 1), true);
  EXPECT_TRUE(plain.starts_with("<svg xmlns=\"http://www.w3.org/2000/svg\""));
  EXPECT_NE(plain.find(">The DAVENFOLD Crossword</text>"), std::string::npos);
  for (const auto* side : {&formats::Sheet().across, &formats::Sheet().down}) {
    for (const formats::NumberedClue& clue : *side) {
      EXPECT_NE(plain.find(">" + std::string(clue.text) + "</text>"), std::string::npos) << clue.text;
    }
  }
  EXPECT_EQ(plain.find(">W</text>"), std::string::npos);
  EXPECT_NE(lettered.find(">W</text>"), std::string::npos);
  EXPECT_NE(lettered.find(">T</text>"), std::string::npos);
}

}  // namespace
}  // namespace crossword::web

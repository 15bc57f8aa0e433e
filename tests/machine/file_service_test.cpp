#include "machine/file_service.h"

#include <gtest/gtest.h>

#include <string>

#include "support/fake_file_system.h"

namespace crossword {
namespace {

using testing::FakeFileSystem;
using Step = FakeFileSystem::Step;

class FileServiceTest : public ::testing::Test {
 protected:
  FakeFileSystem fs;
  FileService service{fs};
};

TEST_F(FileServiceTest, MissingFileFailsWith53) {
  InputFile file;
  EXPECT_EQ(service.OpenForReading("ruzud7.sav", file), file_error::kFileNotFound);
  EXPECT_EQ(service.OpenForReading("", file), file_error::kBadFileName);
}

TEST_F(FileServiceTest, ReadFailuresAreReportedAndTheFileIsClosed) {
  fs.files["a"] = "x";
  fs.failAt = Step::kRead;
  fs.failure = file_error::kDeviceIo;
  InputFile file;
  EXPECT_EQ(service.OpenForReading("a", file), file_error::kDeviceIo);
  EXPECT_EQ(fs.OpenHandles(), 0U);
}

TEST_F(FileServiceTest, ReadsLinesEndedByCrLfOrLf) {
  fs.files["a"] = "first\r\nsecond\nthird";
  InputFile file;
  ASSERT_EQ(service.OpenForReading("a", file), 0);
  std::string line;
  for (const char* want : {"first", "second", "third"}) {
    ASSERT_EQ(file.ReadLine(line), 0);
    EXPECT_EQ(line, want);
  }
  EXPECT_EQ(file.ReadLine(line), file_error::kInputPastEnd);
  EXPECT_EQ(line, "third");
}

TEST_F(FileServiceTest, ReadsOnlyTheFirstFewKilobytes) {
  fs.files["big"] = std::string(10 * 1024 * 1024, 'A');
  InputFile file;
  ASSERT_EQ(service.OpenForReading("big", file), 0);
  std::string line;
  ASSERT_EQ(file.ReadLine(line), 0);
  EXPECT_EQ(line.size(), InputFile::kReadLimit);
  EXPECT_EQ(fs.OpenHandles(), 0U);
}

struct IntegerCase {
  const char* name;
  std::string text;  // what follows the progress line
  int error;
  int value;  // the value read, or the untouched start value -1
};
// GoogleTest shows the case by this, not as the bytes of the struct.
void PrintTo(const IntegerCase& c, std::ostream* os) { *os << c.name; }

class ReadIntegerTest : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(ReadIntegerTest, FollowsTheReadingRules) {
  FakeFileSystem fs;
  FileService service(fs);
  fs.files["f"] = "LINE\r" + GetParam().text;
  InputFile file;
  ASSERT_EQ(service.OpenForReading("f", file), 0);
  std::string line;
  ASSERT_EQ(file.ReadLine(line), 0);
  int value = -1;
  EXPECT_EQ(file.ReadInteger(value), GetParam().error);
  EXPECT_EQ(value, GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    CursorLine, ReadIntegerTest,
    ::testing::Values(IntegerCase{"AsWritten", "\n 7 \r\n", 0, 7}, IntegerCase{"ThreeDigits", "\n 125 \r\n", 0, 125},
                      IntegerCase{"LfOnly", "\n 12 \n", 0, 12}, IntegerCase{"NoLineEnd", "\n42", 0, 42},
                      IntegerCase{"Negative", "\n -5 \r\n", 0, -5}, IntegerCase{"EndsAtComma", "\n 9,3", 0, 9},
                      IntegerCase{"PlusSign", "\n+8", 0, 8},
                      IntegerCase{"Missing", "\n", file_error::kInputPastEnd, -1},
                      IntegerCase{"NothingAtAll", "", file_error::kInputPastEnd, -1},
                      IntegerCase{"NotANumber", "\n abc \r\n", file_error::kTypeMismatch, -1},
                      IntegerCase{"TrailingLetters", "\n 12x \r\n", file_error::kTypeMismatch, -1},
                      IntegerCase{"Overflow", "\n 99999 \r\n", file_error::kOverflow, -1},
                      IntegerCase{"VeryLong", "\n " + std::string(50, '9'), file_error::kOverflow, -1},
                      IntegerCase{"Largest", "\n 32767", 0, 32767}),
    [](const ::testing::TestParamInfo<IntegerCase>& info) { return std::string(info.param.name); });

TEST_F(FileServiceTest, WritesTextIntegersAndLineEnds) {
  OutputFile out;
  ASSERT_EQ(service.OpenForWriting("save", out), 0);
  EXPECT_EQ(out.WriteText("AB"), 0);
  EXPECT_EQ(out.WriteLineEnd(), 0);
  EXPECT_EQ(out.WriteInteger(7), 0);
  EXPECT_EQ(out.WriteInteger(125), 0);
  EXPECT_EQ(out.WriteInteger(-5), 0);
  EXPECT_EQ(out.WriteLineEnd(), 0);
  EXPECT_EQ(fs.files.count("save"), 0U) << "the target appears only when the file is complete";
  EXPECT_EQ(out.Close(), 0);
  EXPECT_EQ(fs.files.at("save"), "AB\r\n 7  125 -5 \r\n");
  EXPECT_EQ(fs.files.size(), 1U) << "no temporary file is left";
  EXPECT_EQ(fs.OpenHandles(), 0U);
}

TEST_F(FileServiceTest, ANewFileReplacesTheOldOne) {
  fs.files["save"] = "old";
  OutputFile out;
  ASSERT_EQ(service.OpenForWriting("save", out), 0);
  ASSERT_EQ(out.WriteText("new"), 0);
  ASSERT_EQ(out.Close(), 0);
  EXPECT_EQ(fs.files.at("save"), "new");
}

class FailedSaveTest : public ::testing::TestWithParam<Step> {};

TEST_P(FailedSaveTest, LeavesTheOldFileAsItWasAndNoTemporaryFile) {
  FakeFileSystem fs;
  FileService service(fs);
  fs.files["save"] = "old contents\r\n 3 \r\n";
  fs.failAt = GetParam();
  fs.writesBeforeFailure = 1;

  OutputFile out;
  int firstFailure = service.OpenForWriting("save", out);
  for (int step = 0; step < 3; ++step) {
    const int error = out.WriteText("new line");
    if (firstFailure == 0) firstFailure = error;
  }
  const int closed = out.Close();
  if (firstFailure == 0) firstFailure = closed;

  EXPECT_EQ(firstFailure, file_error::kDiskFull);
  EXPECT_NE(closed, 0) << "a failed save must not report success";
  EXPECT_EQ(fs.files.size(), 1U);
  EXPECT_EQ(fs.files.at("save"), "old contents\r\n 3 \r\n");
  EXPECT_EQ(fs.OpenHandles(), 0U);
}

INSTANTIATE_TEST_SUITE_P(EachStep, FailedSaveTest,
                         ::testing::Values(Step::kCreateTemporary, Step::kWrite, Step::kFlush, Step::kClose,
                                           Step::kRename),
                         [](const ::testing::TestParamInfo<Step>& info) { return testing::StepName(info.param); });

TEST_F(FileServiceTest, AnAbandonedFileLeavesNoTrace) {
  fs.files["save"] = "old";
  {
    OutputFile out;
    ASSERT_EQ(service.OpenForWriting("save", out), 0);
    ASSERT_EQ(out.WriteText("half"), 0);
  }
  EXPECT_EQ(fs.files.size(), 1U);
  EXPECT_EQ(fs.files.at("save"), "old");
}

}  // namespace
}  // namespace crossword

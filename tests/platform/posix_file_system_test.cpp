#include "platform/posix/posix_file_system.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "display/file_service.h"
#include "support/temp_dir.h"

namespace crossword {
namespace {

using testing::ReadWholeFile;
using testing::TempDir;
using testing::WriteWholeFile;

int Save(FileService& service, const std::string& path, const std::string& contents) {
  OutputFile out;
  if (const int error = service.OpenForWriting(path, out)) return error;
  if (const int error = out.WriteText(contents)) return error;
  return out.Close();
}

std::size_t EntriesIn(const std::filesystem::path& folder) {
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

class PosixFileSystemTest : public ::testing::Test {
 protected:
  TempDir dir;
  PosixFileSystem fs;
  FileService service{fs};
};

TEST_F(PosixFileSystemTest, OpenFailuresHaveTheirNumbers) {
  InputFile file;
  EXPECT_EQ(service.OpenForReading(dir / "missing.sav", file), file_error::kFileNotFound);
  EXPECT_EQ(service.OpenForReading(dir.Path().string(), file), file_error::kPathFileAccess);
  EXPECT_EQ(service.OpenForReading(dir / std::string(5000, 'n'), file), file_error::kBadFileName);
  WriteWholeFile(dir / "plain", "x");
  EXPECT_EQ(service.OpenForReading(dir / "plain/inside", file), file_error::kPathNotFound);
}

TEST_F(PosixFileSystemTest, UnreadableFileIsPermissionDenied) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  WriteWholeFile(dir / "locked", "x");
  std::filesystem::permissions(dir / "locked", std::filesystem::perms::none);
  InputFile file;
  EXPECT_EQ(service.OpenForReading(dir / "locked", file), file_error::kPermissionDenied);
}

TEST_F(PosixFileSystemTest, SaveReplacesTheFileAndLeavesNothingElse) {
  WriteWholeFile(dir / "ruzud7.sav", "old");
  ASSERT_EQ(Save(service, dir / "ruzud7.sav", "new\r\n"), 0);
  EXPECT_EQ(ReadWholeFile(dir / "ruzud7.sav"), "new\r\n");
  EXPECT_EQ(EntriesIn(dir.Path()), 1U);
  InputFile file;
  ASSERT_EQ(service.OpenForReading(dir / "ruzud7.sav", file), 0);
  std::string line;
  EXPECT_EQ(file.ReadLine(line), 0);
  EXPECT_EQ(line, "new");
}

TEST_F(PosixFileSystemTest, SaveReplacesASymbolicLinkNotItsTarget) {
  WriteWholeFile(dir / "elsewhere", "precious");
  std::filesystem::create_symlink(dir / "elsewhere", dir / "ruzud7.sav");
  ASSERT_EQ(Save(service, dir / "ruzud7.sav", "saved"), 0);
  EXPECT_EQ(ReadWholeFile(dir / "elsewhere"), "precious");
  EXPECT_FALSE(std::filesystem::is_symlink(dir / "ruzud7.sav"));
  EXPECT_EQ(ReadWholeFile(dir / "ruzud7.sav"), "saved");
}

TEST_F(PosixFileSystemTest, SaveIntoAReadOnlyFolderFailsAndKeepsTheOldFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  WriteWholeFile(dir / "ruzud7.sav", "old");
  std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  EXPECT_EQ(Save(service, dir / "ruzud7.sav", "new"), file_error::kPermissionDenied);
  std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_all);
  EXPECT_EQ(ReadWholeFile(dir / "ruzud7.sav"), "old");
  EXPECT_EQ(EntriesIn(dir.Path()), 1U);
}

TEST_F(PosixFileSystemTest, RenameOntoAFolderFailsAndRemovesTheTemporaryFile) {
  std::filesystem::create_directories(dir.Path() / "ruzud7.sav" / "inside");
  EXPECT_NE(Save(service, dir / "ruzud7.sav", "new"), 0);
  EXPECT_EQ(EntriesIn(dir.Path()), 1U);
  EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "ruzud7.sav"));
}

TEST(PosixFailureNumberTest, MapsTheHostsErrors) {
  struct Case {
    int errnoValue;
    int failure;
  };
  for (const Case c : {Case{ENOENT, 53}, Case{ENAMETOOLONG, 64}, Case{EBADF, 52}, Case{EACCES, 70}, Case{EROFS, 70},
                       Case{ENOSPC, 61}, Case{EIO, 57}, Case{EISDIR, 75}, Case{ENOTDIR, 76}}) {
    EXPECT_EQ(PosixFileSystem::FailureNumber(c.errnoValue), c.failure) << c.errnoValue;
  }
}

}  // namespace
}  // namespace crossword

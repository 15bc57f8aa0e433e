#include "platform/posix/data_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace crossword {
namespace {

namespace fs = std::filesystem;
using testing::ReadWholeFile;
using testing::TempDir;
using testing::WriteWholeFile;

TEST(StandardDataFolderTest, FollowsTheBaseDirectoryRules) {
  struct Case {
    const char* xdgDataHome;
    const char* home;
    std::string folder;
  };
  const Case cases[] = {
      {"/xdg", "/home/p", "/xdg/crossword"},
      {nullptr, "/home/p", "/home/p/.local/share/crossword"},
      {"", "/home/p", "/home/p/.local/share/crossword"},
      // A relative XDG_DATA_HOME is not to be used.
      {"relative/data", "/home/p", "/home/p/.local/share/crossword"},
      {nullptr, nullptr, ""},
      {nullptr, "not/absolute", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StandardDataFolder(c.xdgDataHome, c.home), c.folder)
        << (c.xdgDataHome ? c.xdgDataHome : "(unset)") << " " << (c.home ? c.home : "(unset)");
  }
}

TEST(StandardCacheFolderTest, FollowsTheBaseDirectoryRules) {
  struct Case {
    const char* xdgCacheHome;
    const char* home;
    std::string folder;
  };
  const Case cases[] = {
      {"/xdg", "/home/p", "/xdg/crossword"},
      {nullptr, "/home/p", "/home/p/.cache/crossword"},
      {"", "/home/p", "/home/p/.cache/crossword"},
      {"relative/cache", "/home/p", "/home/p/.cache/crossword"},
      {nullptr, nullptr, ""},
      {nullptr, "not/absolute", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StandardCacheFolder(c.xdgCacheHome, c.home), c.folder)
        << (c.xdgCacheHome ? c.xdgCacheHome : "(unset)") << " " << (c.home ? c.home : "(unset)");
  }
}

TEST(MakeDataFolderTest, MakesEachMissingFolderPrivate) {
  TempDir dir;
  const std::string folder = dir / "share/crossword";
  std::string error;
  ASSERT_TRUE(MakeDataFolder(folder, error)) << error;
  for (const std::string& made : {dir / "share", folder}) {
    struct stat st {};
    ASSERT_EQ(::stat(made.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700U) << made;
  }
  // A folder that is there already is left as it is.
  fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  EXPECT_TRUE(MakeDataFolder(folder, error));
  EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);

  WriteWholeFile(dir / "plain", "x");
  EXPECT_FALSE(MakeDataFolder(dir / "plain", error));
  EXPECT_NE(error.find("plain"), std::string::npos);
}

// The old home-folder file and the data folder's, before and after the move.
class MoveOldProgressTest : public ::testing::Test {
 protected:
  TempDir home;
  TempDir data;
  std::string oldFile = home / "ruzud7.sav";
  std::string newFile = data / "ruzud7.sav";
  std::string error;
};

TEST_F(MoveOldProgressTest, MovesTheOnlyFileOnceWithItsBits) {
  WriteWholeFile(oldFile, "HOME");
  fs::permissions(oldFile, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(MoveOldProgress(oldFile, newFile, error), OldProgress::kMoved) << error;
  EXPECT_FALSE(fs::exists(oldFile));
  EXPECT_EQ(ReadWholeFile(newFile), "HOME");
  EXPECT_EQ(fs::status(newFile).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  // Once moved there is nothing left to move.
  EXPECT_EQ(MoveOldProgress(oldFile, newFile, error), OldProgress::kNone);
  EXPECT_EQ(ReadWholeFile(newFile), "HOME");
}

TEST_F(MoveOldProgressTest, WithAFileInBothPlacesKeepsTheOldOneOnlyWhenItDiffers) {
  struct Case {
    std::string home, data;
    OldProgress result;
    bool oldKept;
  };
  // The same bytes in both places are what a move killed before its last step leaves.
  for (const Case& c :
       {Case{"HOME", "DATA", OldProgress::kBothKept, true}, Case{"SAME", "SAME", OldProgress::kSameRemoved, false},
        Case{"SAME", "SAME\r\n", OldProgress::kBothKept, true}}) {
    WriteWholeFile(oldFile, c.home);
    WriteWholeFile(newFile, c.data);
    EXPECT_EQ(MoveOldProgress(oldFile, newFile, error), c.result) << c.home << " " << c.data;
    EXPECT_EQ(fs::exists(oldFile), c.oldKept) << c.home << " " << c.data;
    if (c.oldKept) {
      EXPECT_EQ(ReadWholeFile(oldFile), c.home);
    }
    EXPECT_EQ(ReadWholeFile(newFile), c.data);
  }
}

TEST_F(MoveOldProgressTest, RemovesWhatKilledMovesLeftInTheDataFolder) {
  const std::string dead[] = {data / ".moving-4242.tmp", data / ".ruzud7.sav.4242.1a2b.0.tmp"};
  const std::string running = data / ".ruzud7.sav.77.ff.1.tmp";
  const std::string others[] = {data / ".moving-notes.txt", data / ".other.sav.1.2.3.tmp", data / "ruzud7.sav"};
  for (const std::string& file : dead) WriteWholeFile(file, "half a copy");
  for (const std::string& file : others) WriteWholeFile(file, "kept");
  WriteWholeFile(running, "being written");
  // A move or a save that is still at work holds its lock.
  const int writer = ::open(running.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(::flock(writer, LOCK_EX | LOCK_NB), 0);
  // Nothing to move: the leftovers go all the same.
  EXPECT_EQ(MoveOldProgress(oldFile, newFile, error), OldProgress::kNone);
  ::close(writer);
  for (const std::string& file : dead) EXPECT_FALSE(fs::exists(file)) << file;
  for (const std::string& file : others) EXPECT_TRUE(fs::exists(file)) << file;
  EXPECT_TRUE(fs::exists(running));
}

TEST_F(MoveOldProgressTest, MovesNoLinkAndNoFolder) {
  WriteWholeFile(home / "elsewhere", "ELSEWHERE");
  fs::create_symlink(home / "elsewhere", oldFile);
  EXPECT_EQ(MoveOldProgress(oldFile, newFile, error), OldProgress::kNone);
  fs::remove(oldFile);
  fs::create_directory(oldFile);
  EXPECT_EQ(MoveOldProgress(oldFile, newFile, error), OldProgress::kNone);
  EXPECT_FALSE(fs::exists(newFile));
}

TEST_F(MoveOldProgressTest, AFailedMoveKeepsTheOldFileInUse) {
  WriteWholeFile(oldFile, "HOME");
  EXPECT_EQ(MoveOldProgress(oldFile, data / "missing/ruzud7.sav", error), OldProgress::kNotMoved);
  EXPECT_NE(error, "");
  EXPECT_EQ(ReadWholeFile(oldFile), "HOME");
}

// Across file systems the move is a copy made durable, then the old file's removal.
TEST(MoveOldProgressAcrossTest, CopiesThenRemoves) {
  TempDir home;
  const fs::path shm = "/dev/shm";
  struct stat a {
  }, b{};
  if (::stat(shm.c_str(), &b) != 0 || ::stat(home.Path().c_str(), &a) != 0 || a.st_dev == b.st_dev) {
    GTEST_SKIP() << "no second file system at /dev/shm";
  }
  const fs::path data = shm / ("crossword-test-" + std::to_string(::getpid()));
  fs::create_directory(data);
  WriteWholeFile(home / "ruzud7.sav", "HOME");
  fs::permissions(home / "ruzud7.sav", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  std::string error;
  const OldProgress moved = MoveOldProgress(home / "ruzud7.sav", (data / "ruzud7.sav").string(), error);
  const std::string copied = ReadWholeFile((data / "ruzud7.sav").string());
  const fs::perms bits = fs::status(data / "ruzud7.sav").permissions();
  const auto entries = std::distance(fs::directory_iterator(data), {});
  fs::remove_all(data);
  EXPECT_EQ(moved, OldProgress::kMoved) << error;
  EXPECT_EQ(copied, "HOME");
  EXPECT_EQ(bits, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(entries, 1) << "no temporary copy is left";
  EXPECT_FALSE(fs::exists(home / "ruzud7.sav"));
}

}  // namespace
}  // namespace crossword

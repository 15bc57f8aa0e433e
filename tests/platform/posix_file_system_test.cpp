#include "platform/posix/posix_file_system.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "lifecycle/progress_questions.h"
#include "machine/file_service.h"
#include "support/temp_dir.h"

namespace crossword {
namespace {

using testing::ReadWholeFile;
using testing::TempDir;
using testing::WriteWholeFile;
namespace fs = std::filesystem;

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

// Whatever stands where the progress file should be is no saved game, and is told as what it is.
TEST_F(PosixFileSystemTest, SomethingInThePlaceOfTheFileIsNamed) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
    FileKind kind;
  };
  const Case cases[] = {
      {"folder", [](const std::string& p) { fs::create_directory(p); }, FileKind::kFolder},
      {"fifo", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, FileKind::kNamedPipe},
      {"device", [](const std::string& p) { fs::create_symlink("/dev/null", p); }, FileKind::kDevice},
      {"dangling link", [&](const std::string& p) { fs::create_symlink(dir / "nothing", p); },
       FileKind::kLinkToNothing},
      {"looping link", [](const std::string& p) { fs::create_symlink(p, p); }, FileKind::kLinkLoop},
  };
  for (const Case& c : cases) {
    const std::string path = dir / c.name;
    c.make(path);
    InputFile file;
    const int failure = service.OpenForReading(path, file);
    EXPECT_EQ(failure, file_error::kPathFileAccess) << c.name;
    EXPECT_TRUE(MeansUnreadable(failure)) << c.name;
    EXPECT_EQ(fs.KindAt(path), c.kind) << c.name;
  }
  // A plain file and no file at all are nothing in the way.
  WriteWholeFile(dir / "plain", "x");
  EXPECT_EQ(fs.KindAt(dir / "plain"), FileKind::kUnknown);
  EXPECT_EQ(fs.KindAt(dir / "missing"), FileKind::kUnknown);
  // A save onto a folder fails the same way.
  EXPECT_EQ(Save(service, dir / "folder", "new"), file_error::kPathFileAccess);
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

// A link is saved through to the file it leads to, replaced in that file's own folder; the
// link stays a link, and nothing is left beside either.
TEST_F(PosixFileSystemTest, SaveGoesThroughASymbolicLinkToItsTarget) {
  struct Case {
    const char* name;
    std::string linkText;  // what the link holds, relative to the save's folder or absolute
    std::string target;    // the file that must receive the save, under the test's folder
    bool targetThere;
  };
  const Case cases[] = {
      {"absolute", (dir.Path() / "synced/ruzud7.sav").string(), "synced/ruzud7.sav", true},
      {"relative", "../synced/ruzud7.sav", "synced/ruzud7.sav", true},
      {"to a link", "../synced/link.sav", "synced/ruzud7.sav", true},
      {"to a file not there yet", "../synced/ruzud7.sav", "synced/ruzud7.sav", false},
  };
  for (const Case& c : cases) {
    fs::remove_all(dir.Path() / "game");
    fs::remove_all(dir.Path() / "synced");
    fs::create_directories(dir.Path() / "game");
    fs::create_directories(dir.Path() / "synced");
    if (c.targetThere) WriteWholeFile(dir / c.target, "old");
    fs::create_symlink("ruzud7.sav", dir.Path() / "synced/link.sav");
    const std::string save = dir / "game/ruzud7.sav";
    fs::create_symlink(c.linkText, save);
    this->fs.SaveThroughLinks(save);
    ASSERT_EQ(Save(service, save, "saved"), 0) << c.name;
    EXPECT_EQ(ReadWholeFile(dir / c.target), "saved") << c.name;
    EXPECT_TRUE(fs::is_symlink(save)) << c.name;
    EXPECT_EQ(fs::read_symlink(save).string(), c.linkText) << c.name;
    EXPECT_TRUE(fs::is_symlink(dir.Path() / "synced/link.sav")) << c.name;
    EXPECT_EQ(EntriesIn(dir.Path() / "game"), 1U) << c.name;
    EXPECT_EQ(EntriesIn(dir.Path() / "synced"), 2U) << c.name;
  }
}

// A link whose target's folder is not there fails like any save, and the link is untouched.
TEST_F(PosixFileSystemTest, ALinkIntoNoFolderFailsAndStays) {
  const std::string save = dir / "ruzud7.sav";
  fs::create_symlink(dir / "gone/ruzud7.sav", save);
  this->fs.SaveThroughLinks(save);
  EXPECT_EQ(Save(service, save, "saved"), file_error::kFileNotFound);
  EXPECT_TRUE(fs::is_symlink(save));
  EXPECT_EQ(EntriesIn(dir.Path()), 1U);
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

TEST_F(PosixFileSystemTest, SaveKeepsThePermissionBitsOfTheOldFile) {
  for (const fs::perms bits : {fs::perms::owner_read | fs::perms::owner_write,
                               fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
                               fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_all |
                                   fs::perms::others_read | fs::perms::others_write}) {
    WriteWholeFile(dir / "ruzud7.sav", "old");
    fs::permissions(dir / "ruzud7.sav", bits);
    ASSERT_EQ(Save(service, dir / "ruzud7.sav", "new"), 0);
    EXPECT_EQ(fs::status(dir / "ruzud7.sav").permissions(), bits) << static_cast<int>(bits);
    EXPECT_EQ(ReadWholeFile(dir / "ruzud7.sav"), "new");
  }
}

TEST_F(PosixFileSystemTest, NewFileFollowsTheUmask) {
  const mode_t old = ::umask(027);
  const int saved = Save(service, dir / "ruzud7.sav", "new");
  ::umask(old);
  ASSERT_EQ(saved, 0);
  EXPECT_EQ(fs::status(dir / "ruzud7.sav").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(PosixFileSystemTest, WriteProtectedFileIsNotReplaced) {
  WriteWholeFile(dir / "ruzud7.sav", "kept");
  fs::permissions(dir / "ruzud7.sav", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_EQ(Save(service, dir / "ruzud7.sav", "new"), file_error::kPermissionDenied);
  EXPECT_EQ(ReadWholeFile(dir / "ruzud7.sav"), "kept");
  EXPECT_EQ(EntriesIn(dir.Path()), 1U);
}

// Temporary files as earlier saves leave them when they die in the middle.
class StaleTemporaryTest : public PosixFileSystemTest {
 protected:
  std::string Plant(const std::string& name) {
    WriteWholeFile(dir / name, "half a save");
    return dir / name;
  }
};

TEST_F(StaleTemporaryTest, SaveRemovesThoseOfDeadWritersOnly) {
  const std::string dead1 = Plant(".ruzud7.sav.4242.1a2b.0.tmp");
  const std::string dead2 = Plant(".ruzud7.sav.99.ff.17.tmp");
  const std::string running = Plant(".ruzud7.sav.1234.5678.0.tmp");
  // Files that are not this save's temporaries, though they look alike.
  const std::string others[] = {Plant(".other.sav.1.2.3.tmp"), Plant("ruzud7.sav.1.2.3.tmp"), Plant(".ruzud7.sav.bak")};
  // A writer that is still at work holds its lock.
  const int writer = ::open(running.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(::flock(writer, LOCK_EX | LOCK_NB), 0);

  ASSERT_EQ(Save(service, dir / "ruzud7.sav", "new"), 0);
  EXPECT_FALSE(fs::exists(dead1));
  EXPECT_FALSE(fs::exists(dead2));
  EXPECT_TRUE(fs::exists(running));
  for (const std::string& other : others) EXPECT_TRUE(fs::exists(other)) << other;
  EXPECT_EQ(ReadWholeFile(dir / "ruzud7.sav"), "new");
  ::close(writer);

  // Once that writer is gone too, the next save takes its file away.
  ASSERT_EQ(Save(service, dir / "ruzud7.sav", "newer"), 0);
  EXPECT_FALSE(fs::exists(running));
}

// The recovery copy beside the progress file has temporary files of its own; each file's save
// removes only its own.
TEST_F(StaleTemporaryTest, TheCopysTemporariesAreTheCopysOwn) {
  const std::string ofTheSave = Plant(".ruzud7.sav.4242.1a2b.0.tmp");
  const std::string ofTheCopy = Plant(".ruzud7.sav.unsaved.4242.1a2b.1.tmp");
  ASSERT_EQ(Save(service, dir / "ruzud7.sav", "new"), 0);
  EXPECT_FALSE(fs::exists(ofTheSave));
  EXPECT_TRUE(fs::exists(ofTheCopy));
  ASSERT_EQ(Save(service, dir / "ruzud7.sav.unsaved", "kept"), 0);
  EXPECT_FALSE(fs::exists(ofTheCopy));
  EXPECT_EQ(EntriesIn(dir.Path()), 2U);
}

TEST_F(StaleTemporaryTest, ALinkOrAFolderUnderSuchANameIsLeftAlone) {
  WriteWholeFile(dir / "target", "precious");
  fs::create_symlink(dir / "target", dir / ".ruzud7.sav.1.2.3.tmp");
  fs::create_directory(dir / ".ruzud7.sav.4.5.6.tmp");
  ASSERT_EQ(Save(service, dir / "ruzud7.sav", "new"), 0);
  EXPECT_TRUE(fs::is_symlink(dir / ".ruzud7.sav.1.2.3.tmp"));
  EXPECT_TRUE(fs::is_directory(dir / ".ruzud7.sav.4.5.6.tmp"));
  EXPECT_EQ(ReadWholeFile(dir / "target"), "precious");
}

TEST_F(PosixFileSystemTest, AnOpenSaveHoldsTheLockThatKeepsItsFile) {
  OutputFile out;
  ASSERT_EQ(service.OpenForWriting(dir / "ruzud7.sav", out), 0);
  ASSERT_EQ(out.WriteText("first"), 0);
  // A second save beside it, as another running game would make, must not take the first
  // one's temporary file away.
  PosixFileSystem other;
  FileService otherService(other);
  ASSERT_EQ(Save(otherService, dir / "ruzud7.sav", "second"), 0);
  ASSERT_EQ(out.Close(), 0);
  EXPECT_EQ(ReadWholeFile(dir / "ruzud7.sav"), "first");
  EXPECT_EQ(EntriesIn(dir.Path()), 1U);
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

namespace crossword {
namespace {

// A file moved aside keeps its bytes under a name that says why and when, beside it; a name
// that is taken is never replaced, and a folder or a link at the name is not moved.
TEST_F(PosixFileSystemTest, MovesAPlainFileAsideAndNothingElse) {
  WriteWholeFile(dir / "ruzud7.sav.unsaved", "damaged");
  std::string first;
  ASSERT_EQ(fs.MoveAside(dir / "ruzud7.sav.unsaved", "damaged", first), 0);
  const std::string prefix = dir / "ruzud7.sav.unsaved-damaged-";
  ASSERT_EQ(first.rfind(prefix, 0), 0U) << first;
  EXPECT_EQ(first.size(), prefix.size() + std::string("YYYYMMDD-HHMMSS").size()) << first;
  EXPECT_EQ(ReadWholeFile(first), "damaged");
  EXPECT_FALSE(fs::exists(dir / "ruzud7.sav.unsaved"));

  // Again within the same second: the name taken gets a number.
  WriteWholeFile(dir / "ruzud7.sav.unsaved", "again");
  std::string second;
  ASSERT_EQ(fs.MoveAside(dir / "ruzud7.sav.unsaved", "damaged", second), 0);
  EXPECT_NE(second, first);
  EXPECT_EQ(ReadWholeFile(first), "damaged");
  EXPECT_EQ(ReadWholeFile(second), "again");

  fs::create_directory(dir / "folder");
  fs::create_symlink(first, dir / "link");
  std::string aside;
  EXPECT_EQ(fs.MoveAside(dir / "folder", "damaged", aside), file_error::kPathFileAccess);
  EXPECT_EQ(fs.MoveAside(dir / "link", "damaged", aside), file_error::kPathFileAccess);
  EXPECT_EQ(fs.MoveAside(dir / "missing", "damaged", aside), file_error::kFileNotFound);
  EXPECT_TRUE(fs::is_directory(dir / "folder"));
  EXPECT_TRUE(fs::is_symlink(dir / "link"));
}

}  // namespace
}  // namespace crossword

namespace crossword {
namespace {

// A failure carries the system's own words and number, not the game's failure number.
TEST_F(PosixFileSystemTest, AFailureSaysTheSystemsReason) {
  fs::create_directory(dir / "folder");
  const int failure = Save(service, dir / "folder", "new");
  EXPECT_EQ(failure, file_error::kPathFileAccess);
  EXPECT_EQ(this->fs.SystemReason(failure), std::string(std::strerror(EISDIR)) + ", error " + std::to_string(EISDIR));
  EXPECT_EQ(PosixFileSystem::SystemWordsOf(failure), std::strerror(EISDIR));
  // Asked of another failure than the last one, it has nothing to say.
  EXPECT_EQ(this->fs.SystemReason(file_error::kDiskFull), "");

  InputFile file;
  EXPECT_EQ(service.OpenForReading(dir / "missing", file), file_error::kFileNotFound);
  EXPECT_EQ(this->fs.SystemReason(file_error::kFileNotFound),
            std::string(std::strerror(ENOENT)) + ", error " + std::to_string(ENOENT));
}

}  // namespace
}  // namespace crossword

namespace crossword {
namespace {

// A file system whose syncs can be made to fail, and that counts them.
class SyncCounting : public PosixFileSystem {
 public:
  int fileError = 0;
  int folderError = 0;
  int fileSyncs = 0;
  int folderSyncs = 0;

 protected:
  int SyncFile(int fd) override {
    ++fileSyncs;
    return fileError != 0 ? fileError : PosixFileSystem::SyncFile(fd);
  }
  int SyncFolder(const std::string& folder) override {
    ++folderSyncs;
    return folderError != 0 ? folderError : PosixFileSystem::SyncFolder(folder);
  }
};

// A save is durable only once the file and then its folder are synced: either sync that fails
// is a failed save, told as the system's failure; a folder that has no sync loses nothing.
TEST(PosixSyncTest, ASyncThatFailsIsAFailedSave) {
  struct Case {
    const char* name;
    int fileError;
    int folderError;
    int failure;
    bool replaced;  // whether the old file was replaced all the same
  };
  const Case cases[] = {
      {"both synced", 0, 0, file_error::kNone, true},
      {"the file's sync fails", EIO, 0, file_error::kDeviceIo, false},
      {"the disk is full at the sync", ENOSPC, 0, file_error::kDiskFull, false},
      {"the folder's sync fails", 0, EIO, file_error::kDeviceIo, true},
      {"a folder without a sync", 0, EINVAL, file_error::kNone, true},
  };
  for (const Case& c : cases) {
    TempDir dir;
    WriteWholeFile(dir / "ruzud7.sav", "old");
    SyncCounting files;
    files.fileError = c.fileError;
    files.folderError = c.folderError;
    FileService service(files);
    EXPECT_EQ(Save(service, dir / "ruzud7.sav", "new"), c.failure) << c.name;
    EXPECT_EQ(ReadWholeFile(dir / "ruzud7.sav"), c.replaced ? "new" : "old") << c.name;
    EXPECT_EQ(files.fileSyncs, 1) << c.name;
    EXPECT_EQ(files.folderSyncs, c.fileError == 0 ? 1 : 0) << c.name << ": the folder is synced after the rename";
    EXPECT_EQ(EntriesIn(dir.Path()), 1U) << c.name;
    if (c.failure != file_error::kNone) {
      EXPECT_NE(files.SystemReason(c.failure).find(std::strerror(c.fileError != 0 ? c.fileError : c.folderError)),
                std::string::npos)
          << c.name;
    }
  }
}

// The real sync is asked: a pipe, which has none, fails it.
TEST(PosixSyncTest, FlushSyncsForReal) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  PosixFileSystem files;
  EXPECT_NE(files.Flush(ends[1]), file_error::kNone);
  EXPECT_EQ(files.SystemReason(file_error::kBadFileName),
            std::string(std::strerror(EINVAL)) + ", error " + std::to_string(EINVAL));
  ::close(ends[0]);
  ::close(ends[1]);
}

}  // namespace
}  // namespace crossword

// Whatever is put at the name of a file the game or the replay writes (a link to another
// file, a link to a device, a named pipe, a folder) is never written through or truncated: a
// write either replaces it with a file of its own or fails, and what a link leads to is as it
// was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "machine/file_service.h"
#include "platform/headless/narration_file.h"
#include "platform/headless/output_file.h"
#include "platform/posix/file_change_watch.h"
#include "platform/posix/posix_file_system.h"
#include "platform/posix/progress_lock.h"
#include "support/private_runtime_dir.h"
#include "support/temp_dir.h"

namespace crossword {
namespace {

using testing::PrivateRuntimeDir;
using testing::ReadWholeFile;
using testing::TempDir;
using testing::WriteWholeFile;
namespace fs = std::filesystem;

constexpr const char* kPrecious = "precious text";

struct Thing {
  const char* name;
  std::function<void(const TempDir& dir, const std::string& at)> make;
};

const Thing kThings[] = {
    {"link to a file", [](const TempDir& dir, const std::string& at) { fs::create_symlink(dir / "victim.txt", at); }},
    // A link to a special file, made in the test's own folder: a faulty write through a link to
    // a real device would replace that device.
    {"link to a named pipe",
     [](const TempDir& dir, const std::string& at) {
       ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
       fs::create_symlink(dir / "pipe", at);
     }},
    {"named pipe", [](const TempDir&, const std::string& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
    {"folder", [](const TempDir&, const std::string& at) { fs::create_directory(at); }},
};

struct Place {
  const char* name;
  const char* file;
  // Writes at `at`; the folder is the test's own.
  std::function<void(const std::string& at)> write;
};

void SaveThrough(PosixFileSystem& files, const std::string& at) {
  FileService service(files);
  OutputFile out;
  if (service.OpenForWriting(at, out) != 0) return;
  out.WriteText("the game's letters\r\n");
  out.Close();
}

const Place kPlaces[] = {
    {"recovery copy", "ruzud7.sav.unsaved",
     [](const std::string& at) {
       PosixFileSystem files;
       files.SaveThroughLinks(at.substr(0, at.size() - std::string(".unsaved").size()));
       SaveThrough(files, at);
     }},
    {"lock", "ruzud7.sav.lock",
     [](const std::string& at) {
       ProgressLock lock;
       LockHolder holder;
       std::string error;
       lock.Take(at.substr(0, at.size() - std::string(".lock").size()), holder, error);
       lock.NoteWindow(12345);
     }},
    {"narration", "words.txt",
     [](const std::string& at) {
       replay::NarrationFile words(at);
       words.Say("1 Across", Urgency::kPolite);
       words.Finish();
     }},
    {"replay output", "final.txt",
     [](const std::string& at) {
       std::string error;
       replay::WriteOutputFile(at, "the screen's text", error);
     }},
    {"kept aside", "ruzud7-changed-20270104-120000.sav",
     [](const std::string& at) {
       WriteWholeFile(fs::path(at).parent_path() / "ruzud7.sav", "other game");
       PutAside((fs::path(at).parent_path() / "ruzud7.sav").string(), at);
     }},
};

TEST(NoWriteThroughTest, NothingAtANameIsWrittenThrough) {
  // The lock's second file goes to a runtime folder of the test's own.
  const PrivateRuntimeDir runtime;
  for (const Place& place : kPlaces) {
    for (const Thing& thing : kThings) {
      TempDir dir;
      WriteWholeFile(dir / "victim.txt", kPrecious);
      const std::string at = dir / place.file;
      thing.make(dir, at);
      // A reader at the pipe sees anything written into it.
      const int reader = ::open(at.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW);
      struct stat before {};
      ASSERT_EQ(::lstat(at.c_str(), &before), 0);

      place.write(at);

      const std::string what = std::string(place.name) + ", " + thing.name;
      EXPECT_EQ(ReadWholeFile(dir / "victim.txt"), kPrecious) << what;
      if (fs::exists(dir / "pipe")) {
        EXPECT_TRUE(fs::is_fifo(dir / "pipe")) << what;
      }
      struct stat after {};
      ASSERT_EQ(::lstat(at.c_str(), &after), 0) << what;
      // Either left as it was, or replaced by a plain file of its own.
      const bool untouched = after.st_ino == before.st_ino && (after.st_mode & S_IFMT) == (before.st_mode & S_IFMT);
      EXPECT_TRUE(untouched || S_ISREG(after.st_mode)) << what;
      if (S_ISREG(after.st_mode)) {
        EXPECT_EQ(after.st_nlink, 1U) << what;
      }
      if (S_ISDIR(before.st_mode)) {
        EXPECT_TRUE(fs::is_empty(at)) << what;
      }
      if (reader >= 0) {
        char byte = 0;
        EXPECT_LE(::read(reader, &byte, 1), 0) << what << ": written into the pipe";
        ::close(reader);
      }
    }
  }
}

// A link at the recovery copy is replaced by the copy; a link at the progress file is saved
// through to its target, which is replaced safely in its own folder.
TEST(NoWriteThroughTest, OnlyTheProgressFileIsSavedThroughItsLink) {
  TempDir dir;
  WriteWholeFile(dir / "victim.txt", kPrecious);
  WriteWholeFile(dir / "target.sav", "old");
  fs::create_symlink(dir / "target.sav", dir / "ruzud7.sav");
  fs::create_symlink(dir / "victim.txt", dir / "ruzud7.sav.unsaved");
  PosixFileSystem files;
  files.SaveThroughLinks(dir / "ruzud7.sav");
  SaveThrough(files, dir / "ruzud7.sav");
  SaveThrough(files, dir / "ruzud7.sav.unsaved");
  EXPECT_TRUE(fs::is_symlink(dir / "ruzud7.sav"));
  EXPECT_EQ(ReadWholeFile(dir / "target.sav"), "the game's letters\r\n");
  EXPECT_FALSE(fs::is_symlink(dir / "ruzud7.sav.unsaved"));
  EXPECT_EQ(ReadWholeFile(dir / "ruzud7.sav.unsaved"), "the game's letters\r\n");
  EXPECT_EQ(ReadWholeFile(dir / "victim.txt"), kPrecious);
}

}  // namespace
}  // namespace crossword

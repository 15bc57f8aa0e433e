#include "platform/posix/file_change_watch.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace crossword {
namespace {

namespace fs = std::filesystem;
using testing::ReadWholeFile;
using testing::TempDir;
using testing::WriteWholeFile;

FileState There(const std::string& bytes) { return {true, true, bytes, {}}; }

TEST(FileChangeWatchTest, OnlyOtherLettersCountAsAChange) {
  const FileState none{};
  const FileState unreadable{true, false, "", {}};
  struct Case {
    const char* name;
    FileState seen, now;
    bool changed;
  };
  const Case cases[] = {
      {"still none", none, none, false},
      {"made meanwhile", none, There("CAT"), true},
      {"the same bytes again", There("CAT"), There("CAT"), false},
      {"other bytes", There("CAT"), There("DOG"), true},
      {"removed meanwhile", There("CAT"), none, false},
      {"still unreadable", unreadable, unreadable, false},
      {"unreadable now", There("CAT"), unreadable, true},
      {"readable now", unreadable, There("CAT"), true},
  };
  for (const Case& c : cases) EXPECT_EQ(ChangedSince(c.seen, c.now), c.changed) << c.name;
}

// What Keep both keeps is named for what it is: only a saved game is "the other game".
TEST(FileChangeWatchTest, NamesWhatStandsAtThePath) {
  struct Case {
    const char* name;
    FileState state;
    std::string what;
  };
  FileState folder{true, false, "", {}};
  folder.folder = true;
  const Case cases[] = {
      {"saved game", There("CAT" + std::string(122, '\xFF') + "\r\n 7 \r\n"), "the other game"},
      {"short line", There("\xFF\r\n"), "the other game"},
      {"no letters", There(std::string(125, '\xFF') + "\r\n 1 \r\n"), "the file there, which holds no saved game,"},
      {"empty file", There(""), "the file there, which holds no saved game,"},
      {"folder", folder, "the folder there"},
      {"named pipe", FileState{true, false, "", {}}, "what is there, which is no file,"},
  };
  for (const Case& c : cases) EXPECT_EQ(WhatIsThere(c.state), c.what) << c.name;
}

TEST(FileChangeWatchTest, AsideNamesAreTheChangesTimeAndNeverATakenOne) {
  TempDir dir;
  const std::string save = dir / "ruzud7.sav";
  struct stat st {};
  WriteWholeFile(save, "x");
  ASSERT_EQ(stat(save.c_str(), &st), 0);
  std::tm local{};
  localtime_r(&st.st_mtim.tv_sec, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string first = dir / ("ruzud7-changed-" + std::string(stamp) + ".sav");
  EXPECT_EQ(AsideName(save, st.st_mtim), first);
  WriteWholeFile(first, "taken");
  EXPECT_EQ(AsideName(save, st.st_mtim), dir / ("ruzud7-changed-" + std::string(stamp) + "-2.sav"));
  EXPECT_EQ(PutAside(save, first), EEXIST) << "a name that is taken is not replaced";
  EXPECT_EQ(ReadWholeFile(first), "taken");
}

struct Asked {
  std::vector<ChangedFile> files;
  ChangedFileAnswer answer = ChangedFileAnswer::kKeepBoth;
};

FileChangeWatch WatchAsking(Asked& asked) {
  return FileChangeWatch([&asked](const ChangedFile& changed) {
    asked.files.push_back(changed);
    return asked.answer;
  });
}

TEST(FileChangeWatchTest, AFileAsThisRunSawItIsReplacedUnasked) {
  TempDir dir;
  const std::string save = dir / "ruzud7.sav";
  Asked asked;
  FileChangeWatch watch = WatchAsking(asked);
  watch.Seen(save);  // none yet
  EXPECT_EQ(watch.BeforeReplacing(save), ChangedFileAnswer::kReplace);
  WriteWholeFile(save, "mine");
  watch.Seen(save);
  EXPECT_EQ(watch.BeforeReplacing(save), ChangedFileAnswer::kReplace);
  fs::remove(save);
  EXPECT_EQ(watch.BeforeReplacing(save), ChangedFileAnswer::kReplace);
  EXPECT_TRUE(asked.files.empty());
}

// Another game saved over this one's file: the player is asked, and Keep both keeps the other
// file's bytes under the name the question showed, beside the file a link leads to.
TEST(FileChangeWatchTest, KeepBothKeepsTheOtherFileUnderTheNameShown) {
  for (const bool throughLink : {false, true}) {
    TempDir dir;
    fs::create_directories(dir.Path() / "synced");
    const std::string target = dir / "synced/ruzud7.sav";
    const std::string save = throughLink ? dir / "ruzud7.sav" : target;
    if (throughLink) fs::create_symlink(target, save);
    WriteWholeFile(target, "mine");
    Asked asked;
    FileChangeWatch watch = WatchAsking(asked);
    watch.Seen(save);
    WriteWholeFile(target, "theirs");
    EXPECT_EQ(watch.BeforeReplacing(save), ChangedFileAnswer::kKeepBoth);
    ASSERT_EQ(asked.files.size(), 1U);
    EXPECT_EQ(asked.files[0].path, save);
    EXPECT_EQ(fs::path(asked.files[0].aside).parent_path(), dir.Path() / "synced");
    EXPECT_NE(asked.files[0].changedAt.find(" at "), std::string::npos) << asked.files[0].changedAt;
    EXPECT_EQ(ReadWholeFile(asked.files[0].aside), "theirs");
    EXPECT_FALSE(fs::exists(target)) << "the save takes the place the other file left";
    EXPECT_EQ(fs::is_symlink(save), throughLink);
  }
}

TEST(FileChangeWatchTest, ReplaceAndLeaveTouchNothing) {
  for (const ChangedFileAnswer answer : {ChangedFileAnswer::kReplace, ChangedFileAnswer::kLeave}) {
    TempDir dir;
    const std::string save = dir / "ruzud7.sav";
    WriteWholeFile(save, "mine");
    Asked asked;
    asked.answer = answer;
    FileChangeWatch watch = WatchAsking(asked);
    watch.Seen(save);
    WriteWholeFile(save, "theirs");
    EXPECT_EQ(watch.BeforeReplacing(save), answer);
    EXPECT_EQ(asked.files.size(), 1U);
    EXPECT_EQ(ReadWholeFile(save), "theirs");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), {}), 1);
  }
}

}  // namespace
}  // namespace crossword

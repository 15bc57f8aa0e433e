// The page's file system over a key-value store, through the game's own file service and
// progress file: a save is one Put, a refused Put keeps the old value, damaged or missing
// values read as the desktop reads missing or unreadable files.
#include "platform/web/store_file_system.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "machine/file_service.h"
#include "platform/web/key_value_store.h"

namespace crossword::web {
namespace {

// A store that can be told to refuse writes or to answer reads with a given outcome, and
// counts its Puts.
class FakeStore : public KeyValueStore {
 public:
  StoreRead Get(const std::string& name, std::string& bytes) override {
    if (readAs != StoreRead::kFound) return readAs;
    return memory.Get(name, bytes);
  }
  bool Put(const std::string& name, std::string_view bytes) override {
    ++puts;
    if (refuse) return false;
    return memory.Put(name, bytes);
  }
  bool Remove(const std::string& name) override {
    if (readAs == StoreRead::kUnavailable) return false;
    return memory.Remove(name);
  }
  std::optional<std::string> Value(const std::string& name) {
    std::string bytes;
    if (memory.Get(name, bytes) != StoreRead::kFound) return std::nullopt;
    return bytes;
  }

  MemoryStore memory;
  StoreRead readAs = StoreRead::kFound;
  bool refuse = false;
  int puts = 0;
};

int Save(FileService& files, std::string_view text) {
  OutputFile out;
  if (const int error = files.OpenForWriting("ruzud7.sav", out)) return error;
  if (const int error = out.WriteText(text)) return error;
  if (const int error = out.WriteLineEnd()) return error;
  if (const int error = out.WriteInteger(7)) return error;
  if (const int error = out.WriteLineEnd()) return error;
  return out.Close();
}

TEST(StoreFileSystemTest, SaveIsOnePutOfTheWholeFileAndReadsBack) {
  FakeStore store;
  StoreFileSystem fs(store);
  FileService files(fs);
  ASSERT_EQ(Save(files, "CAT"), file_error::kNone);
  EXPECT_EQ(store.puts, 1);
  EXPECT_EQ(store.Value("ruzud7.sav"), "CAT\r\n 7 \r\n");
  EXPECT_EQ(fs.Stores(), 1U);

  InputFile in;
  ASSERT_EQ(files.OpenForReading("ruzud7.sav", in), file_error::kNone);
  std::string line;
  int cell = 0;
  EXPECT_EQ(in.ReadLine(line), file_error::kNone);
  EXPECT_EQ(line, "CAT");
  EXPECT_EQ(in.ReadInteger(cell), file_error::kNone);
  EXPECT_EQ(cell, 7);
  EXPECT_EQ(fs.Reads(), 1U);
}

TEST(StoreFileSystemTest, RefusedPutKeepsTheOldValueAndReportsDiskFull) {
  FakeStore store;
  StoreFileSystem fs(store);
  FileService files(fs);
  ASSERT_EQ(Save(files, "OLD"), file_error::kNone);
  store.refuse = true;
  EXPECT_EQ(Save(files, "NEW"), file_error::kDiskFull);
  EXPECT_EQ(store.Value("ruzud7.sav"), "OLD\r\n 7 \r\n");
  EXPECT_EQ(fs.Stores(), 1U);
  // Nothing of the refused file is left behind: a later save starts clean.
  store.refuse = false;
  ASSERT_EQ(Save(files, "NEWER"), file_error::kNone);
  EXPECT_EQ(store.Value("ruzud7.sav"), "NEWER\r\n 7 \r\n");
}

TEST(StoreFileSystemTest, FileIsStoredOnlyWhenComplete) {
  FakeStore store;
  StoreFileSystem fs(store);
  FileService files(fs);
  {
    OutputFile out;
    ASSERT_EQ(files.OpenForWriting("ruzud7.sav", out), file_error::kNone);
    ASSERT_EQ(out.WriteText("HALF"), file_error::kNone);
    // Dropped without Close, as after a failed step.
  }
  EXPECT_EQ(store.puts, 0);
  EXPECT_EQ(store.Value("ruzud7.sav"), std::nullopt);
}

TEST(StoreFileSystemTest, ReadOutcomesMapOntoTheFileErrorsOfTheDesktop) {
  const struct {
    StoreRead outcome;
    int error;
  } cases[] = {
      {StoreRead::kMissing, file_error::kFileNotFound},
      {StoreRead::kDamaged, file_error::kDeviceIo},
      {StoreRead::kUnavailable, file_error::kPermissionDenied},
  };
  for (const auto& c : cases) {
    FakeStore store;
    store.readAs = c.outcome;
    StoreFileSystem fs(store);
    FileService files(fs);
    InputFile in;
    EXPECT_EQ(files.OpenForReading("ruzud7.sav", in), c.error) << static_cast<int>(c.outcome);
    EXPECT_EQ(fs.Reads(), 0U);
    EXPECT_EQ(store.puts, 0);  // reading never writes
  }
}

TEST(StoreFileSystemTest, HandlesAreCheckedAndTemporariesAreNotFiles) {
  FakeStore store;
  StoreFileSystem fs(store);
  char buffer[4];
  std::size_t got = 0;
  EXPECT_EQ(fs.Read(99, buffer, sizeof buffer, got), file_error::kBadFileNameOrNumber);
  EXPECT_EQ(fs.Write(99, "x"), file_error::kBadFileNameOrNumber);
  EXPECT_EQ(fs.Close(99), file_error::kBadFileNameOrNumber);
  FileSystem::Handle handle = 0;
  std::string temporary;
  ASSERT_EQ(fs.CreateTemporary("ruzud7.sav", handle, temporary), file_error::kNone);
  EXPECT_EQ(fs.Read(handle, buffer, sizeof buffer, got), file_error::kBadFileNameOrNumber);
  ASSERT_EQ(fs.Close(handle), file_error::kNone);
  FileSystem::Handle reading = 0;
  EXPECT_EQ(fs.OpenForReading(temporary, reading), file_error::kFileNotFound);
  EXPECT_EQ(fs.Remove(temporary), file_error::kNone);
  EXPECT_EQ(fs.Rename(temporary, "ruzud7.sav"), file_error::kFileNotFound);
  EXPECT_EQ(store.puts, 0);
}

TEST(StoreFileSystemTest, RemoveTakesAStoredValueAwayAndFailsWhenStorageIsOff) {
  FakeStore store;
  StoreFileSystem fs(store);
  FileService files(fs);
  ASSERT_EQ(Save(files, "KEPT"), file_error::kNone);
  ASSERT_TRUE(store.Value("ruzud7.sav"));
  EXPECT_EQ(fs.Remove("ruzud7.sav"), file_error::kNone);
  EXPECT_FALSE(store.Value("ruzud7.sav"));
  FileSystem::Handle reading = 0;
  EXPECT_EQ(fs.OpenForReading("ruzud7.sav", reading), file_error::kFileNotFound);
  // Nothing there is nothing to remove.
  EXPECT_EQ(fs.Remove("ruzud7.sav"), file_error::kNone);
  store.readAs = StoreRead::kUnavailable;
  EXPECT_EQ(fs.Remove("ruzud7.sav"), file_error::kPermissionDenied);
}

// A value moved aside keeps its bytes under a name of its own; a taken name is never
// replaced, and a value that cannot be read or copied stays where it is.
TEST(StoreFileSystemTest, MoveAsideKeepsTheValueUnderANewName) {
  FakeStore store;
  StoreFileSystem files(store);
  store.memory.Put("ruzud7.sav.unsaved", "damaged");
  std::string first;
  ASSERT_EQ(files.MoveAside("ruzud7.sav.unsaved", "damaged", first), file_error::kNone);
  EXPECT_EQ(first.rfind("ruzud7.sav.unsaved-damaged-", 0), 0U) << first;
  EXPECT_EQ(store.Value(first), "damaged");
  EXPECT_EQ(store.Value("ruzud7.sav.unsaved"), std::nullopt);
  store.memory.Put("ruzud7.sav.unsaved", "again");
  std::string second;
  ASSERT_EQ(files.MoveAside("ruzud7.sav.unsaved", "damaged", second), file_error::kNone);
  EXPECT_NE(second, first);
  EXPECT_EQ(store.Value(first), "damaged");

  store.memory.Put("ruzud7.sav.unsaved", "kept");
  store.refuse = true;
  std::string aside;
  EXPECT_EQ(files.MoveAside("ruzud7.sav.unsaved", "damaged", aside), file_error::kDiskFull);
  EXPECT_EQ(store.Value("ruzud7.sav.unsaved"), "kept");
  store.readAs = StoreRead::kDamaged;
  EXPECT_EQ(files.MoveAside("ruzud7.sav.unsaved", "damaged", aside), file_error::kDeviceIo);
  EXPECT_TRUE(aside.empty());
}

}  // namespace
}  // namespace crossword::web

// The game's file system over a key-value store: a file read is the stored value, a file
// written is kept in memory until it takes the target's place, and then stored with one Put,
// so that a save replaces the stored game whole or not at all.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "machine/file_system.h"
#include "platform/web/key_value_store.h"

namespace crossword::web {

class StoreFileSystem : public FileSystem {
 public:
  explicit StoreFileSystem(KeyValueStore& store) : store_(store) {}

  int OpenForReading(const std::string& name, Handle& handle) override;
  int Read(Handle handle, char* buffer, std::size_t size, std::size_t& got) override;
  int CreateTemporary(const std::string& target, Handle& handle, std::string& name) override;
  int Write(Handle handle, std::string_view bytes) override;
  int Flush(Handle handle) override;
  int Close(Handle handle) override;
  int Rename(const std::string& from, const std::string& to) override;
  int Remove(const std::string& name) override;
  int MoveAside(const std::string& name, std::string_view why, std::string& aside) override;

  // Counts of the files opened for reading and of the files stored, so that a host can tell
  // when the game loaded or saved.
  std::uint64_t Reads() const { return reads_; }
  std::uint64_t Stores() const { return stores_; }

 private:
  struct OpenFile {
    std::string bytes;
    std::size_t position = 0;
    std::string temporary;  // the name of a file being written; empty for one being read
  };

  KeyValueStore& store_;
  std::map<Handle, OpenFile> open_;
  std::map<std::string, std::string> written_;  // temporary files by name
  Handle next_ = 1;
  unsigned temporaries_ = 0;
  std::uint64_t reads_ = 0;
  std::uint64_t stores_ = 0;
};

}  // namespace crossword::web

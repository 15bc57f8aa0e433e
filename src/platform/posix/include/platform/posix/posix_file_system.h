// The file system of a POSIX host, with its failures mapped onto the game's failure numbers. A
// file written through a symbolic link replaces the link's target, and the link stays.
#pragma once

#include <map>
#include <mutex>
#include <string>

#include "machine/file_system.h"

namespace crossword {

class PosixFileSystem : public FileSystem {
 public:
  PosixFileSystem() = default;
  ~PosixFileSystem() override;
  PosixFileSystem(const PosixFileSystem&) = delete;
  PosixFileSystem& operator=(const PosixFileSystem&) = delete;

  int OpenForReading(const std::string& name, Handle& handle) override;
  int Read(Handle handle, char* buffer, std::size_t size, std::size_t& got) override;
  int CreateTemporary(const std::string& target, Handle& handle, std::string& name) override;
  int Write(Handle handle, std::string_view bytes) override;
  int Flush(Handle handle) override;
  int Close(Handle handle) override;
  int Rename(const std::string& from, const std::string& to) override;
  int Remove(const std::string& name) override;
  FileKind KindAt(const std::string& name) override;

  // The failure number for an errno value.
  static int FailureNumber(int errnoValue);
  // What stands at `name` in place of a plain file; a link is followed to what it leads to.
  static FileKind KindOf(const std::string& name);

 private:
  void ReleaseLock(const std::string& temporary);

  // The lock of each temporary file this file system made and has not renamed or removed yet,
  // and the file it is to replace (a link's target, for a link).
  std::mutex guard_;
  std::map<std::string, int> locks_;
  std::map<std::string, std::string> targets_;
};

}  // namespace crossword

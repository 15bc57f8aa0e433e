// The file system of a POSIX host, with its failures mapped onto the game's failure numbers.
// Every file is written as a new file beside it that is renamed into its place, so nothing that
// stands at a name (a link, a named pipe, a device) is ever written through or truncated. Only
// the progress file is saved through its symbolic links: its link's target is replaced, and the
// link stays. At any other name a link is replaced by the file, its target untouched.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <utility>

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
  int MoveAside(const std::string& name, std::string_view why, std::string& aside) override;
  FileKind KindAt(const std::string& name) override;
  std::string SystemReason(int failure) override;
  // The system's words alone for this thread's last failure when that was `failure`.
  static std::string SystemWordsOf(int failure);

  // The one name whose symbolic links a save follows.
  void SaveThroughLinks(std::string path) { throughLinks_ = std::move(path); }

  // The failure number for an errno value.
  static int FailureNumber(int errnoValue);
  // What stands at `name` in place of a plain file; a link is followed to what it leads to.
  static FileKind KindOf(const std::string& name);

 protected:
  // Make a file's bytes, and a folder's names, durable: 0 or the errno value.
  virtual int SyncFile(int fd);
  virtual int SyncFolder(const std::string& folder);

 private:
  void ReleaseLock(const std::string& temporary);

  // The lock of each temporary file this file system made and has not renamed or removed yet,
  // and the file it is to replace (a link's target, for a link).
  std::string throughLinks_;
  std::mutex guard_;
  std::map<std::string, int> locks_;
  std::map<std::string, std::string> targets_;
};

}  // namespace crossword

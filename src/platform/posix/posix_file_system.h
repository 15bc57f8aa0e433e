// The file system of a POSIX host, with its failures mapped onto the game's failure numbers.
#pragma once

#include "display/file_system.h"

namespace crossword {

class PosixFileSystem : public FileSystem {
 public:
  int OpenForReading(const std::string& name, Handle& handle) override;
  int Read(Handle handle, char* buffer, std::size_t size, std::size_t& got) override;
  int CreateTemporary(const std::string& target, Handle& handle, std::string& name) override;
  int Write(Handle handle, std::string_view bytes) override;
  int Flush(Handle handle) override;
  int Close(Handle handle) override;
  int Rename(const std::string& from, const std::string& to) override;
  int Remove(const std::string& name) override;

  // The failure number for an errno value.
  static int FailureNumber(int errnoValue);
};

}  // namespace crossword

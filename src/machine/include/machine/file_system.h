// The host's file operations, as small steps that each report 0 or a failure number, so that
// the game's file service can be tested against a fake that fails at any step.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace crossword {

// Failure numbers of the file service.
namespace file_error {
inline constexpr int kNone = 0;
inline constexpr int kOverflow = 6;
inline constexpr int kTypeMismatch = 13;
inline constexpr int kBadFileNameOrNumber = 52;
inline constexpr int kFileNotFound = 53;
inline constexpr int kDeviceIo = 57;
inline constexpr int kDiskFull = 61;
inline constexpr int kInputPastEnd = 62;
inline constexpr int kBadFileName = 64;
inline constexpr int kTooManyFiles = 67;
inline constexpr int kPermissionDenied = 70;
inline constexpr int kPathFileAccess = 75;
inline constexpr int kPathNotFound = 76;
}  // namespace file_error

// What stands at a file's name when it is no plain file, for the words of a failure's reason.
// kOnReadOnlyFileSystem: a plain file, or none yet, on a file system mounted read-only.
enum class FileKind {
  kUnknown,
  kFolder,
  kNamedPipe,
  kDevice,
  kSocket,
  kLinkToNothing,
  kLinkLoop,
  kOnReadOnlyFileSystem
};

class FileSystem {
 public:
  using Handle = int;
  virtual ~FileSystem() = default;

  virtual int OpenForReading(const std::string& name, Handle& handle) = 0;
  // Reads up to `size` bytes; `got` is 0 at the end of the file.
  virtual int Read(Handle handle, char* buffer, std::size_t size, std::size_t& got) = 0;
  // Creates a new empty file in the folder of `target`, under a name of its own, with the
  // permission bits of an existing `target`. Fails when `target` is a file the player has kept
  // from being written (write-protected, or not theirs).
  virtual int CreateTemporary(const std::string& target, Handle& handle, std::string& name) = 0;
  // Writes all of `bytes`; a short write is a failure.
  virtual int Write(Handle handle, std::string_view bytes) = 0;
  // Makes what was written durable on the disk.
  virtual int Flush(Handle handle) = 0;
  virtual int Close(Handle handle) = 0;
  // Puts `from` in the place of `to` in one step; where `from` was made by CreateTemporary for
  // a link, the host may put it in the place of the link's target instead.
  virtual int Rename(const std::string& from, const std::string& to) = 0;
  virtual int Remove(const std::string& name) = 0;
  // Moves the plain file `name` to a new name beside it that says why and when it was moved,
  // "NAME-WHY-YYYYMMDD-HHMMSS", replacing nothing; `aside` is that name. A host that cannot
  // keep a file aside leaves it where it is.
  virtual int MoveAside(const std::string& /*name*/, std::string_view /*why*/, std::string& /*aside*/) {
    return file_error::kPathFileAccess;
  }
  // What is at `name` in place of a plain file; kUnknown for a plain file, for nothing, and
  // where the file system cannot tell.
  virtual FileKind KindAt(const std::string& /*name*/) { return FileKind::kUnknown; }
  // The system's own words for this thread's last failure when that was `failure`, with the
  // system's number, such as "No space left on device, error 28"; empty where the host has none.
  virtual std::string SystemReason(int /*failure*/) { return {}; }
};

}  // namespace crossword

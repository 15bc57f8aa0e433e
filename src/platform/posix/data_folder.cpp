#include "platform/posix/data_folder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>  // renameat2

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/posix/temporary_file.h"

namespace crossword {
namespace {

constexpr const char* kFolderName = "crossword";
// A progress file is 134 bytes; anything past this is no progress file to copy.
constexpr std::size_t kLargestCopy = 1 << 20;

std::string ParentOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string Errno(const std::string& what) { return what + ": " + std::strerror(errno); }

void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool ReadAll(int fd, std::string& bytes) {
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    bytes.append(buffer, static_cast<std::size_t>(n));
    if (bytes.size() > kLargestCopy) {
      errno = EFBIG;
      return false;
    }
  }
}

bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The whole of a small file, or nothing when it cannot be read.
bool ReadSmallFile(const std::string& path, std::string& bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return false;
  const bool read = ReadAll(fd, bytes);
  ::close(fd);
  return read;
}

// The temporary file under a fixed name that a move of version 1.1.0 wrote; none of them holds
// a lock, so each one found is left from a move that ended.
bool IsOldMoveTemporary(std::string_view entry, std::string_view /*base*/) {
  return entry.starts_with(".moving-") && entry.ends_with(".tmp");
}

// Removes the copies that killed moves left beside `newFile`.
void RemoveLeftMoves(const std::string& newFile) {
  const std::string folder = FolderOf(newFile);
  RemoveStaleTemporaries(folder, IsTemporaryOf, newFile.substr(folder.size()));
  RemoveStaleTemporaries(folder, IsOldMoveTemporary, {});
}

// Both files are there: the same game twice is kept only in the data folder.
OldProgress BothThere(const std::string& oldFile, const std::string& newFile, std::string& error) {
  std::string oldBytes, newBytes;
  if (!ReadSmallFile(oldFile, oldBytes) || !ReadSmallFile(newFile, newBytes) || oldBytes != newBytes) {
    return OldProgress::kBothKept;
  }
  if (::unlink(oldFile.c_str()) != 0) {
    error = Errno(oldFile);
    return OldProgress::kBothKept;
  }
  SyncFolder(ParentOf(oldFile));
  return OldProgress::kSameRemoved;
}

// The move across file systems: copy, make it durable, link it into place without replacing,
// then remove the old file.
OldProgress CopyThenRemove(const std::string& oldFile, const std::string& newFile, std::string& error) {
  if (::access(ParentOf(oldFile).c_str(), W_OK) != 0) {
    error = Errno(ParentOf(oldFile));
    return OldProgress::kNotMoved;
  }
  const int in = ::open(oldFile.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (in < 0) {
    error = Errno(oldFile);
    return OldProgress::kNotMoved;
  }
  std::string bytes;
  struct stat st {};
  const bool read = ::fstat(in, &st) == 0 && ReadAll(in, bytes);
  ::close(in);
  if (!read) {
    error = Errno(oldFile);
    return OldProgress::kNotMoved;
  }
  // Locked while it is written, like a save's, so that a killed move's copy is removed later.
  TemporaryFile copy;
  if (const int failure = CreateTemporary(newFile, copy)) {
    errno = failure;
    error = Errno(newFile);
    return OldProgress::kNotMoved;
  }
  const std::string& temporary = copy.name;
  const bool written = WriteAll(copy.fd, bytes) && ::fchmod(copy.fd, st.st_mode & 07777) == 0 && ::fsync(copy.fd) == 0;
  if (!written) {
    error = Errno(temporary);
    ::unlink(temporary.c_str());
    Release(copy);
    return OldProgress::kNotMoved;
  }
  // link() never replaces: a file that appeared meanwhile wins, and the old one stays.
  if (::link(temporary.c_str(), newFile.c_str()) != 0) {
    const bool exists = errno == EEXIST;
    error = Errno(newFile);
    ::unlink(temporary.c_str());
    Release(copy);
    return exists ? OldProgress::kBothKept : OldProgress::kNotMoved;
  }
  ::unlink(temporary.c_str());
  Release(copy);
  SyncFolder(ParentOf(newFile));
  // The copy is durable under its new name: only now does the old one go. If it cannot go,
  // the copy does, so that one file stays the current one.
  if (::unlink(oldFile.c_str()) != 0) {
    error = Errno(oldFile);
    ::unlink(newFile.c_str());
    SyncFolder(ParentOf(newFile));
    return OldProgress::kNotMoved;
  }
  SyncFolder(ParentOf(oldFile));
  return OldProgress::kMoved;
}

}  // namespace

std::string StandardDataFolder(const char* xdgDataHome, const char* home) {
  if (xdgDataHome != nullptr && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/" + kFolderName;
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/share/" + kFolderName;
  return {};
}

std::string StandardCacheFolder(const char* xdgCacheHome, const char* home) {
  if (xdgCacheHome != nullptr && xdgCacheHome[0] == '/') return std::string(xdgCacheHome) + "/" + kFolderName;
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.cache/" + kFolderName;
  return {};
}

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return home;
  const passwd* entry = ::getpwuid(::getuid());
  if (entry != nullptr && entry->pw_dir != nullptr && entry->pw_dir[0] == '/') return entry->pw_dir;
  return {};
}

bool MakeDataFolder(const std::string& folder, std::string& error) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return true;
    error = folder + ": not a folder";
    return false;
  }
  const std::string parent = ParentOf(folder);
  if (parent != folder && !MakeDataFolder(parent, error)) return false;
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    error = Errno(folder);
    return false;
  }
  return true;
}

OldProgress MoveOldProgress(const std::string& oldFile, const std::string& newFile, std::string& error) {
  RemoveLeftMoves(newFile);
  struct stat st {};
  // Only a plain file is moved; a link or anything else in the home folder is not ours to move.
  if (::lstat(oldFile.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return OldProgress::kNone;
  if (::lstat(newFile.c_str(), &st) == 0) return BothThere(oldFile, newFile, error);
  if (::renameat2(AT_FDCWD, oldFile.c_str(), AT_FDCWD, newFile.c_str(), RENAME_NOREPLACE) == 0) {
    SyncFolder(ParentOf(newFile));
    SyncFolder(ParentOf(oldFile));
    return OldProgress::kMoved;
  }
  switch (errno) {
    case EEXIST: return OldProgress::kBothKept;
    case EXDEV:
    case EINVAL:  // a file system without the no-replace rename
    case ENOSYS: return CopyThenRemove(oldFile, newFile, error);
    default: error = Errno(oldFile); return OldProgress::kNotMoved;
  }
}

}  // namespace crossword

#include "platform/posix/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <string>

namespace crossword {
namespace {

constexpr int kMaxTemporaryAttempts = 100;

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {};
  return path.substr(0, slash + 1);
}

// The hidden name a save of `base` writes to first: ".BASE.PID.STAMP.COUNT.tmp".
bool IsTemporaryOf(const std::string& entry, const std::string& base) {
  const std::string prefix = "." + base + ".";
  const std::string suffix = ".tmp";
  return entry.size() > prefix.size() + suffix.size() && entry.starts_with(prefix) && entry.ends_with(suffix);
}

// Removes the temporary files of earlier saves whose writer is gone. A writer holds an
// exclusive lock on its temporary file from creating it until it is renamed or removed, and the
// system drops the lock when the writer dies however it dies: a file that can be locked has
// no writer any more. A file that another program's save is writing stays.
void RemoveStaleTemporaries(const std::string& folder, const std::string& base) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (!IsTemporaryOf(name, base)) continue;
    const std::string path = folder + name;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) continue;
    struct stat st {};
    const bool ours = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
    if (ours && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      // Still the same file under that name, not one a new writer has just put there.
      struct stat now {};
      if (::lstat(path.c_str(), &now) == 0 && now.st_ino == st.st_ino && now.st_dev == st.st_dev) {
        ::unlink(path.c_str());
      }
    }
    ::close(fd);
  }
  ::closedir(dir);
}

// A save may not replace a file the player may not write, or one that is not theirs: that is
// the player's way of keeping a file as it is. Returns 0 when the save may go on; `mode` is then
// the old file's permission bits, or -1 when there is no old file to take them from.
int CheckTarget(const std::string& target, int& mode) {
  mode = -1;
  struct stat st {};
  if (::lstat(target.c_str(), &st) != 0) return file_error::kNone;  // no file yet
  if (!S_ISREG(st.st_mode)) return file_error::kNone;               // a link is replaced; a folder fails later
  // The owner's write bit counts for everyone, root too, as a read-only file did on the PC.
  if (st.st_uid != ::geteuid() || (st.st_mode & S_IWUSR) == 0 ||
      ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
    return file_error::kPermissionDenied;
  }
  mode = static_cast<int>(st.st_mode & 07777);
  return file_error::kNone;
}

}  // namespace

int PosixFileSystem::FailureNumber(int errnoValue) {
  switch (errnoValue) {
    case 0: return file_error::kNone;
    case ENOENT: return file_error::kFileNotFound;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ: return file_error::kBadFileName;
    case EBADF: return file_error::kBadFileNameOrNumber;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY: return file_error::kPermissionDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return file_error::kDiskFull;
    case EIO: return file_error::kDeviceIo;
    case EMFILE:
    case ENFILE: return file_error::kTooManyFiles;
    case ENOTDIR:
    case ELOOP: return file_error::kPathNotFound;
    default: return file_error::kPathFileAccess;
  }
}

int PosixFileSystem::OpenForReading(const std::string& name, Handle& handle) {
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return FailureNumber(errno);
  // Only a regular file holds a saved game; a folder or a device is no file to read.
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int error = FailureNumber(errno);
    ::close(fd);
    return error;
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return file_error::kPathFileAccess;
  }
  handle = fd;
  return file_error::kNone;
}

int PosixFileSystem::Read(Handle handle, char* buffer, std::size_t size, std::size_t& got) {
  for (;;) {
    const ssize_t n = ::read(handle, buffer, size);
    if (n >= 0) {
      got = static_cast<std::size_t>(n);
      return file_error::kNone;
    }
    if (errno != EINTR) return FailureNumber(errno);
  }
}

int PosixFileSystem::CreateTemporary(const std::string& target, Handle& handle, std::string& name) {
  static std::atomic<unsigned> counter{0};
  const auto stamp = static_cast<unsigned long>(std::chrono::steady_clock::now().time_since_epoch().count());
  const std::string folder = FolderOf(target);
  const std::string base = target.substr(folder.size());
  int mode = -1;
  if (const int error = CheckTarget(target, mode)) return error;
  RemoveStaleTemporaries(folder, base);
  for (int attempt = 0; attempt < kMaxTemporaryAttempts; ++attempt) {
    char suffix[48];
    std::snprintf(suffix, sizeof suffix, ".%ld.%lx.%u.tmp", static_cast<long>(::getpid()), stamp, counter++);
    // Hidden, beside the target, so that the rename stays within one file system.
    std::string candidate = folder;
    candidate.append(".").append(base).append(suffix);
    const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) {
      if (errno != EEXIST) return FailureNumber(errno);
      continue;
    }
    // Locked while it is written (see RemoveStaleTemporaries). Another save may have found it
    // unlocked in the moment before and removed it: then it is no place to write to. A file
    // system without locks gives no lock to anyone, so nothing removes the file there either.
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    struct stat st {};
    if ((!locked && errno == EWOULDBLOCK) || (locked && (::fstat(fd, &st) != 0 || st.st_nlink == 0))) {
      ::close(fd);
      continue;
    }
    // The old file's permission bits, set by number so that the umask does not narrow them.
    if (mode >= 0 && ::fchmod(fd, static_cast<mode_t>(mode)) != 0) {
      const int error = FailureNumber(errno);
      ::close(fd);
      ::unlink(candidate.c_str());
      return error;
    }
    handle = fd;
    name = std::move(candidate);
    return file_error::kNone;
  }
  return file_error::kPathFileAccess;
}

int PosixFileSystem::Write(Handle handle, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(handle, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return FailureNumber(errno);
    }
    if (n == 0) return file_error::kDiskFull;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return file_error::kNone;
}

int PosixFileSystem::Flush(Handle handle) { return ::fsync(handle) == 0 ? file_error::kNone : FailureNumber(errno); }

int PosixFileSystem::Close(Handle handle) { return ::close(handle) == 0 ? file_error::kNone : FailureNumber(errno); }

int PosixFileSystem::Rename(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) return FailureNumber(errno);
  // Make the new name durable too; a folder that cannot be synced loses nothing already written.
  const std::string folder = FolderOf(to);
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
  return file_error::kNone;
}

int PosixFileSystem::Remove(const std::string& name) {
  return ::unlink(name.c_str()) == 0 ? file_error::kNone : FailureNumber(errno);
}

}  // namespace crossword

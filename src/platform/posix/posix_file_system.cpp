#include "platform/posix/posix_file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>

#include "platform/posix/file_change_watch.h"
#include "platform/posix/temporary_file.h"

namespace crossword {
namespace {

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

constexpr int kMostAsideNames = 100;

// This thread's last failure, as the system reported it and as the game's failure number.
thread_local int lastErrno = 0;
thread_local int lastFailure = file_error::kNone;

int Noted(int errnoValue, int failure) {
  lastErrno = errnoValue;
  lastFailure = failure;
  return failure;
}

int Failed(int errnoValue) { return Noted(errnoValue, PosixFileSystem::FailureNumber(errnoValue)); }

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

FileKind PosixFileSystem::KindOf(const std::string& name) {
  struct stat st {};
  // A save writes beside the file its links lead to: that folder's file system counts.
  const std::string folder = FolderOf(FollowLinks(name));
  struct statvfs fs {};
  const bool readOnly = ::statvfs(folder.empty() ? "." : folder.c_str(), &fs) == 0 && (fs.f_flag & ST_RDONLY) != 0;
  if (::lstat(name.c_str(), &st) != 0) return readOnly ? FileKind::kOnReadOnlyFileSystem : FileKind::kUnknown;
  if (S_ISLNK(st.st_mode) && ::stat(name.c_str(), &st) != 0) {
    if (errno == ELOOP) return FileKind::kLinkLoop;
    return errno == ENOENT ? FileKind::kLinkToNothing : FileKind::kUnknown;
  }
  if (S_ISDIR(st.st_mode)) return FileKind::kFolder;
  if (S_ISFIFO(st.st_mode)) return FileKind::kNamedPipe;
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return FileKind::kDevice;
  if (S_ISSOCK(st.st_mode)) return FileKind::kSocket;
  return readOnly ? FileKind::kOnReadOnlyFileSystem : FileKind::kUnknown;
}

FileKind PosixFileSystem::KindAt(const std::string& name) { return KindOf(name); }

int PosixFileSystem::OpenForReading(const std::string& name, Handle& handle) {
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    const int error = errno;
    // A link at the name that leads nowhere is something in the place of the file, not the
    // absence of a saved game.
    const FileKind kind = error == ENOENT || error == ELOOP ? KindOf(name) : FileKind::kUnknown;
    if (kind == FileKind::kLinkToNothing || kind == FileKind::kLinkLoop)
      return Noted(error, file_error::kPathFileAccess);
    return Failed(error);
  }
  // Only a regular file holds a saved game; a folder or a device is no file to read.
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int error = Failed(errno);
    ::close(fd);
    return error;
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return Noted(S_ISDIR(st.st_mode) ? EISDIR : 0, file_error::kPathFileAccess);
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
    if (errno != EINTR) return Failed(errno);
  }
}

int PosixFileSystem::CreateTemporary(const std::string& link, Handle& handle, std::string& name) {
  // The progress file's link is saved through, as editors do: its target is replaced in its own
  // folder and the link stays as it is. Anything else is replaced where it stands.
  const std::string target = link == throughLinks_ ? FollowLinks(link) : link;
  const std::string folder = FolderOf(target);
  const std::string base = target.substr(folder.size());
  int mode = -1;
  if (const int error = CheckTarget(target, mode)) return Noted(EACCES, error);
  RemoveStaleTemporaries(folder, IsTemporaryOf, base);
  TemporaryFile file;
  if (const int error = crossword::CreateTemporary(target, file)) return Failed(error);
  // The old file's permission bits, set by number so that the umask does not narrow them.
  if (mode >= 0 && ::fchmod(file.fd, static_cast<mode_t>(mode)) != 0) {
    const int error = Failed(errno);
    ::unlink(file.name.c_str());
    Release(file);
    return error;
  }
  handle = file.fd;
  name = file.name;
  const std::lock_guard lock(guard_);
  locks_[file.name] = file.lock;
  targets_[file.name] = target;
  return file_error::kNone;
}

void PosixFileSystem::ReleaseLock(const std::string& name) {
  const std::lock_guard lock(guard_);
  const auto held = locks_.find(name);
  targets_.erase(name);
  if (held == locks_.end()) return;
  ::close(held->second);
  locks_.erase(held);
}

int PosixFileSystem::Write(Handle handle, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(handle, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return Failed(errno);
    }
    if (n == 0) return file_error::kDiskFull;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return file_error::kNone;
}

int PosixFileSystem::SyncFile(int fd) { return ::fsync(fd) == 0 ? 0 : errno; }

int PosixFileSystem::SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int synced = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return synced;
}

int PosixFileSystem::Flush(Handle handle) {
  const int error = SyncFile(handle);
  return error == 0 ? file_error::kNone : Failed(error);
}

int PosixFileSystem::Close(Handle handle) { return ::close(handle) == 0 ? file_error::kNone : Failed(errno); }

int PosixFileSystem::Rename(const std::string& from, const std::string& link) {
  std::string to = link;
  {
    const std::lock_guard lock(guard_);
    if (const auto target = targets_.find(from); target != targets_.end()) to = target->second;
  }
  const int renamed = ::rename(from.c_str(), to.c_str());
  const int error = errno;
  // The temporary file's lock is held until here, so that no other save's clean-up takes it.
  ReleaseLock(from);
  if (renamed != 0) return Failed(error);
  // The new name is durable only once the folder is: a folder whose sync fails may lose it,
  // which is a failed save. A file system that has no sync for folders loses nothing by that.
  const int synced = SyncFolder(FolderOf(to));
  if (synced != 0 && synced != EINVAL && synced != ENOTSUP && synced != EACCES) return Failed(synced);
  return file_error::kNone;
}

int PosixFileSystem::Remove(const std::string& name) {
  const int removed = ::unlink(name.c_str());
  const int error = errno;
  ReleaseLock(name);
  if (removed == 0) return file_error::kNone;
  // Nothing to remove is no failure to tell of: it keeps the one before, such as a failed
  // rename's, whose temporary file is removed after it.
  if (error == ENOENT) return FailureNumber(error);
  return Failed(error);
}

int PosixFileSystem::MoveAside(const std::string& name, std::string_view why, std::string& aside) {
  struct stat st {};
  if (::lstat(name.c_str(), &st) != 0) return Failed(errno);
  // Only a plain file is a file to keep; a folder or a link at the name stays where it is.
  if (!S_ISREG(st.st_mode)) return Noted(0, file_error::kPathFileAccess);
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "-%Y%m%d-%H%M%S", &local);
  const std::string stem = name + "-" + std::string(why) + stamp;
  for (int n = 1; n <= kMostAsideNames; ++n) {
    const std::string candidate = n == 1 ? stem : stem + "-" + std::to_string(n);
    const int failure = PutAside(name, candidate);
    if (failure == EEXIST) continue;
    if (failure != 0) return Failed(failure);
    aside = candidate;
    SyncFolder(FolderOf(name));  // the file is kept either way
    return file_error::kNone;
  }
  return file_error::kPathFileAccess;
}

std::string PosixFileSystem::SystemWordsOf(int failure) {
  if (failure == file_error::kNone || failure != lastFailure || lastErrno == 0) return {};
  return std::strerror(lastErrno);
}

std::string PosixFileSystem::SystemReason(int failure) {
  const std::string words = SystemWordsOf(failure);
  return words.empty() ? words : words + ", error " + std::to_string(lastErrno);
}

PosixFileSystem::~PosixFileSystem() {
  for (const auto& [name, lock] : locks_) ::close(lock);
}

}  // namespace crossword

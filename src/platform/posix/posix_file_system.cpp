#include "platform/posix/posix_file_system.h"

#include <fcntl.h>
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
  for (int attempt = 0; attempt < kMaxTemporaryAttempts; ++attempt) {
    char suffix[48];
    std::snprintf(suffix, sizeof suffix, ".%ld.%lx.%u.tmp", static_cast<long>(::getpid()), stamp, counter++);
    // Hidden, beside the target, so that the rename stays within one file system.
    std::string candidate = folder;
    candidate.append(".").append(base).append(suffix);
    const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd >= 0) {
      handle = fd;
      name = std::move(candidate);
      return file_error::kNone;
    }
    if (errno != EEXIST) return FailureNumber(errno);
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

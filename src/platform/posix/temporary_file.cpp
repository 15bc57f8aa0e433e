#include "platform/posix/temporary_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>

namespace crossword {
namespace {

constexpr int kMaxAttempts = 100;
constexpr int kMostLinks = 40;  // as many as the system follows in one path

bool AllOf(std::string_view text, bool (*is)(char)) {
  if (text.empty()) return false;
  for (const char c : text) {
    if (!is(c)) return false;
  }
  return true;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f'); }

// "PID.STAMP.COUNT": decimal, hexadecimal, decimal.
bool IsTail(std::string_view tail) {
  const std::size_t first = tail.find('.');
  const std::size_t second = first == std::string_view::npos ? first : tail.find('.', first + 1);
  if (second == std::string_view::npos) return false;
  return AllOf(tail.substr(0, first), IsDigit) && AllOf(tail.substr(first + 1, second - first - 1), IsHexDigit) &&
         AllOf(tail.substr(second + 1), IsDigit);
}

}  // namespace

std::string FollowLinks(std::string path) {
  for (int i = 0; i < kMostLinks; ++i) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 256) + 1, '\0');
    const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= target.size()) return path;
    target.resize(static_cast<std::size_t>(n));
    path = target[0] == '/' ? target : FolderOf(path).append(target);
  }
  return path;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {};
  return path.substr(0, slash + 1);
}

bool IsTemporaryOf(std::string_view entry, std::string_view base) {
  constexpr std::string_view kSuffix = ".tmp";
  if (entry.size() < base.size() + 2 + kSuffix.size() || entry[0] != '.' || !entry.ends_with(kSuffix)) return false;
  entry.remove_prefix(1);
  if (!entry.starts_with(base) || entry[base.size()] != '.') return false;
  entry.remove_prefix(base.size() + 1);
  entry.remove_suffix(kSuffix.size());
  return IsTail(entry);
}

int CreateTemporary(const std::string& target, TemporaryFile& file) {
  static std::atomic<unsigned> counter{0};
  const auto stamp = static_cast<unsigned long>(std::chrono::steady_clock::now().time_since_epoch().count());
  const std::string folder = FolderOf(target);
  const std::string base = target.substr(folder.size());
  for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, ".%ld.%lx.%u.tmp", static_cast<long>(::getpid()), stamp, counter++);
    // Hidden, beside the target, so that the rename stays within one file system.
    std::string candidate = folder;
    candidate.append(".").append(base).append(suffix);
    const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) {
      if (errno != EEXIST) return errno;
      continue;
    }
    // Another writer's clean-up may have found the file unlocked in the moment before and
    // removed it: then it is no place to write to. A file system without locks gives no lock to
    // anyone, so nothing removes the file there either.
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    const int lockErrno = errno;
    struct stat st {};
    if ((!locked && lockErrno == EWOULDBLOCK) || (locked && (::fstat(fd, &st) != 0 || st.st_nlink == 0))) {
      ::close(fd);
      continue;
    }
    // The lock belongs to the open file, which a second descriptor keeps open once the first
    // is closed: the lock lasts until the rename is done.
    const int lock = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (lock < 0) {
      const int error = errno;
      ::close(fd);
      ::unlink(candidate.c_str());
      return error;
    }
    file.fd = fd;
    file.lock = lock;
    file.name = std::move(candidate);
    return 0;
  }
  return EEXIST;
}

void Release(TemporaryFile& file) {
  if (file.fd >= 0) ::close(file.fd);
  if (file.lock >= 0) ::close(file.lock);
  file.fd = file.lock = -1;
}

void RemoveStaleTemporaries(const std::string& folder, bool (*matches)(std::string_view entry, std::string_view base),
                            std::string_view base) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (!matches(name, base)) continue;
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

void RemoveLeftWrites(const std::string& target) {
  const std::string folder = FolderOf(target);
  const std::string base = target.substr(folder.size());
  RemoveStaleTemporaries(folder, IsTemporaryOf, base);
}

}  // namespace crossword

#include "platform/posix/file_change_watch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/posix/temporary_file.h"

namespace crossword {
namespace {

// More than any progress file holds: a larger file is compared by its first bytes.
constexpr std::size_t kBytesCompared = 1 << 16;
constexpr int kMostAsideNames = 100;
constexpr const char* kSaveExtension = ".sav";
constexpr std::size_t kCellsOfALine = 125;

}  // namespace

FileState StateOf(const std::string& path) {
  FileState state;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return state;
  state.exists = true;
  state.folder = S_ISDIR(st.st_mode);
  state.changedAt = st.st_mtim;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0 || !S_ISREG(st.st_mode)) {
    if (fd >= 0) ::close(fd);
    return state;
  }
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return state;
    }
    if (n == 0 || state.bytes.size() >= kBytesCompared) break;
    state.bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  state.read = true;
  return state;
}

bool ChangedSince(const FileState& seen, const FileState& now) {
  if (!now.exists) return false;
  return !seen.exists || seen.read != now.read || seen.bytes != now.bytes;
}

std::string WhatIsThere(const FileState& now) {
  if (now.folder) return "the folder there";
  if (!now.read) return "what is there, which is no file,";
  // A saved game as the loader takes one: a first line of letters, or one cut short.
  const std::size_t end = now.bytes.find_first_of("\r\n");
  const std::string_view line = std::string_view(now.bytes).substr(0, end);
  const bool letter = line.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") != std::string::npos;
  const bool savedGame = !now.bytes.empty() && (letter || line.size() < kCellsOfALine);
  return savedGame ? "the other game" : "the file there, which holds no saved game,";
}

std::string AsideName(const std::string& path, const std::timespec& changedAt) {
  std::string stem = path;
  if (stem.ends_with(kSaveExtension)) stem.resize(stem.size() - std::strlen(kSaveExtension));
  std::tm local{};
  const std::time_t seconds = changedAt.tv_sec;
  localtime_r(&seconds, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "-changed-%Y%m%d-%H%M%S", &local);
  for (int n = 1; n <= kMostAsideNames; ++n) {
    std::string name = stem + stamp + (n == 1 ? "" : "-" + std::to_string(n)) + kSaveExtension;
    struct stat st {};
    if (::lstat(name.c_str(), &st) != 0 && errno == ENOENT) return name;
  }
  return {};
}

int PutAside(const std::string& path, const std::string& aside) {
  if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // A file system without the no-replace rename: a link never replaces either.
  if (::link(path.c_str(), aside.c_str()) != 0) return errno;
  return ::unlink(path.c_str()) == 0 ? 0 : errno;
}

std::string ChangedAtInWords(const std::timespec& changedAt) {
  std::tm local{};
  const std::time_t seconds = changedAt.tv_sec;
  localtime_r(&seconds, &local);
  char words[96];
  std::strftime(words, sizeof words, "%A %e %B %Y at %H:%M:%S", &local);
  std::string text = words;
  // "%e" pads a one-digit day with a space.
  if (const std::size_t doubled = text.find("  "); doubled != std::string::npos) text.erase(doubled, 1);
  return text;
}

void FileChangeWatch::Seen(const std::string& path) {
  seen_ = StateOf(path);
  seenAny_ = true;
}

ChangedFileAnswer FileChangeWatch::BeforeReplacing(const std::string& path) {
  const FileState now = StateOf(path);
  if (!seenAny_ || !ChangedSince(seen_, now)) return ChangedFileAnswer::kReplace;
  // A link's target is what a save replaces: the other file is kept beside it.
  const std::string target = FollowLinks(path);
  const ChangedFile changed{path, ChangedAtInWords(now.changedAt), AsideName(target, now.changedAt), WhatIsThere(now)};
  const ChangedFileAnswer answer = ask_ ? ask_(changed) : ChangedFileAnswer::kReplace;
  if (answer != ChangedFileAnswer::kKeepBoth) return answer;
  const int failure = changed.aside.empty() ? EEXIST : PutAside(target, changed.aside);
  if (failure != 0) {
    std::fprintf(stderr, "crossword: cannot keep %s as %s: %s; nothing is saved\n", target.c_str(),
                 changed.aside.c_str(), std::strerror(failure));
    return ChangedFileAnswer::kLeave;
  }
  return ChangedFileAnswer::kKeepBoth;
}

}  // namespace crossword

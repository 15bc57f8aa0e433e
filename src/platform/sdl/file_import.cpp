// crossword --import: the letters of an ipuz or .puz file of this issue as the saved game.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "formats/imported_letters.h"
#include "lifecycle/progress_questions.h"
#include "lifecycle/unsaved_letters.h"
#include "machine/file_service.h"
#include "platform/posix/file_change_watch.h"
#include "platform/posix/posix_file_system.h"
#include "platform/sdl/file_command.h"

namespace crossword::sdl {
namespace {

int Refuse(const Options& options, const std::string& why) {
  std::fprintf(stderr, "crossword: %s is not imported: %s; nothing was changed\n", options.importFrom.c_str(),
               why.c_str());
  return 1;
}

// Up to one byte more than an import takes, so that a larger file is told as such; "-" is
// standard input. 0 or the errno value.
int ReadUpToLimit(const std::string& name, std::string& bytes) {
  const int fd = name == "-" ? STDIN_FILENO : ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return errno;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    if (fd != STDIN_FILENO) ::close(fd);
    return EISDIR;
  }
  char buffer[65536];
  int failure = 0;
  while (bytes.size() <= formats::kMostImportBytes) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) failure = errno;
    if (n <= 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  if (fd != STDIN_FILENO) ::close(fd);
  return failure;
}

std::string Letters(int count) { return std::to_string(count) + (count == 1 ? " letter" : " letters"); }

// Why the letters cannot replace what is kept at `path` and beside it, or "" when they can
// (with --force, anything can but a file that cannot be read).
std::string InTheWay(const Options& options, const std::string& path, const SavedGame& saved,
                     const formats::ImportedLetters& taken) {
  if (saved.exists && saved.failure != 0) {
    return "cannot read " + path + ": " + std::string(FailureReason(saved.failure));
  }
  if (options.force) return {};
  if (saved.failure == 0 && IsSavedGame(saved.lines)) {
    const int differ = formats::DifferingCells(saved.lines.board.letters, taken.letters);
    if (differ > 0) {
      return path + " holds a saved game in which " + Letters(differ) +
             " differ from the file's (--force replaces it and keeps the old file beside it)";
    }
  }
  const SavedGame copy = ReadSavedGame(path + kRecoverySuffix);
  if (copy.exists && (copy.failure != 0 || copy.lines.board.letters != taken.letters)) {
    return "letters typed after the last save are kept in " + path + kRecoverySuffix + " (--force replaces them)";
  }
  return {};
}

}  // namespace

int ImportLetters(const Options& options, const std::string& progressPath, bool gameOpen) {
  std::string bytes;
  if (const int failure = ReadUpToLimit(options.importFrom, bytes); failure != 0) {
    return Refuse(options, std::strerror(failure));
  }
  const formats::ImportedLetters taken = formats::ReadLetters(bytes);
  if (!taken.Taken()) return Refuse(options, taken.refusal);
  if (gameOpen) return Refuse(options, "a game is open on " + progressPath + " (import once it has ended)");
  const SavedGame saved = ReadSavedGame(progressPath);
  if (const std::string why = InTheWay(options, progressPath, saved, taken); !why.empty()) return Refuse(options, why);
  if (!taken.warning.empty())
    std::fprintf(stderr, "crossword: %s: %s\n", options.importFrom.c_str(), taken.warning.c_str());

  const bool read = saved.failure == 0 && saved.lines.lineFailure == 0;
  if (read && IsSavedGame(saved.lines) && formats::DifferingCells(saved.lines.board.letters, taken.letters) > 0) {
    const std::string aside = AsideName(progressPath, StateOf(progressPath).changedAt);
    if (const int failure = aside.empty() ? EEXIST : PutAside(progressPath, aside); failure != 0) {
      return Refuse(options, "the saved game could not be kept aside: " + std::string(std::strerror(failure)));
    }
    std::fprintf(stderr, "crossword: the saved game that was in %s is kept as %s\n", progressPath.c_str(),
                 aside.c_str());
  }
  PosixFileSystem fileSystem;
  FileService files(fileSystem);
  int lastError = 0;
  const SavedBoard board{taken.letters, read ? saved.lines.board.cursorCell : std::int16_t{1}};
  if (const int failure = WriteProgressFile(files, progressPath, board, lastError); failure != 0) {
    std::fprintf(stderr, "crossword: could not save %s: %s (error %d)\n", progressPath.c_str(),
                 std::string(FailureReason(failure, files.KindAt(progressPath))).c_str(), failure);
    return 1;
  }
  // As a save at Y does, the letters typed since the last save are given up.
  files.Remove(progressPath + kRecoverySuffix);
  int count = 0;
  for (const char letter : taken.letters) count += letter != kEmptyCell ? 1 : 0;
  std::fprintf(stderr, "crossword: %s of %s saved in %s\n", Letters(count).c_str(), options.importFrom.c_str(),
               progressPath.c_str());
  return 0;
}

}  // namespace crossword::sdl

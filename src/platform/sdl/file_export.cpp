// crossword --export: the issue with the saved game's letters as ipuz, .puz or a PDF page.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "formats/imported_letters.h"
#include "formats/ipuz.h"
#include "formats/puz.h"
#include "lifecycle/progress_questions.h"
#include "platform/paper/pdf_page.h"
#include "platform/posix/file_change_watch.h"
#include "platform/posix/temporary_file.h"
#include "platform/sdl/file_command.h"

namespace crossword::sdl {
namespace {

int Refuse(const Options& options, const std::string& why) {
  std::fprintf(stderr, "crossword: %s is not written: %s\n", options.exportTo.c_str(), why.c_str());
  return 1;
}

int WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : EIO;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

// Puts the written temporary in the place of `target`: a link there is replaced, never written
// through; without `replace`, whatever is at `target` stays and the move fails.
int Move(const std::string& temporary, const std::string& target, bool replace) {
  if (replace) return ::rename(temporary.c_str(), target.c_str()) == 0 ? 0 : errno;
  return PutAside(temporary, target);
}

// Writes `bytes` to `target` as every file of the game is written: a temporary file beside it,
// complete on the disk, renamed into its place. 0 or the errno value.
int WriteFile(const std::string& target, const std::string& bytes, bool replace) {
  TemporaryFile file;
  if (const int failure = CreateTemporary(target, file); failure != 0) return failure;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  int failure = ::fchmod(file.fd, 0666 & ~mask) == 0 ? 0 : errno;
  if (failure == 0) failure = WriteAll(file.fd, bytes);
  if (failure == 0 && ::fsync(file.fd) != 0) failure = errno;
  if (::close(file.fd) != 0 && failure == 0) failure = errno;
  file.fd = -1;
  if (failure == 0) failure = Move(file.name, target, replace);
  if (failure != 0) ::unlink(file.name.c_str());
  Release(file);
  return failure;
}

formats::FileFormat ChosenFormat(const Options& options) {
  if (options.format == "ipuz") return formats::FileFormat::kIpuz;
  if (options.format == "puz") return formats::FileFormat::kPuz;
  if (options.format == "pdf") return formats::FileFormat::kPdf;
  return options.exportTo == "-" ? formats::FileFormat::kUnknown : formats::FormatOfName(options.exportTo);
}

}  // namespace

int ExportIssue(const Options& options, const std::string& progressPath) {
  const formats::FileFormat format = ChosenFormat(options);
  if (format == formats::FileFormat::kUnknown) {
    return Refuse(options, options.exportTo == "-"
                               ? "standard output needs --format=ipuz, puz or pdf"
                               : "its name ends in none of .ipuz, .puz and .pdf (or give --format)");
  }
  const SavedGame saved = ReadSavedGame(progressPath);
  if (saved.exists && saved.failure != 0) {
    return Refuse(options, "cannot read " + progressPath + ": " + std::string(FailureReason(saved.failure)));
  }
  std::array<char, kCellCount> letters{};
  letters.fill(kEmptyCell);
  if (saved.failure == 0 && saved.lines.lineFailure == 0) letters = saved.lines.board.letters;
  std::string bytes;
  if (format == formats::FileFormat::kIpuz) bytes = formats::WriteIpuz(letters);
  if (format == formats::FileFormat::kPuz) bytes = formats::WritePuz(letters);
  if (format == formats::FileFormat::kPdf) {
    const formats::PaperSize paper = options.paper == "letter" ? formats::kLetter
                                     : options.paper == "a4"   ? formats::kA4
                                                               : paper::LocalePaper();
    std::string error;
    bytes = paper::PdfPage(paper, options.withLetters ? &letters : nullptr, error);
    if (bytes.empty()) return Refuse(options, "cairo: " + error);
  }
  if (options.exportTo == "-") {
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
    return written && std::fflush(stdout) == 0 ? 0 : Refuse(options, std::strerror(errno));
  }
  struct stat st {};
  if (!options.force && ::lstat(options.exportTo.c_str(), &st) == 0) {
    return Refuse(options, "a file of that name is there already (--force replaces it)");
  }
  if (const int failure = WriteFile(options.exportTo, bytes, options.force); failure != 0) {
    return Refuse(options, failure == EEXIST ? "a file of that name is there already (--force replaces it)"
                                             : std::strerror(failure));
  }
  return 0;
}

}  // namespace crossword::sdl

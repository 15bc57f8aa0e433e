// Arbitrary bytes as a progress file on the disk, read as the game reads it at start-up: through
// the POSIX file system and the progress file's reader, with no game played. What is read must
// keep the board's rules and be exactly what the same bytes give when read from memory.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "lifecycle/progress_file.h"
#include "machine/file_service.h"
#include "platform/posix/posix_file_system.h"
#include "support/fake_file_system.h"

namespace {

using namespace crossword;

// A private folder for the file, made once; /dev/shm keeps the disk out of it where there is one.
const std::string& FilePath() {
  static const std::string path = [] {
    std::string folder = (::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + std::string("/fuzz-read-XXXXXX");
    if (::mkdtemp(folder.data()) == nullptr) std::abort();
    return folder + "/ruzud7.sav";
  }();
  return path;
}

void WriteFile(const std::string& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) || ::close(fd) != 0) {
    std::abort();
  }
}

ProgressLines Read(FileSystem& files, const std::string& name, int& opened) {
  FileService service(files);
  InputFile file;
  opened = service.OpenForReading(name, file);
  return opened == file_error::kNone ? ReadProgressLines(file) : ProgressLines{};
}

bool Same(const ProgressLines& a, const ProgressLines& b) {
  return a.board == b.board && a.lineFailure == b.lineFailure && a.cursorFailure == b.cursorFailure &&
         a.counts == b.counts && a.exact == b.exact;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string& path = FilePath();
  WriteFile(path, bytes);

  PosixFileSystem disk;
  int opened = -1;
  const ProgressLines read = Read(disk, path, opened);
  if (opened != file_error::kNone) std::abort();  // a plain file of any content opens

  for (const char letter : read.board.letters) {
    if (letter != kEmptyCell && (letter < 'A' || letter > 'Z')) std::abort();
  }
  if (read.board.cursorCell < 1 || read.board.cursorCell > kCellCount) std::abort();
  // A file as a save writes it starts with its letters line, byte for byte.
  if (read.exact) {
    for (std::size_t i = 0; i < read.board.letters.size(); ++i) {
      const char letter = read.board.letters[i];
      if (bytes[i] != (letter == kEmptyCell ? '\xFF' : letter)) std::abort();
    }
  }

  testing::FakeFileSystem memory;
  memory.files[kSaveFileName] = bytes;
  int openedInMemory = -1;
  if (!Same(read, Read(memory, kSaveFileName, openedInMemory)) || openedInMemory != opened) std::abort();
  return 0;
}

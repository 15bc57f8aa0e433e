// The file operations the progress file needs: open a named file for reading and read a line
// and an integer from it; open one for writing and write text, integers and line ends.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "machine/file_system.h"

namespace crossword {

// A file opened for reading. Only its first bytes are read (`kReadLimit`), so that no file,
// however large, costs more than that.
class InputFile {
 public:
  static constexpr std::size_t kReadLimit = 4096;

  // The text up to the next line end (CR, LF or CR LF), without it.
  int ReadLine(std::string& line);
  // A signed decimal integer: line ends and spaces before it are skipped, and it ends at the
  // first space, comma or line end. On a failure `value` is left as it was.
  int ReadInteger(int& value);

 private:
  friend class FileService;
  std::string bytes_;
  std::size_t position_ = 0;
};

// A file opened for writing. The bytes go to a new file beside the target, which takes the
// target's place only when `Close` has written it completely to the disk; until then, and
// after any failure, the target stays exactly as it was.
class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();

  int WriteText(std::string_view text);
  // A number as a line of a text file holds it: a space or "-", the digits, a space.
  int WriteInteger(int value);
  int WriteLineEnd();
  int Close();

 private:
  friend class FileService;
  int Fail(int error);
  void Discard();

  FileSystem* files_ = nullptr;
  FileSystem::Handle handle_ = -1;
  std::string target_;
  std::string temporary_;
  bool open_ = false;
  int failure_ = file_error::kNone;
};

class FileService {
 public:
  explicit FileService(FileSystem& files) : files_(files) {}

  int OpenForReading(const std::string& name, InputFile& file);
  int OpenForWriting(const std::string& name, OutputFile& file);
  int Remove(const std::string& name);
  int MoveAside(const std::string& name, std::string_view why, std::string& aside) {
    return files_.MoveAside(name, why, aside);
  }
  FileKind KindAt(const std::string& name) { return files_.KindAt(name); }
  std::string SystemReason(int failure) { return files_.SystemReason(failure); }

 private:
  FileSystem& files_;
};

}  // namespace crossword

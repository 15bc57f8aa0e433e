// Arbitrary bytes as a file brought into the page: the import check never crashes, and what it
// takes is no larger than the game reads and is a saved game the loader offers, each cell the
// first line's letter (a capital for a small one) or empty.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "lifecycle/progress_file.h"
#include "machine/file_service.h"
#include "platform/web/progress_check.h"
#include "support/fake_file_system.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace crossword;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (!web::IsProgressFile(bytes)) return 0;
  if (bytes.size() > InputFile::kReadLimit) std::abort();
  testing::FakeFileSystem memory;
  memory.files[kSaveFileName] = std::string(bytes);
  FileService files(memory);
  InputFile file;
  if (files.OpenForReading(kSaveFileName, file) != file_error::kNone) std::abort();
  const ProgressLines read = ReadProgressLines(file);
  if (read.lineFailure != file_error::kNone || !read.counts) std::abort();
  const std::string_view line = bytes.substr(0, bytes.find_first_of("\r\n"));
  for (std::size_t i = 0; i < read.board.letters.size(); ++i) {
    const char c = i < line.size() ? line[i] : '\0';
    const char expected = c >= 'A' && c <= 'Z'   ? c
                          : c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A')
                                                 : kEmptyCell;
    if (read.board.letters[i] != expected) std::abort();
  }
  return 0;
}

#include "platform/web/progress_check.h"

#include <algorithm>
#include <string>

#include "display/file_service.h"
#include "lifecycle/progress_file.h"
#include "platform/web/key_value_store.h"
#include "platform/web/store_file_system.h"
#include "play/board_state.h"

namespace crossword::web {
namespace {

constexpr char kEmptyMark = '\xFF';

bool IsCellByte(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == kEmptyMark; }

}  // namespace

bool IsProgressFile(std::string_view bytes) {
  if (bytes.size() > InputFile::kReadLimit) return false;
  // Read through the game's own file service, with its line and number rules.
  MemoryStore store;
  store.Put(kSaveFileName, bytes);
  StoreFileSystem fileSystem(store);
  FileService files(fileSystem);
  InputFile file;
  if (files.OpenForReading(kSaveFileName, file) != file_error::kNone) return false;
  std::string line;
  if (file.ReadLine(line) != file_error::kNone) return false;
  if (line.size() != static_cast<std::size_t>(kCellCount) || !std::all_of(line.begin(), line.end(), IsCellByte)) {
    return false;
  }
  int cell = 0;
  if (file.ReadInteger(cell) != file_error::kNone) return false;
  return cell >= 1 && cell <= kCellCount;
}

}  // namespace crossword::web

#include "platform/web/progress_check.h"

#include <string>

#include "lifecycle/progress_file.h"
#include "machine/file_service.h"
#include "model/game.h"
#include "platform/web/key_value_store.h"
#include "platform/web/store_file_system.h"

namespace crossword::web {

bool IsProgressFile(std::string_view bytes) {
  // Larger than the game ever reads: refused whole, before it is stored.
  if (bytes.size() > kImportLimit) return false;
  // Read through the game's own file service and its loader's reading of the lines.
  MemoryStore store;
  store.Put(kSaveFileName, bytes);
  StoreFileSystem fileSystem(store);
  FileService files(fileSystem);
  InputFile file;
  if (files.OpenForReading(kSaveFileName, file) != file_error::kNone) return false;
  return IsSavedGame(ReadProgressLines(file));
}

}  // namespace crossword::web

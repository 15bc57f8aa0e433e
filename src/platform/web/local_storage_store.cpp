#include "platform/web/local_storage_store.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

// The page's side, in page.js (C functions: outside any namespace).

// The stored bytes in a buffer from malloc (the caller frees it), with their length; the
// status says whether there were any.
EM_JS(char*, StorageGet, (const char* name, int* status, int* length),
      { return Module.crosswordStorageGet(UTF8ToString(name), status, length); });

EM_JS(int, StoragePut, (const char* name, const char* bytes, int length),
      { return Module.crosswordStoragePut(UTF8ToString(name), HEAPU8.subarray(bytes, bytes + length)) ? 1 : 0; });

EM_JS(int, StorageRemove, (const char* name), { return Module.crosswordStorageRemove(UTF8ToString(name)) ? 1 : 0; });

namespace crossword::web {
namespace {

// Status codes shared with page.js.
constexpr int kFound = 0;
constexpr int kMissing = 1;
constexpr int kDamaged = 2;

}  // namespace

StoreRead LocalStorageStore::Get(const std::string& name, std::string& bytes) {
  int status = kMissing;
  int length = 0;
  char* data = StorageGet(name.c_str(), &status, &length);
  if (data != nullptr) {
    bytes.assign(data, static_cast<std::size_t>(length));
    std::free(data);
  }
  switch (status) {
    case kFound: return StoreRead::kFound;
    case kMissing: return StoreRead::kMissing;
    case kDamaged: return StoreRead::kDamaged;
    default: return StoreRead::kUnavailable;
  }
}

bool LocalStorageStore::Put(const std::string& name, std::string_view bytes) {
  return StoragePut(name.c_str(), bytes.data(), static_cast<int>(bytes.size())) != 0;
}

bool LocalStorageStore::Remove(const std::string& name) { return StorageRemove(name.c_str()) != 0; }

}  // namespace crossword::web

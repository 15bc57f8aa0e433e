#include "platform/web/local_storage_store.h"

#include <cstdlib>

#include "platform/web/page_calls.h"

namespace crossword::web {
namespace {

// Status codes shared with page_storage.js.
constexpr int kFound = 0;
constexpr int kMissing = 1;
constexpr int kDamaged = 2;

}  // namespace

StoreRead LocalStorageStore::Get(const std::string& name, std::string& bytes) {
  int status = kMissing;
  int length = 0;
  char* data = page_storage_get(name.c_str(), &status, &length);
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
  return page_storage_put(name.c_str(), bytes.data(), static_cast<int>(bytes.size())) != 0;
}

bool LocalStorageStore::Remove(const std::string& name) { return page_storage_remove(name.c_str()) != 0; }

}  // namespace crossword::web

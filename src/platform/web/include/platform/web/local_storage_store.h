// The browser's localStorage as the page's key-value store: each value is the base64 of the
// file's bytes. A value that is refused (quota, storage switched off) is told to the player on
// the page, and kept so that Export can still give it as a file.
#pragma once

#include "platform/web/key_value_store.h"

namespace crossword::web {

class LocalStorageStore : public KeyValueStore {
 public:
  StoreRead Get(const std::string& name, std::string& bytes) override;
  bool Put(const std::string& name, std::string_view bytes) override;
  bool Remove(const std::string& name) override;
};

}  // namespace crossword::web

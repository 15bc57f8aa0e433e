// Where the page keeps files: named values that are replaced whole, as the browser's
// localStorage keeps them. The browser's store and an in-memory one implement it.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace crossword::web {

enum class StoreRead {
  kFound,
  kMissing,
  kDamaged,      // a value is there but does not decode to bytes
  kUnavailable,  // the store cannot be reached (storage switched off)
};

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;
  virtual StoreRead Get(const std::string& name, std::string& bytes) = 0;
  // Replaces the value in one step; on false the old value is still there.
  virtual bool Put(const std::string& name, std::string_view bytes) = 0;
  // Removes the value, if there is one; false when the store cannot be reached.
  virtual bool Remove(const std::string& name) = 0;
};

// A store in memory, for checking files before they are stored.
class MemoryStore : public KeyValueStore {
 public:
  StoreRead Get(const std::string& name, std::string& bytes) override {
    const auto found = values_.find(name);
    if (found == values_.end()) return StoreRead::kMissing;
    bytes = found->second;
    return StoreRead::kFound;
  }
  bool Put(const std::string& name, std::string_view bytes) override {
    values_[name] = std::string(bytes);
    return true;
  }
  bool Remove(const std::string& name) override {
    values_.erase(name);
    return true;
  }

 private:
  std::map<std::string, std::string> values_;
};

}  // namespace crossword::web

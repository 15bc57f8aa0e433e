#include "platform/web/store_file_system.h"

#include <algorithm>
#include <cstring>
#include <ctime>

namespace crossword::web {
namespace {

constexpr int kMostAsideNames = 100;

}  // namespace

int StoreFileSystem::OpenForReading(const std::string& name, Handle& handle) {
  OpenFile file;
  // A temporary file is never read by the game; only stored values are files to read.
  switch (store_.Get(name, file.bytes)) {
    case StoreRead::kFound: break;
    case StoreRead::kMissing: return file_error::kFileNotFound;
    // A value that does not decode is a file that cannot be read: no saved game, and the value
    // stays as it is until the next save.
    case StoreRead::kDamaged: return file_error::kDeviceIo;
    case StoreRead::kUnavailable: return file_error::kPermissionDenied;
  }
  handle = next_++;
  open_.emplace(handle, std::move(file));
  ++reads_;
  return file_error::kNone;
}

int StoreFileSystem::Read(Handle handle, char* buffer, std::size_t size, std::size_t& got) {
  const auto found = open_.find(handle);
  if (found == open_.end() || !found->second.temporary.empty()) return file_error::kBadFileNameOrNumber;
  OpenFile& file = found->second;
  got = std::min(size, file.bytes.size() - file.position);
  std::memcpy(buffer, file.bytes.data() + file.position, got);
  file.position += got;
  return file_error::kNone;
}

int StoreFileSystem::CreateTemporary(const std::string& target, Handle& handle, std::string& name) {
  name = target + "." + std::to_string(temporaries_++) + ".tmp";
  written_[name];
  handle = next_++;
  open_.emplace(handle, OpenFile{{}, 0, name});
  return file_error::kNone;
}

int StoreFileSystem::Write(Handle handle, std::string_view bytes) {
  const auto found = open_.find(handle);
  if (found == open_.end() || found->second.temporary.empty()) return file_error::kBadFileNameOrNumber;
  found->second.bytes.append(bytes);
  return file_error::kNone;
}

int StoreFileSystem::Flush(Handle handle) {
  return open_.contains(handle) ? file_error::kNone : file_error::kBadFileNameOrNumber;
}

int StoreFileSystem::Close(Handle handle) {
  const auto found = open_.find(handle);
  if (found == open_.end()) return file_error::kBadFileNameOrNumber;
  if (!found->second.temporary.empty()) written_[found->second.temporary] = std::move(found->second.bytes);
  open_.erase(found);
  return file_error::kNone;
}

int StoreFileSystem::Rename(const std::string& from, const std::string& to) {
  const auto found = written_.find(from);
  if (found == written_.end()) return file_error::kFileNotFound;
  // The browser refuses a value over its quota, or any value when storage is switched off;
  // the old value stays.
  if (!store_.Put(to, found->second)) return file_error::kDiskFull;
  written_.erase(found);
  ++stores_;
  return file_error::kNone;
}

int StoreFileSystem::Remove(const std::string& name) {
  // A temporary file is the file system's own; any other name is a stored value.
  if (written_.erase(name) == 1) return file_error::kNone;
  return store_.Remove(name) ? file_error::kNone : file_error::kPermissionDenied;
}

int StoreFileSystem::MoveAside(const std::string& name, std::string_view why, std::string& aside) {
  std::string bytes;
  // A value that does not decode cannot be copied: it stays where it is.
  if (store_.Get(name, bytes) != StoreRead::kFound) return file_error::kDeviceIo;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "-%Y%m%d-%H%M%S", &local);
  std::string candidate = name + "-" + std::string(why) + stamp;
  std::string taken;
  for (int n = 2; store_.Get(candidate, taken) != StoreRead::kMissing; ++n) {
    if (n > kMostAsideNames) return file_error::kPathFileAccess;
    candidate = name + "-" + std::string(why) + stamp + "-" + std::to_string(n);
  }
  if (!store_.Put(candidate, bytes)) return file_error::kDiskFull;
  if (!store_.Remove(name)) return file_error::kPermissionDenied;
  aside = candidate;
  return file_error::kNone;
}

}  // namespace crossword::web

/*
 * Gathers narration in memory and puts it at the wanted path in one step: the constructor creates
 * a temporary file, Say only appends to a string, and Finish writes, closes and renames. Until
 * Finish succeeds, nothing new appears at the path.
 */
#include "platform/headless/narration_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

namespace crossword::replay {

NarrationFile::NarrationFile(std::string path) : path_(std::move(path)) {
  RemoveLeftWrites(path_);
  if (CreateTemporary(path_, file_) != 0) file_ = {};
}

NarrationFile::~NarrationFile() {
  if (file_.lock < 0) return;
  ::unlink(file_.name.c_str());
  Release(file_);
}

// A question that must be answered is marked, as a live region marks it assertive.
void NarrationFile::Say(const std::string& message, Urgency urgency) {
  if (urgency == Urgency::kAssertive) words_ += "! ";
  words_ += message;
  words_ += '\n';
}

bool NarrationFile::Finish() {
  if (file_.fd < 0) return false;
  std::string_view rest = words_;
  while (!rest.empty()) {
    const ssize_t n = ::write(file_.fd, rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
  const int closed = ::close(file_.fd);
  // Cleared before the result of the close is looked at, so that a second Finish returns false at
  // once.
  file_.fd = -1;
  if (closed != 0 || std::rename(file_.name.c_str(), path_.c_str()) != 0) return false;
  Release(file_);
  return true;
}

}  // namespace crossword::replay

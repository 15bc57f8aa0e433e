#include "platform/headless/output_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/posix/temporary_file.h"

namespace crossword::replay {
namespace {

// A temporary file of any picture or text screen, as a killed run leaves it: ".NAME.png.…tmp".
bool IsOutputTemporary(std::string_view entry, std::string_view /*base*/) {
  using namespace std::string_view_literals;
  for (const std::string_view kind : {".png."sv, ".txt."sv, ".attr."sv}) {
    const std::size_t at = entry.rfind(kind);
    if (at != std::string_view::npos && at > 1 && IsTemporaryOf(entry, entry.substr(1, at + kind.size() - 2))) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool WriteOutputFile(const std::string& path, std::string_view bytes, std::string& error) {
  RemoveStaleTemporaries(FolderOf(path), IsOutputTemporary, {});
  TemporaryFile file;
  if (const int failure = CreateTemporary(path, file)) {
    error = path + ": " + std::strerror(failure);
    return false;
  }
  auto fail = [&](int failure) {
    ::unlink(file.name.c_str());
    Release(file);
    error = path + ": " + std::strerror(failure);
    return false;
  };
  while (!bytes.empty()) {
    const ssize_t n = ::write(file.fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return fail(n == 0 ? ENOSPC : errno);
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  const int closed = ::close(file.fd);
  file.fd = -1;
  if (closed != 0) return fail(errno);
  if (::rename(file.name.c_str(), path.c_str()) != 0) return fail(errno);
  Release(file);
  return true;
}

}  // namespace crossword::replay

#include "platform/sdl/compose_cache.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/posix/data_folder.h"

namespace crossword::sdl {

// libX11 reads the table of compose sequences (dead keys, the Compose key) for the window's
// input method at every start, some ten milliseconds, unless it may keep the compiled table in
// a cache folder: ours, unless the player chose one or has libX11's own ~/.compose-cache.
void UseComposeCache() {
  // libX11 keeps no such cache for root.
  if (std::getenv("XCOMPOSECACHE") != nullptr || getuid() == 0) return;
  const std::string home = HomeFolder();
  struct stat own {};
  if (!home.empty() && stat((home + "/.compose-cache").c_str(), &own) == 0) return;
  const std::string folder = StandardCacheFolder(std::getenv("XDG_CACHE_HOME"), home.c_str());
  std::string error;
  if (folder.empty() || !MakeDataFolder(folder, error)) return;
  setenv("XCOMPOSECACHE", folder.c_str(), 0);
}

}  // namespace crossword::sdl

#include "platform/sdl/video_start.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <vector>

namespace crossword::sdl {
namespace {

// The video drivers that show a window or a screen to someone; SDL would fall back to its
// invisible ones (offscreen, dummy) by itself when none of these works.
std::vector<std::string> VisibleVideoDrivers() {
  std::vector<std::string> names;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const std::string name = SDL_GetVideoDriver(i);
    if (name != "offscreen" && name != "dummy" && name != "evdev") names.push_back(name);
  }
  return names;
}

// Keeps what libraries print while they look for a display server off the terminal: a failed
// start is told in one line of the program's own.
class QuietStandardError {
 public:
  QuietStandardError() : saved_(dup(STDERR_FILENO)) {
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStandardError() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_;
};

bool StartVideoDriver(const char* driver, std::string& error) {
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver, SDL_HINT_OVERRIDE);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
  error = SDL_GetError();
  return false;
}

}  // namespace

// Starts SDL's video with the driver asked for, or else with the first visible driver that
// finds a display; the message names every driver tried.
bool StartVideo(const char* requested, std::string& error) {
  if (requested != nullptr && *requested != '\0') {
    std::string reason;
    if (StartVideoDriver(requested, reason)) return true;
    error = std::string("cannot open a window (SDL video driver ") + requested + "): " + reason;
    return false;
  }
  std::string tried, reasons;
  const QuietStandardError quiet;
  for (const std::string& driver : VisibleVideoDrivers()) {
    std::string reason;
    if (StartVideoDriver(driver.c_str(), reason)) return true;
    tried += (tried.empty() ? "" : ", ") + driver;
    reasons += (reasons.empty() ? "" : "; ") + reason;
  }
  error = "cannot open a window (tried SDL video drivers " + tried + "): " + reasons;
  return false;
}

}  // namespace crossword::sdl

#include "platform/sdl/x11_error_filter.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <algorithm>
#include <array>
#include <atomic>

namespace crossword::sdl {
namespace {

// The game opens one window; a few more places cost nothing.
constexpr std::size_t kMostOwnWindows = 8;

std::atomic<bool> installed{false};
XErrorHandler previous = nullptr;
// Errors may be handled on any thread that talks to the server: the ids are kept lock-free.
std::array<std::atomic<unsigned long>, kMostOwnWindows> ownWindows{};
std::atomic<std::size_t> ownCount{0};

bool IsOwnWindow(unsigned long id) {
  const std::size_t count = std::min(ownCount.load(), kMostOwnWindows);
  for (std::size_t i = 0; i < count; ++i) {
    if (ownWindows[i].load() == id) return true;
  }
  return false;
}

int FilterErrors(::Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent && IsOwnWindow(error->resourceid)) {
    return 0;
  }
  return previous(display, error);
}

}  // namespace

void IgnoreMessagesToGoneWindows() {
  if (installed.exchange(true)) return;
  previous = XSetErrorHandler(FilterErrors);
  // libX11 hands back its own handler when none was set; should it ever hand back none, its
  // own is put in force and taken, so that no error is lost.
  if (previous == nullptr) {
    XSetErrorHandler(nullptr);
    previous = XSetErrorHandler(FilterErrors);
  }
}

void NoteOwnXWindow(unsigned long id) {
  if (id == 0 || IsOwnWindow(id)) return;
  const std::size_t slot = ownCount.load();
  if (slot >= kMostOwnWindows) return;
  ownWindows[slot].store(id);
  ownCount.store(slot + 1);
}

void NoteOwnWindow(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window != nullptr && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
    NoteOwnXWindow(info.info.x11.window);
  }
}

}  // namespace crossword::sdl

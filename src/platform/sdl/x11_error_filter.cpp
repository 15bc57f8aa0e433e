#include "platform/sdl/x11_error_filter.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace crossword::sdl {
namespace {

XErrorHandler previous = nullptr;

int FilterErrors(::Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  return previous != nullptr ? previous(display, error) : 0;
}

}  // namespace

void IgnoreMessagesToGoneWindows() {
  if (previous != nullptr) return;
  previous = XSetErrorHandler(FilterErrors);
  // Already installed (and SDL has put it back since): keep the handler found the first time.
  if (previous == FilterErrors) previous = nullptr;
}

}  // namespace crossword::sdl

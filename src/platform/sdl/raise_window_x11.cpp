#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "platform/sdl/raise_window.h"

namespace crossword::sdl {
namespace {

// Whether the window manager says it takes _NET_ACTIVE_WINDOW requests.
bool ManagerTakes(::Display* display, Atom request) {
  const Atom supported = XInternAtom(display, "_NET_SUPPORTED", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, DefaultRootWindow(display), supported, 0, 4096, False, XA_ATOM, &type, &format,
                         &count, &after, &data) != Success ||
      data == nullptr) {
    return false;
  }
  bool found = false;
  const auto* atoms = reinterpret_cast<const Atom*>(data);
  for (unsigned long i = 0; i < count && !found; ++i) found = atoms[i] == request;
  XFree(data);
  return found;
}

// Whether the window exists on this server; asked with errors caught, so that a gone window is
// an answer and not the end of the program.
bool Exists(::Display* display, Window window) {
  static bool failed = false;
  failed = false;
  XSync(display, False);
  auto* const previous = XSetErrorHandler([](::Display*, XErrorEvent*) {
    failed = true;
    return 0;
  });
  XWindowAttributes attributes{};
  const Status got = XGetWindowAttributes(display, window, &attributes);
  XSync(display, False);
  XSetErrorHandler(previous);
  return got != 0 && !failed;
}

}  // namespace

std::uint64_t WindowIdOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
    return kWindowWithoutId;
  return info.info.x11.window;
}

bool RaiseWindowOf(std::uint64_t id) {
  if (id == 0 || id == kWindowWithoutId) return false;
  ::Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  const auto window = static_cast<Window>(id);
  const Atom active = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
  const bool raised = ManagerTakes(display, active) && Exists(display, window);
  if (raised) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = active;
    event.xclient.format = 32;
    // The player asked for the window by starting the game again, as from a taskbar: source 2,
    // so that the window manager's focus-stealing rules do not hold the request back.
    event.xclient.data.l[0] = 2;
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XSync(display, False);
  }
  XCloseDisplay(display);
  return raised;
}

}  // namespace crossword::sdl

// Windows of the X server looked up over an XCB connection of the caller's: by title, among
// the top-level windows and their children (a window manager's frame stands between them).
#pragma once

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace crossword::sdl {

// An XCB reply, freed with it.
template <typename Reply>
using XcbReply = std::unique_ptr<Reply, decltype(&std::free)>;
template <typename Reply>
XcbReply<Reply> OwnReply(Reply* reply) {
  return XcbReply<Reply>(reply, &std::free);
}

xcb_atom_t InternAtom(xcb_connection_t* connection, std::string_view name);
// The first window titled `title` (_NET_WM_NAME or WM_NAME), or XCB_WINDOW_NONE.
xcb_window_t FindTitledWindow(xcb_connection_t* connection, std::string_view title);

}  // namespace crossword::sdl

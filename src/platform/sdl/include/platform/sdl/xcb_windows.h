// Windows and keys of the X server looked up over an XCB connection of the caller's: windows by
// title, among the top-level windows and their children (a window manager's frame stands between
// them), keys by their symbol.
#pragma once

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

namespace crossword::sdl {

// An XCB reply, freed with it.
template <typename Reply>
using XcbReply = std::unique_ptr<Reply, decltype(&std::free)>;
template <typename Reply>
XcbReply<Reply> OwnReply(Reply* reply) {
  return XcbReply<Reply>(reply, &std::free);
}

xcb_atom_t InternAtom(xcb_connection_t* connection, std::string_view name);
// The key codes that give the key `symbol` (an X keysym) in any of their columns.
std::vector<xcb_keycode_t> KeyCodesOf(xcb_connection_t* connection, xcb_keysym_t symbol);
// The first window titled `title` (_NET_WM_NAME or WM_NAME), or XCB_WINDOW_NONE.
xcb_window_t FindTitledWindow(xcb_connection_t* connection, std::string_view title);

}  // namespace crossword::sdl

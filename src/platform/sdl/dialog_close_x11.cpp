#include <xcb/xcb.h>

#include <cstdint>
#include <vector>

#include "platform/sdl/dialog_close.h"
#include "platform/sdl/xcb_windows.h"

namespace crossword::sdl {
namespace {

constexpr xcb_keysym_t kEscape = 0xff1b;  // XK_Escape
constexpr xcb_keysym_t kReturn = 0xff0d;  // XK_Return

// A press and a release of `symbol`'s key, sent to `window` alone.
void SendKey(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window, xcb_keysym_t symbol) {
  const std::vector<xcb_keycode_t> codes = KeyCodesOf(connection, symbol);
  if (codes.empty()) return;
  for (const std::uint8_t type : {XCB_KEY_PRESS, XCB_KEY_RELEASE}) {
    xcb_key_press_event_t key{};
    key.response_type = type;
    key.detail = codes.front();
    key.time = XCB_CURRENT_TIME;
    key.root = root;
    key.event = window;
    key.child = XCB_WINDOW_NONE;
    key.same_screen = 1;
    xcb_send_event(connection, 0, window, type == XCB_KEY_PRESS ? XCB_EVENT_MASK_KEY_PRESS : XCB_EVENT_MASK_KEY_RELEASE,
                   reinterpret_cast<const char*>(&key));
  }
}

}  // namespace

void AskWindowToClose(const std::string& title) {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection) == 0) {
    const xcb_window_t window = FindTitledWindow(connection, title);
    if (window != XCB_WINDOW_NONE) {
      xcb_client_message_event_t message{};
      message.response_type = XCB_CLIENT_MESSAGE;
      message.format = 32;
      message.window = window;
      message.type = InternAtom(connection, "WM_PROTOCOLS");
      message.data.data32[0] = InternAtom(connection, "WM_DELETE_WINDOW");
      message.data.data32[1] = XCB_CURRENT_TIME;
      xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
      // SDL 3's own box heeds the close request only now and then: the keys that answer it
      // close it at once, Escape where it has an Escape button, else Enter. Whatever they
      // answer goes unheard, since the run is ending.
      const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
      SendKey(connection, root, window, kEscape);
      SendKey(connection, root, window, kReturn);
      xcb_flush(connection);
    }
  }
  xcb_disconnect(connection);
}

}  // namespace crossword::sdl

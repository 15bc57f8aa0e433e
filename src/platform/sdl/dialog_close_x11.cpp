#include <xcb/xcb.h>

#include "platform/sdl/dialog_close.h"
#include "platform/sdl/xcb_windows.h"

namespace crossword::sdl {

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
      xcb_flush(connection);
    }
  }
  xcb_disconnect(connection);
}

}  // namespace crossword::sdl

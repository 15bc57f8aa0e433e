#include <SDL.h>
#include <poll.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/sdl/dialog_children.h"
#include "platform/sdl/dialog_repeat_key.h"
#include "platform/sdl/xcb_windows.h"

namespace crossword::sdl {
namespace {

constexpr xcb_keysym_t kF2 = 0xffbf;  // XK_F2
constexpr int kLookMilliseconds = 50;

// Asks for the key presses on `dialog` and on its children: GTK gives the focus to a child
// window of its own. The key `codes` are grabbed there as well: GTK 4 (and GTK 3 without
// GDK_CORE_DEVICE_EVENTS, as SDL 3 starts zenity) takes its keys through XInput 2, and the X
// server then hands no key to a client that asked for the core events, but a grab comes first.
void ListenTo(xcb_connection_t* connection, xcb_window_t dialog, const std::vector<xcb_keycode_t>& codes) {
  const std::uint32_t mask = XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
  xcb_change_window_attributes(connection, dialog, XCB_CW_EVENT_MASK, &mask);
  for (const xcb_keycode_t code : codes) {
    xcb_grab_key(connection, 1, dialog, XCB_MOD_MASK_ANY, code, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
  }
  const XcbReply<xcb_query_tree_reply_t> tree =
      OwnReply(xcb_query_tree_reply(connection, xcb_query_tree(connection, dialog), nullptr));
  if (tree) {
    const std::uint32_t keys = XCB_EVENT_MASK_KEY_PRESS;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
      xcb_change_window_attributes(connection, children[i], XCB_CW_EVENT_MASK, &keys);
    }
  }
  xcb_flush(connection);
}

// Called with forks held for it, and does its X work so, each round: the dialog's process may be
// forked from the game at any moment. Only its waits for the server, and its wait for Stop
// once the server is gone, let forks go. The thread ends only when Stop joins it, on the thread
// that forks.
void Watch(const std::string& title, const std::function<void()>& repeat, const std::atomic<bool>& stop) {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  const std::vector<xcb_keycode_t> codes =
      xcb_connection_has_error(connection) == 0 ? KeyCodesOf(connection, kF2) : std::vector<xcb_keycode_t>{};
  xcb_window_t dialog = XCB_WINDOW_NONE;
  while (!stop.load() && xcb_connection_has_error(connection) == 0) {
    if (dialog == XCB_WINDOW_NONE) {
      dialog = FindTitledWindow(connection, title);
      if (dialog != XCB_WINDOW_NONE) ListenTo(connection, dialog, codes);
    }
    LetForksGo();
    pollfd readable{xcb_get_file_descriptor(connection), POLLIN, 0};
    poll(&readable, 1, kLookMilliseconds);
    HoldForks();
    while (xcb_generic_event_t* raw = xcb_poll_for_event(connection)) {
      const XcbReply<xcb_generic_event_t> event = OwnReply(raw);
      const std::uint8_t type = event->response_type & 0x7f;
      if (type == XCB_KEY_PRESS) {
        const auto* press = reinterpret_cast<const xcb_key_press_event_t*>(event.get());
        if (std::find(codes.begin(), codes.end(), press->detail) != codes.end()) repeat();
      } else if (type == XCB_DESTROY_NOTIFY &&
                 reinterpret_cast<const xcb_destroy_notify_event_t*>(event.get())->window == dialog) {
        dialog = XCB_WINDOW_NONE;  // a dialog put up again is looked for again
      }
    }
  }
  xcb_disconnect(connection);
  LetForksGo();
  while (!stop.load()) std::this_thread::sleep_for(std::chrono::milliseconds{kLookMilliseconds});
}

}  // namespace

std::string DialogRepeatKey::KeyName() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && std::strcmp(driver, "x11") == 0 ? "F2" : "";
}

void DialogRepeatKey::Start(const std::string& title, std::function<void()> repeat) {
  Stop();
  stop_.store(false);
  HoldForks();  // for the thread's start, let go by the thread
  try {
    watcher_ = std::thread([this, title, repeat = std::move(repeat)] { Watch(title, repeat, stop_); });
  } catch (const std::system_error&) {
    LetForksGo();  // no thread: the dialog is shown without its repeat key
  }
}

void DialogRepeatKey::Stop() {
  stop_.store(true);
  if (watcher_.joinable()) watcher_.join();
}

}  // namespace crossword::sdl

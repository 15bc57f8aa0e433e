#include <SDL.h>
#include <poll.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/sdl/dialog_repeat_key.h"

namespace crossword::sdl {
namespace {

constexpr xcb_keysym_t kF2 = 0xffbf;  // XK_F2
constexpr int kLookMilliseconds = 50;
// The dialog's window under the root: itself, or the client inside a window manager's frame.
constexpr int kSearchDepth = 3;
constexpr std::uint32_t kLongestTitle = 256;

// XCB's replies are freed with free().
template <typename Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;
template <typename Reply>
Owned<Reply> Own(Reply* reply) {
  return Owned<Reply>(reply, &std::free);
}

xcb_atom_t Atom(xcb_connection_t* connection, std::string_view name) {
  const Owned<xcb_intern_atom_reply_t> reply = Own(xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(name.size()), name.data()), nullptr));
  return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

bool Titled(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property, std::string_view title) {
  if (property == XCB_ATOM_NONE) return false;
  // Errors, as for a window gone meanwhile, come back as values, never to a handler.
  const Owned<xcb_get_property_reply_t> reply = Own(xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, kLongestTitle / 4),
      nullptr));
  if (!reply) return false;
  const auto length = static_cast<std::size_t>(xcb_get_property_value_length(reply.get()));
  return std::string_view(static_cast<const char*>(xcb_get_property_value(reply.get())), length) == title;
}

xcb_window_t FindTitled(xcb_connection_t* connection, xcb_window_t parent, const std::vector<xcb_atom_t>& names,
                        std::string_view title, int depth) {
  const Owned<xcb_query_tree_reply_t> tree =
      Own(xcb_query_tree_reply(connection, xcb_query_tree(connection, parent), nullptr));
  if (!tree) return XCB_WINDOW_NONE;
  const xcb_window_t* children = xcb_query_tree_children(tree.get());
  const int count = xcb_query_tree_children_length(tree.get());
  // The newest windows are last in stacking order.
  for (int i = count - 1; i >= 0; --i) {
    for (const xcb_atom_t name : names) {
      if (Titled(connection, children[i], name, title)) return children[i];
    }
    if (depth > 1) {
      if (const xcb_window_t found = FindTitled(connection, children[i], names, title, depth - 1)) return found;
    }
  }
  return XCB_WINDOW_NONE;
}

std::vector<xcb_keycode_t> KeyCodesOf(xcb_connection_t* connection, xcb_keysym_t symbol) {
  const xcb_setup_t* setup = xcb_get_setup(connection);
  const auto count = static_cast<std::uint8_t>(setup->max_keycode - setup->min_keycode + 1);
  const Owned<xcb_get_keyboard_mapping_reply_t> mapping = Own(xcb_get_keyboard_mapping_reply(
      connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, count), nullptr));
  std::vector<xcb_keycode_t> codes;
  if (!mapping || mapping->keysyms_per_keycode == 0) return codes;
  const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(mapping.get());
  const int length = xcb_get_keyboard_mapping_keysyms_length(mapping.get());
  for (int i = 0; i < length; ++i) {
    const auto code = static_cast<xcb_keycode_t>(setup->min_keycode + i / mapping->keysyms_per_keycode);
    // A key has the symbol in several of its columns (plain, with Shift, other groups).
    if (symbols[i] == symbol && std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
  }
  return codes;
}

// Asks for the key presses on `dialog` and on its children: GTK gives the focus to a child
// window of its own.
void ListenTo(xcb_connection_t* connection, xcb_window_t dialog) {
  const std::uint32_t mask = XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
  xcb_change_window_attributes(connection, dialog, XCB_CW_EVENT_MASK, &mask);
  const Owned<xcb_query_tree_reply_t> tree =
      Own(xcb_query_tree_reply(connection, xcb_query_tree(connection, dialog), nullptr));
  if (tree) {
    const std::uint32_t keys = XCB_EVENT_MASK_KEY_PRESS;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
      xcb_change_window_attributes(connection, children[i], XCB_CW_EVENT_MASK, &keys);
    }
  }
  xcb_flush(connection);
}

void Watch(const std::string& title, const std::function<void()>& repeat, const std::atomic<bool>& stop) {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection) != 0) {
    xcb_disconnect(connection);
    return;
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  const std::vector<xcb_atom_t> names{Atom(connection, "_NET_WM_NAME"), XCB_ATOM_WM_NAME};
  const std::vector<xcb_keycode_t> codes = KeyCodesOf(connection, kF2);
  xcb_window_t dialog = XCB_WINDOW_NONE;
  while (!stop.load() && xcb_connection_has_error(connection) == 0) {
    if (dialog == XCB_WINDOW_NONE) {
      dialog = FindTitled(connection, root, names, title, kSearchDepth);
      if (dialog != XCB_WINDOW_NONE) ListenTo(connection, dialog);
    }
    pollfd readable{xcb_get_file_descriptor(connection), POLLIN, 0};
    poll(&readable, 1, kLookMilliseconds);
    while (xcb_generic_event_t* raw = xcb_poll_for_event(connection)) {
      const Owned<xcb_generic_event_t> event = Own(raw);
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
}

}  // namespace

std::string DialogRepeatKey::KeyName() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && std::strcmp(driver, "x11") == 0 ? "F2" : "";
}

void DialogRepeatKey::Start(const std::string& title, std::function<void()> repeat) {
  Stop();
  stop_.store(false);
  watcher_ = std::thread([this, title, repeat = std::move(repeat)] { Watch(title, repeat, stop_); });
}

void DialogRepeatKey::Stop() {
  stop_.store(true);
  if (watcher_.joinable()) watcher_.join();
}

}  // namespace crossword::sdl

#include "platform/sdl/xcb_windows.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace crossword::sdl {
namespace {

// The window under the root: itself, or the client inside a window manager's frame.
constexpr int kSearchDepth = 3;
constexpr std::uint32_t kLongestTitle = 256;

bool Titled(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property, std::string_view title) {
  if (property == XCB_ATOM_NONE) return false;
  // Errors, as for a window gone meanwhile, come back as values, never to a handler.
  const XcbReply<xcb_get_property_reply_t> reply = OwnReply(xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, kLongestTitle / 4),
      nullptr));
  if (!reply) return false;
  const auto length = static_cast<std::size_t>(xcb_get_property_value_length(reply.get()));
  return std::string_view(static_cast<const char*>(xcb_get_property_value(reply.get())), length) == title;
}

xcb_window_t FindTitled(xcb_connection_t* connection, xcb_window_t parent, const std::vector<xcb_atom_t>& names,
                        std::string_view title, int depth) {
  const XcbReply<xcb_query_tree_reply_t> tree =
      OwnReply(xcb_query_tree_reply(connection, xcb_query_tree(connection, parent), nullptr));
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

}  // namespace

xcb_atom_t InternAtom(xcb_connection_t* connection, std::string_view name) {
  const XcbReply<xcb_intern_atom_reply_t> reply = OwnReply(xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(name.size()), name.data()), nullptr));
  return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

xcb_window_t FindTitledWindow(xcb_connection_t* connection, std::string_view title) {
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  const std::vector<xcb_atom_t> names{InternAtom(connection, "_NET_WM_NAME"), XCB_ATOM_WM_NAME};
  return FindTitled(connection, root, names, title, kSearchDepth);
}

std::vector<xcb_keycode_t> KeyCodesOf(xcb_connection_t* connection, xcb_keysym_t symbol) {
  const xcb_setup_t* setup = xcb_get_setup(connection);
  const auto count = static_cast<std::uint8_t>(setup->max_keycode - setup->min_keycode + 1);
  const XcbReply<xcb_get_keyboard_mapping_reply_t> mapping = OwnReply(xcb_get_keyboard_mapping_reply(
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

}  // namespace crossword::sdl

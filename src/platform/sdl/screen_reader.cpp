#include "platform/sdl/screen_reader.h"

#include <gio/gio.h>

#include <cctype>
#include <cstring>
#include <string_view>

namespace crossword::sdl {
namespace {

constexpr int kAnswerWithinMs = 500;
// The focus change, as an event's name reads once its case and dashes are left out: the
// registry lists the bus's form ("Object:StateChanged:Focused"), programs register either.
constexpr std::string_view kFocused = "object:statechanged:focused";

std::string Plain(std::string_view event) {
  std::string plain;
  for (const char c : event) {
    if (c != '-') plain += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return plain;
}

// Whether a listener for `event` hears the focus change: the event itself, one of the kinds
// it belongs to ("object:state-changed", "object:", or every event), or the old "focus:".
bool HearsFocus(std::string_view event) {
  const std::string plain = Plain(event);
  return kFocused.substr(0, plain.size()) == plain || plain.substr(0, 5) == "focus";
}

// Whether the error says that the bus does not have the property asked for.
bool NoSuchProperty(const GError* error) {
  if (!g_dbus_error_is_remote_error(error)) return false;
  gchar* name = g_dbus_error_get_remote_error(error);
  const bool unknown = std::strcmp(name, "org.freedesktop.DBus.Error.UnknownProperty") == 0 ||
                       std::strcmp(name, "org.freedesktop.DBus.Error.InvalidArgs") == 0;
  g_free(name);
  return unknown;
}

// Calls `method` and returns its reply, or null with the error in `error`.
GVariant* Call(GDBusConnection* bus, const char* name, const char* path, const char* interface, const char* method,
               GVariant* arguments, GError** error) {
  return g_dbus_connection_call_sync(bus, name, path, interface, method, arguments, nullptr,
                                     G_DBUS_CALL_FLAGS_NO_AUTO_START, kAnswerWithinMs, nullptr, error);
}

// The events listened for on the accessibility bus, from its registry: pairs of a listener's
// bus name and its event. Empty where the bus cannot be reached.
std::vector<std::string> ListenedEvents(GDBusConnection* session) {
  std::vector<std::string> events;
  GError* error = nullptr;
  GVariant* address = Call(session, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", nullptr, &error);
  if (address == nullptr || !g_variant_is_of_type(address, G_VARIANT_TYPE("(s)"))) {
    g_clear_error(&error);
    if (address != nullptr) g_variant_unref(address);
    return events;
  }
  const gchar* text = nullptr;
  g_variant_get(address, "(&s)", &text);
  GDBusConnection* bus = g_dbus_connection_new_for_address_sync(
      text,
      static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, nullptr, &error);
  g_variant_unref(address);
  if (bus == nullptr) {
    g_clear_error(&error);
    return events;
  }
  GVariant* reply = Call(bus, "org.a11y.atspi.Registry", "/org/a11y/atspi/registry", "org.a11y.atspi.Registry",
                         "GetRegisteredEvents", nullptr, &error);
  g_clear_error(&error);
  g_dbus_connection_close_sync(bus, nullptr, nullptr);
  g_object_unref(bus);
  if (reply == nullptr) return events;
  // (a(ss)): each listener's bus name and event; newer registries may add fields after them.
  GVariant* list = g_variant_n_children(reply) > 0 ? g_variant_get_child_value(reply, 0) : nullptr;
  if (list != nullptr && g_variant_is_of_type(list, G_VARIANT_TYPE_ARRAY)) {
    for (gsize i = 0; i < g_variant_n_children(list); ++i) {
      GVariant* entry = g_variant_get_child_value(list, i);
      if (g_variant_is_container(entry) && g_variant_n_children(entry) >= 2) {
        GVariant* event = g_variant_get_child_value(entry, 1);
        if (g_variant_is_of_type(event, G_VARIANT_TYPE_STRING))
          events.emplace_back(g_variant_get_string(event, nullptr));
        g_variant_unref(event);
      }
      g_variant_unref(entry);
    }
  }
  if (list != nullptr) g_variant_unref(list);
  g_variant_unref(reply);
  return events;
}

}  // namespace

bool ScreenReaderFrom(std::optional<bool> screenReaderEnabled, const std::vector<std::string>& listenedEvents) {
  if (screenReaderEnabled.has_value()) return *screenReaderEnabled;
  for (const std::string& event : listenedEvents) {
    if (HearsFocus(event)) return true;
  }
  return false;
}

bool ScreenReaderRunning() {
  GError* error = nullptr;
  GDBusConnection* session = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (session == nullptr) {
    g_clear_error(&error);
    return false;
  }
  GVariant* reply = Call(session, "org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Get",
                         g_variant_new("(ss)", "org.a11y.Status", "ScreenReaderEnabled"), &error);
  bool running = false;
  if (reply != nullptr && g_variant_is_of_type(reply, G_VARIANT_TYPE("(v)"))) {
    GVariant* value = nullptr;
    g_variant_get(reply, "(v)", &value);
    running =
        ScreenReaderFrom(g_variant_is_of_type(value, G_VARIANT_TYPE_BOOLEAN) && g_variant_get_boolean(value) != 0, {});
    g_variant_unref(value);
  } else if (reply == nullptr && NoSuchProperty(error)) {
    running = ScreenReaderFrom(std::nullopt, ListenedEvents(session));
  }
  if (reply != nullptr) g_variant_unref(reply);
  g_clear_error(&error);
  g_object_unref(session);
  return running;
}

}  // namespace crossword::sdl

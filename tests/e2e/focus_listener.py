#!/usr/bin/python3
"""Listens on the accessibility bus for the focus to change, as a screen reader does, until it
is ended: where the bus no longer says that a screen reader runs, that is how one is known.
Prints "listening" once the bus's registry lists the listener.

    focus_listener.py
"""
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

EVENT = "object:state-changed:focused"


def registry_events():
    """The events the accessibility bus's registry lists listeners for."""
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None, None,
                                Gio.DBusCallFlags.NO_AUTO_START, 500, None).unpack()[0]
    flags = Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION
    bus = Gio.DBusConnection.new_for_address_sync(address, flags, None, None)
    reply = bus.call_sync("org.a11y.atspi.Registry", "/org/a11y/atspi/registry", "org.a11y.atspi.Registry",
                          "GetRegisteredEvents", None, None, Gio.DBusCallFlags.NONE, 500, None)
    bus.close_sync(None)
    return [plain(entry[1]) for entry in reply.unpack()[0]]


def plain(event):
    """An event's name without case and dashes: the registry lists the bus's form of it."""
    return event.lower().replace("-", "")


def main():
    Atspi.init()
    listener = Atspi.EventListener.new(lambda event: None)
    listener.register(EVENT)
    deadline = time.monotonic() + 10
    while plain(EVENT) not in registry_events():
        if time.monotonic() > deadline:
            sys.exit("focus_listener: the registry does not list the listener")
        time.sleep(0.05)
    print("listening", flush=True)
    GLib.MainLoop().run()


if __name__ == "__main__":
    main()

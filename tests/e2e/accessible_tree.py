#!/usr/bin/python3
"""Prints what a screen reader gets of a program's windows through AT-SPI: one line for each
accessible object with a name, as "ROLE: NAME", indented by its depth, "(focused)" after the
one with the focus. Lines within the name are written as \\n.

    accessible_tree.py APPLICATION
"""
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def children(node):
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield child


def content_name(node):
    """A button's name from what it holds, as a screen reader takes it where the button has
    none of its own (GTK 4 names the label inside instead)."""
    return " ".join(filter(None, (child.get_name() or content_name(child) for child in children(node))))


def walk(node, depth):
    try:
        name, role = node.get_name(), node.get_role_name()
        focused = node.get_state_set().contains(Atspi.StateType.FOCUSED)
        # AT-SPI names the role "button" from 2.50 on (Debian 13), "push button" before.
        button = role in ("push button", "button")
        if button:
            role = "push button"
        if button and not name:
            name = content_name(node)
    except gi.repository.GLib.Error:
        return  # gone meanwhile
    if name:
        text = name.replace("\n", "\\n")
        print(f"{'  ' * depth}{role}: {text}{' (focused)' if focused else ''}")
    if button:
        return  # its content is its name
    for child in children(node):
        walk(child, depth + 1)


def main():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        application = desktop.get_child_at_index(i)
        if application is not None and application.get_name() == sys.argv[1]:
            walk(application, 0)


if __name__ == "__main__":
    main()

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


def walk(node, depth):
    try:
        name, role = node.get_name(), node.get_role_name()
        focused = node.get_state_set().contains(Atspi.StateType.FOCUSED)
    except gi.repository.GLib.Error:
        return  # gone meanwhile
    if name:
        text = name.replace("\n", "\\n")
        print(f"{'  ' * depth}{role}: {text}{' (focused)' if focused else ''}")
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            walk(child, depth + 1)


def main():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        application = desktop.get_child_at_index(i)
        if application is not None and application.get_name() == sys.argv[1]:
            walk(application, 0)


if __name__ == "__main__":
    main()

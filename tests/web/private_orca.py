#!/usr/bin/python3
"""Starts Orca for a test beside any Orca the user runs: what the orca command does, without
its look for other Orcas of the same user. That look ends the start with "Another screen reader
process is already running" (and --replace would kill them all, in every session). This Orca
keeps the process name of Python, so that no other Orca's start finds it, and its settings in
PREFS_DIR; the caller has given it a D-Bus session, an X server and a speech server of its own.

    private_orca.py PREFS_DIR [DEBUG_FILE]

With DEBUG_FILE, Orca writes there all it does (as orca --debug-file does).
"""
import sys

from orca import debug
from orca import orca


def main():
    if len(sys.argv) > 2:
        debug.debugLevel = debug.LEVEL_ALL
        debug.eventDebugLevel = debug.LEVEL_OFF
        debug.debugFile = open(sys.argv[2], "w", encoding="utf-8")
    manager = orca.getSettingsManager()
    if not manager:
        print("Orca's settings manager did not start", file=sys.stderr)
        return 1
    manager.activate(sys.argv[1], {})
    sys.path.insert(0, manager.getPrefsDir())
    return orca.main()


if __name__ == "__main__":
    sys.exit(main())

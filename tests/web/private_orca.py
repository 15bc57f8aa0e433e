#!/usr/bin/python3
"""Starts Orca for a test beside any Orca the user runs: the orca command itself, run without
its look for other Orcas of the same user. That look ends the start with "Another screen reader
process is already running" (and --replace would kill them all, in every session). This Orca
keeps the process name of Python, so that no other Orca's start finds it, and its settings in
PREFS_DIR where the command takes a folder for them (Orca 51 keeps them under XDG_DATA_HOME);
the caller has given it a D-Bus session, an X server and a speech server of its own.

    private_orca.py PREFS_DIR [DEBUG_FILE]

With DEBUG_FILE, Orca writes there all it does (as orca --debug-file does).

The command's own start is used, not Orca's modules called from here: what it sets up before
Orca's main loop, and the order it imports Orca's modules in, change between Orca's releases
(Debian 12's 43, 13's 48, unstable's 51). Only its look for other Orcas and its renaming of the
process are left out, under either of the names they have had.
"""
import importlib.machinery
import sys
import types

LAUNCHER = "/usr/bin/orca"


def load_launcher():
    loader = importlib.machinery.SourceFileLoader("orca_launcher", LAUNCHER)
    launcher = types.ModuleType("orca_launcher")
    launcher.__file__ = LAUNCHER
    loader.exec_module(launcher)
    return launcher


def main(prefs_dir, debug_file=None):
    with open(LAUNCHER, encoding="utf-8") as source:
        takes_prefs = "--user-prefs" in source.read()
    # The command reads its options from sys.argv.
    sys.argv = [LAUNCHER]
    if takes_prefs:
        sys.argv += ["--user-prefs", prefs_dir]
    if debug_file:
        sys.argv += ["--debug-file", debug_file]
    launcher = load_launcher()
    found = False
    for look in ("otherOrcas", "other_orcas"):
        if hasattr(launcher, look):
            setattr(launcher, look, lambda: [])
            found = True
    if not found:
        print(f"{LAUNCHER} has no look for other Orcas to leave out", file=sys.stderr)
        return 1
    for rename in ("setProcessName", "set_process_name"):
        if hasattr(launcher, rename):
            setattr(launcher, rename, lambda name: False)
    return launcher.main()


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:3]))

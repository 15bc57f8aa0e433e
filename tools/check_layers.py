#!/usr/bin/python3
"""Refuses every #include that runs against the layers of the program.

    check_layers.py [TREE]

The core is a stack of folders under src/, lowest first; a file may include its own folder and
the folders below it. The hosts under src/platform/ stand on the whole core and on the hosts
named for them. No core file includes a host or a system header beyond the C++ library's, and
no quoted include anywhere climbs with "..", which the compiler would find beside the including
file whatever its include root. Prints FILE:LINE and the reason of each refused include; exits
1 when there is any.
"""

import pathlib
import re
import sys

# The core, lowest first; the folders of one entry stand side by side and do not include each
# other.
STACK = [
    ("data",),
    ("machine",),
    ("model",),
    ("board", "narration", "formats"),
    ("lifecycle",),
    ("flow",),
]
# The hosts, each with the hosts it stands on.
HOSTS = {
    "posix": (),
    "headless": ("posix",),
    "sdl": ("posix", "paper"),
    "web": (),
    "paper": (),
}
# Include roots of the build that are neither core nor host.
GENERATED = {"version.h", "icon_art", "platform/sdl/window_icon_pixels.h"}

RANK = {folder: rank for rank, level in enumerate(STACK) for folder in level}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCE_SUFFIXES = {".h", ".cpp", ".cc", ".in"}


def owner(path):
    """The layer or host a file under src/ belongs to: ("core", folder) or ("host", name)."""
    parts = path.parts
    if parts[0] != "src" or len(parts) < 3:
        return None
    if parts[1] == "platform":
        return ("host", parts[2]) if len(parts) > 3 else None
    return ("core", parts[1])


def refusal(where, bracket, target):
    """Why the include of `target` from a file owned by `where` is refused, or None."""
    if bracket == '"' and ".." in pathlib.PurePosixPath(target).parts:
        return 'climbs out with ".."'
    if where is None:
        return None
    kind, name = where
    if bracket == "<":
        if kind == "core" and (target.endswith(".h") or "/" in target):
            return "a system header in the platform-free core"
        return None
    if target in GENERATED or target.split("/")[0] in GENERATED:
        return None
    head = target.split("/")[0]
    if head == "platform":
        host = target.split("/")[1] if "/" in target else ""
        if kind == "core":
            return "the core includes a host"
        if host != name and host not in HOSTS.get(name, ()):
            return f"the {name} host includes the {host} host"
        return None
    if head not in RANK:
        return "not by a layer's include root"
    if kind == "host":
        return None
    if name not in RANK:
        return f"{name}/ is not a layer"
    if head != name and RANK[head] >= RANK[name]:
        return f"{name}/ includes {head}/, which is not below it"
    return None


def check(tree):
    refused = []
    for top in ("src", "tests", "bench", "packaging"):
        for path in sorted((tree / top).rglob("*")):
            if path.suffix not in SOURCE_SUFFIXES or not path.is_file() or "node_modules" in path.parts:
                continue
            relative = path.relative_to(tree)
            where = owner(relative)
            lines = path.read_text(encoding="utf-8", errors="replace").splitlines()
            for number, line in enumerate(lines, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                why = refusal(where, match.group(1), match.group(2))
                if why:
                    refused.append(f"{relative}:{number}: {line.strip()}: {why}")
    return refused


def main():
    tree = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    refused = check(tree)
    for line in refused:
        print(line)
    if refused:
        levels = " < ".join(" | ".join(level) for level in STACK)
        print(f"{len(refused)} include(s) against the layers {levels}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
# The web page's speed figures in headless Chromium: from a keydown to its changed pixels on
# the canvas (letters, cursor moves, clue pages), from opening the file to the title page on
# the canvas, and the page's size. Measurements, not a test: a missed target is shown.
#
#   page_speed.py CROSSWORD_HTML [KEYS_PER_KIND]
import gzip
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser  # noqa: E402

FRAME_MS = 1000 / 60
LOADS = 15

# Each kind of key, as (key, code, virtual key code) presses that keep changing the picture.
KINDS = {
    "letter typed": [(c, "Key" + c.upper(), ord(c.upper())) for c in "qwertyuiopasdfghjklzxcvbnm"],
    "cursor move": [("ArrowRight", "ArrowRight", 39), ("ArrowDown", "ArrowDown", 40)],
    "clue page": [("+", "Equal", 187)],
}


def press_and_time(browser, key, code, key_code):
    """The time from the keydown to the end of the picture's update on the canvas, in ms."""
    before = browser.js("return window.crosswordTiming.shown.length")
    text = key if len(key) == 1 else None
    browser.key(key, code, key_code, 8 if key == "+" else 0, text=text)
    shown = browser.wait_for(
        lambda: browser.js("const t = window.crosswordTiming; return t.shown.length > arguments[0] ? "
                           "t.shown[t.shown.length - 1] : null;", before), "the picture after a key")
    return shown["at"] - shown["keyDown"]


def main():
    if len(sys.argv) not in (2, 3):
        print("usage: page_speed.py CROSSWORD_HTML [KEYS_PER_KIND]", file=sys.stderr)
        return 2
    page = os.path.abspath(sys.argv[1])
    per_kind = int(sys.argv[2]) if len(sys.argv) == 3 else 200
    browser = Browser()
    try:
        opened = []
        for _ in range(LOADS):
            browser.driver.get("about:blank")
            browser.open(page)
            time.sleep(0.1)
            first = browser.js("const t = window.crosswordTiming; return [t.shown.length, t.shown[0].at];")
            if first[0] != 1:
                raise SystemExit("the title page was not the page's first and only picture before a key")
            opened.append(first[1])
        browser.key(" ", "Space", 32, text=" ")
        time.sleep(0.3)
        latencies = {}
        for kind, keys in KINDS.items():
            latencies[kind] = [press_and_time(browser, *keys[i % len(keys)]) for i in range(per_kind)]
    finally:
        browser.close()

    data = open(page, "rb").read()
    print(f"{'figure':44} {'median':>10} {'p90':>10}  target")
    for kind, times in latencies.items():
        median = statistics.median(times)
        p90 = statistics.quantiles(times, n=10)[-1]
        mark = "" if median <= FRAME_MS / 8 else "  MISSED"
        print(f"{'keydown to canvas, ' + kind + f' ({len(times)} keys)':44} {median:8.2f} ms {p90:7.2f} ms"
              f"  <= 2.08 ms (1/8 frame){mark}")
    median_open = statistics.median(opened)
    mark = "" if median_open <= 300 else "  MISSED"
    print(f"{f'file opened to title on the canvas ({LOADS} loads)':44} {median_open:8.1f} ms "
          f"{statistics.quantiles(opened, n=10)[-1]:7.1f} ms  <= 300 ms{mark}")
    packed = len(gzip.compress(data, 9))
    mark = "" if len(data) <= 600 * 1024 and packed <= 200 * 1024 else "  MISSED"
    print(f"{'crossword.html':44} {len(data) / 1024:7.1f} KB ({packed / 1024:.1f} KB gzipped)  "
          f"<= 600 KB (200 KB gzipped){mark}")
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
# The web page in Debian's Firefox ESR, the second browser: the keyboard game of the Chromium
# test typed through Firefox's own remote protocol (firefox_page.mjs), each picture and the
# stored progress against crossword-replay's, and one layout, a phone-sized window with the
# touch keys switched on.
#
#   firefox_test.py CROSSWORD_HTML CROSSWORD_REPLAY OUTPUT_DIR
import base64
import io
import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import difference, same_picture  # noqa: E402
from browser_test import PLAY  # noqa: E402
from PIL import Image  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
FIREFOX = "/usr/bin/firefox-esr"
NODE = "/usr/bin/node"
# Replay token -> the key as the protocol names it, and whether Shift is held.
NAMED = {"Space": " ", "Esc": "Escape", "Enter": "Enter", "Up": "ArrowUp", "Down": "ArrowDown",
         "Left": "ArrowLeft", "Right": "ArrowRight", "Home": "Home", "End": "End", "PgUp": "PageUp",
         "PgDn": "PageDown"}


def key_step(token):
    if token in NAMED:
        return {"key": [NAMED[token], False]}
    return {"key": [token, token.isupper() or token == "+"]}


def main():
    if len(sys.argv) != 4:
        print("usage: firefox_test.py CROSSWORD_HTML CROSSWORD_REPLAY OUTPUT_DIR", file=sys.stderr)
        return 2
    page, replay, output = (os.path.abspath(p) for p in sys.argv[1:])
    work = tempfile.mkdtemp(prefix="crossword-firefox-test-")
    tokens = PLAY.split()
    result = subprocess.run([replay, "--out", work, *tokens], cwd=work, capture_output=True, text=True)
    if result.returncode not in (0, 3):
        print(f"FAIL: crossword-replay failed ({result.returncode}): {result.stderr}", file=sys.stderr)
        return 1
    steps = [{"shot": t[5:]} if t.startswith("shot:") else key_step(t) for t in tokens]
    steps += [{"wait": 300}, {"layout": [390, 844], "keys": True}]
    steps_file = os.path.join(work, "steps.json")
    with open(steps_file, "w") as f:
        json.dump(steps, f)
    run = subprocess.run([NODE, os.path.join(HERE, "firefox_page.mjs"), FIREFOX, page, steps_file],
                         capture_output=True, text=True, timeout=120)
    if run.returncode != 0:
        last = (run.stderr.strip().splitlines() or ["no output"])[-1]
        print(f"FAIL: Firefox did not run the page: {last}", file=sys.stderr)
        return 1
    answers = [json.loads(line) for line in run.stdout.splitlines() if line.startswith("{")]
    failures = []
    for answer in answers:
        if "shot" in answer:
            actual = Image.open(io.BytesIO(base64.b64decode(answer["picture"].split(",", 1)[1]))).convert("RGB")
            expected = Image.open(os.path.join(work, answer["shot"] + ".png")).convert("RGB")
            if not same_picture(actual, expected):
                os.makedirs(output, exist_ok=True)
                actual.save(os.path.join(output, f"firefox-{answer['shot']}-page.png"))
                expected.save(os.path.join(output, f"firefox-{answer['shot']}-replay.png"))
                count, diff = difference(actual, expected)
                if diff is not None:
                    diff.save(os.path.join(output, f"firefox-{answer['shot']}-diff.png"))
                failures.append(f"{answer['shot']}: the page's picture differs from the replay's in {count} pixels "
                                f"({output}/firefox-{answer['shot']}-page.png)")
        elif "layout" in answer:
            width, height = answer["layout"]
            scroll, items = answer["boxes"]["scroll"], answer["boxes"]["items"]
            if scroll[0] > scroll[2] or scroll[1] > scroll[3]:
                failures.append(f"layout {width}x{height}: the page scrolls ({scroll})")
            if len(items) < 1 + 36:
                failures.append(f"layout {width}x{height}: the picture and 36 keys are not all shown ({len(items)})")
            for left, top, right, bottom, label in items:
                if left < -0.5 or top < -0.5 or right > width + 0.5 or bottom > height + 0.5:
                    failures.append(f"layout {width}x{height}: {label!r} is not inside the window")
        elif "stored" in answer:
            saved = open(os.path.join(work, "ruzud7.sav"), "rb").read()
            stored = None if answer["stored"] is None else base64.b64decode(answer["stored"])
            if stored != saved:
                failures.append(f"stored progress {stored!r} is not the replay's {saved!r}")
    shots = sum(1 for a in answers if "shot" in a)
    if shots != sum(1 for t in tokens if t.startswith("shot:")) or not any("stored" in a for a in answers):
        failures.append(f"Firefox answered {len(answers)} of the steps only")
    if failures:
        for failure in failures:
            print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    print(f"firefox: {len(tokens)} tokens, {shots} pictures and the stored game the replay's; "
          "the phone-sized layout with the touch keys fits")
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
# The web page's speed figures in headless Chromium: from a keydown, and from a touch on a touch
# key, to its changed pixels on the canvas; the page's wake-ups at rest on each screen; from
# opening the file to the title page on the canvas, as it is and with the processor slowed 4x
# (a phone's speed); the page's size; and Lighthouse's mobile scores for the served site
# (compressed, as a real host serves it), with its total blocking time and longest task in each
# run, and for the single page served as it is.
# Measurements, not a test: a missed target is shown.
#
#   page_speed.py WEB_BUILD_DIR [KEYS_PER_KIND]      (WEB_BUILD_DIR as tools/build_web.sh wrote it)
import gzip
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from browser import Browser  # noqa: E402
from site_server import SiteServer  # noqa: E402

FRAME_MS = 1000 / 60
LOADS = 15
REST_SECONDS = 10
LIGHTHOUSE = os.path.join(HERE, "tools", "node_modules", "lighthouse", "cli", "index.js")
# Lighthouse's scores vary from run to run with the machine's load: the median of these runs.
LIGHTHOUSE_RUNS = 3

# Each kind of key, as (key, code, virtual key code) presses that keep changing the picture.
KINDS = {
    "letter typed": [(c, "Key" + c.upper(), ord(c.upper())) for c in "qwertyuiopasdfghjklzxcvbnm"],
    "cursor move": [("ArrowRight", "ArrowRight", 39), ("ArrowDown", "ArrowDown", 40)],
    "clue page": [("+", "Equal", 187)],
}
# The screens at rest, each reached by one key from the one before (a stored game is offered).
REST_SCREENS = [("title page", None), ("Continue/Renew prompt", (" ", "Space", 32)), ("board", ("c", "KeyC", 67)),
                ("solution", ("\\", "Backslash", 220)), ("board again", ("x", "KeyX", 88)),
                ("Save prompt", ("Escape", "Escape", 27)), ("farewell screen", ("n", "KeyN", 78))]
STORED = "Q" * 125 + "\r\n 1 \r\n"


def latest_shown(browser, before):
    return browser.wait_for(
        lambda: browser.js("const t = window.crosswordTiming; return t.shown.length > arguments[0] ? "
                           "t.shown[t.shown.length - 1] : null;", before), "the picture after a key")


def press_and_time(browser, key, code, key_code):
    """The time from the keydown to the end of the picture's update on the canvas, in ms."""
    before = browser.js("return window.crosswordTiming.shown.length")
    text = key if len(key) == 1 else None
    browser.key(key, code, key_code, 8 if key == "+" else 0, text=text)
    shown = latest_shown(browser, before)
    return shown["at"] - shown["keyDown"]


def touch_and_time(browser, code):
    """The times from a touch on a touch key to the end of the picture's update, in ms: from the
    touch event's own time, and from the start of the page's handler (the browser delivers a
    touch later than a key)."""
    x, y = browser.js("const b = document.querySelector(`#pad button[data-code='${arguments[0]}']`)"
                      ".getBoundingClientRect(); return [b.left + b.width / 2, b.top + b.height / 2];", code)
    before = browser.js("return window.crosswordTiming.shown.length")
    browser.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
    browser.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
    shown = latest_shown(browser, before)
    return shown["at"] - shown["keyDown"], shown["at"] - shown["handled"]


def opening_times(browser, page):
    opened = []
    for _ in range(LOADS):
        browser.driver.get("about:blank")
        browser.open(page)
        time.sleep(0.1)
        first = browser.js("const t = window.crosswordTiming; return [t.shown.length, t.shown[0].at];")
        if first[0] != 1:
            raise SystemExit("the title page was not the page's first and only picture before a key")
        opened.append(first[1])
    return opened


def keyboard_figures(page, per_kind):
    browser = Browser()
    try:
        opened = opening_times(browser, page)
        browser.driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": 4})
        slowed = opening_times(browser, page)
        browser.driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": 1})
        browser.key(" ", "Space", 32, text=" ")
        time.sleep(0.3)
        latencies = {}
        for kind, keys in KINDS.items():
            latencies[kind] = [press_and_time(browser, *keys[i % len(keys)]) for i in range(per_kind)]
    finally:
        browser.close()
    return opened, slowed, latencies


def touch_figures(page, touches):
    browser = Browser()
    try:
        browser.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                       {"width": 390, "height": 844, "deviceScaleFactor": 3, "mobile": True})
        browser.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        browser.open(page)
        touch_and_time(browser, "Backspace")  # the back key, Space on the title page
        time.sleep(0.3)
        letters = [f"Key{c}" for c in "QWERTYUIOPASDFGHJKLZXCVBNM"]
        return [touch_and_time(browser, letters[i % len(letters)]) for i in range(touches)]
    finally:
        browser.close()


def rest_figures(page):
    """The page's timer and frame callbacks in REST_SECONDS on each screen."""
    browser = Browser()
    browser.count_wakes()
    woken = []
    try:
        browser.open(page)
        browser.js(f"localStorage.setItem('ruzud7.sav', btoa(arguments[0]))", STORED)
        browser.open(page)
        for screen, key in REST_SCREENS:
            if key is not None:
                browser.key(*key, text=key[0] if len(key[0]) == 1 else None)
            time.sleep(0.5)
            before = browser.wakes()
            time.sleep(REST_SECONDS)
            woken.append((screen, browser.wakes() - before))
    finally:
        browser.close()
    return woken


def lighthouse_once(url):
    """Lighthouse's mobile performance and best-practices scores, and its paint times."""
    flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
             "--disable-component-update", "--disable-sync"] + (["--no-sandbox"] if os.geteuid() == 0 else [])
    with tempfile.TemporaryDirectory() as work:
        report = os.path.join(work, "report.json")
        subprocess.run(["/usr/bin/node", LIGHTHOUSE, url, "--output=json", f"--output-path={report}",
                        "--only-categories=performance,best-practices", "--quiet", "--chrome-flags=" + " ".join(flags)],
                       check=True, env={**os.environ, "CHROME_PATH": os.environ.get("CROSSWORD_CHROMIUM", "/usr/bin/chromium")})
        result = json.load(open(report))
    scores = {name: round(category["score"] * 100) for name, category in result["categories"].items()}
    audits = result["audits"]
    paints = {name: audits[name]["numericValue"] for name in ("first-contentful-paint", "largest-contentful-paint")}
    # The main thread's time: total blocking time, and the longest task (Lighthouse's estimate
    # on its slowed processor; it lists only tasks of 50 ms and more, 0 when there is none).
    tasks = [item["duration"] for item in audits["long-tasks"]["details"]["items"]] if "details" in audits["long-tasks"] else []
    blocking = {"total": audits["total-blocking-time"]["numericValue"], "longest": max(tasks, default=0)}
    return scores, paints, blocking


def lighthouse(url):
    """The median of LIGHTHOUSE_RUNS runs (by performance score), and every run's performance
    score and blocking times."""
    runs = sorted((lighthouse_once(url) for _ in range(LIGHTHOUSE_RUNS)), key=lambda run: run[0]["performance"])
    scores, paints, _ = runs[len(runs) // 2]
    return scores, paints, [(run[0]["performance"], run[2]) for run in runs]


def row(figure, value, target, met):
    print(f"{figure:58} {value:24}  {target}{'' if met else '  MISSED'}")


def main():
    if len(sys.argv) not in (2, 3):
        print("usage: page_speed.py WEB_BUILD_DIR [KEYS_PER_KIND]", file=sys.stderr)
        return 2
    build = os.path.abspath(sys.argv[1])
    page = os.path.join(build, "crossword.html")
    per_kind = int(sys.argv[2]) if len(sys.argv) == 3 else 200
    opened, slowed, latencies = keyboard_figures(page, per_kind)
    touches = touch_figures(page, per_kind)
    woken = rest_figures(page)
    served = SiteServer(os.path.join(build, "site"))
    plain_folder = tempfile.mkdtemp(prefix="crossword-plain-")
    shutil.copy(page, os.path.join(plain_folder, "index.html"))
    plain = SiteServer(plain_folder)
    try:
        site = lighthouse(served.url)
        plain_run = lighthouse(plain.url)
    finally:
        served.close()
        plain.close()
        shutil.rmtree(plain_folder, ignore_errors=True)

    print(f"{'figure':58} {'median (p90)':24}  target")
    touched = [("touch to canvas, letter, from the touch's time", [t[0] for t in touches]),
               ("touch to canvas, letter, from the page's handler", [t[1] for t in touches])]
    for kind, times in [(f"keydown to canvas, {kind}", times) for kind, times in latencies.items()] + touched:
        median = statistics.median(times)
        row(f"{kind} ({len(times)})", f"{median:.2f} ms ({statistics.quantiles(times, n=10)[-1]:.2f} ms)",
            "<= 2.08 ms (1/8 frame)", median <= FRAME_MS / 8)
    for screen, count in woken:
        row(f"wake-ups at rest in {REST_SECONDS} s, {screen}", str(count), "0", count == 0)
    for what, times in [("file opened to title on the canvas", opened), ("the same, processor slowed 4x", slowed)]:
        median = statistics.median(times)
        row(f"{what} ({LOADS} loads)", f"{median:.1f} ms ({statistics.quantiles(times, n=10)[-1]:.1f} ms)",
            "<= 300 ms", median <= 300)
    data = open(page, "rb").read()
    packed = len(gzip.compress(data, 9))
    row("crossword.html", f"{len(data) / 1024:.1f} KB ({packed / 1024:.1f} KB gz)", "<= 600 KB (200 KB gzipped)",
        len(data) <= 600 * 1024 and packed <= 200 * 1024)
    for what, (scores, paints, runs) in [("site/, compressed", site), ("crossword.html served as it is", plain_run)]:
        spread = [run[0] for run in runs]
        served = what.startswith("site/")
        row(f"Lighthouse mobile, {what}: performance", f"{scores['performance']} ({min(spread)}-{max(spread)})",
            "100 in each run" if served else "", not served or min(spread) == 100)
        if served:
            blocking = [run[1]["total"] for run in runs]
            longest = [run[1]["longest"] for run in runs]
            row(f"Lighthouse mobile, {what}: total blocking time, each run", " / ".join(f"{t:.0f}" for t in blocking) + " ms",
                "<= 100 ms in each run", max(blocking) <= 100)
            row(f"Lighthouse mobile, {what}: longest task, each run", " / ".join(f"{t:.0f}" if t else "< 50" for t in longest) + " ms",
                "<= 100 ms", max(longest) <= 100)
        row(f"Lighthouse mobile, {what}: best practices", str(scores["best-practices"]), "100",
            scores["best-practices"] == 100)
        row(f"Lighthouse mobile, {what}: first / largest paint",
            f"{paints['first-contentful-paint'] / 1000:.1f} s / {paints['largest-contentful-paint'] / 1000:.1f} s", "", True)
    return 0


if __name__ == "__main__":
    sys.exit(main())

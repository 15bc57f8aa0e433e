#!/usr/bin/python3
# The web page on a touch screen in headless Chromium (a phone's metrics, touch input through
# CDP): a whole game played by taps alone against crossword-replay's pictures and file, taps on
# cells against the arrow keys that reach them, a held arrow repeating, the layout at phone and
# tablet sizes, the letters kept when the page is hidden and restored at the next start, and
# the served site installable and playable offline.
#
#   touch_test.py CROSSWORD_HTML SITE_DIR CROSSWORD_REPLAY OUTPUT_DIR
import base64
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import SAVE_NAME, BrowserFailed  # noqa: E402
from browser_test import US, Failure, Test  # noqa: E402
from site_server import SiteServer  # noqa: E402

RECOVERY_NAME = SAVE_NAME + ".unsaved"
PHONE = (390, 844, 3)
# width, height, device pixel ratio
LAYOUTS = [(360, 640, 3), (390, 844, 3), (844, 390, 3), (768, 1024, 2), (1024, 768, 2), (1366, 1024, 2)]

# Replay token -> the data-code of its touch key.
PAD = {**{c: "Key" + c.upper() for c in "abcdefghijklmnopqrstuvwxyz"},
       "Space": "Space", "Esc": "Escape", "+": "Equal", "-": "Minus", "]": "BracketRight", "\\": "Backslash",
       "Up": "ArrowUp", "Down": "ArrowDown", "Left": "ArrowLeft", "Right": "ArrowRight", "F8": "F8"}

# Taps on cells (row, column) from the first cell, and the arrow keys that must reach them:
# black cells skipped, rows and columns wrapping.
CELL_TAPS = [
    ((0, 3), "Right"),
    ((0, 7), "Right Right Right Right"),  # the last over the black cell in column 6
    ((0, 10), "Left"),  # from column 2 leftwards over the wrap
    ((1, 2), "Down"),
    ((12, 2), "Up"),  # upwards over the wrap
    ((2, 4), "Right Right Down Down"),
    ((6, 6), "Right Down Down Down Right Right Down"),  # round the black cells above it
    ((12, 5), "Right Right Right Up"),
]


def cell_point(row, column):
    """The middle of a cell in the game's 640x480 picture."""
    return 12 + 24 * column + 12, 59 + (16 + 24 * row + 12) * 420 / 479


class TouchTest(Test):
    def __init__(self, page, site, replay, output):
        super().__init__(page, replay, output)
        self.site = site
        self.phone(*PHONE)

    def phone(self, width, height, ratio):
        d = self.browser.driver
        d.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                          {"width": width, "height": height, "deviceScaleFactor": ratio, "mobile": True})
        d.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})

    # --- Touches ---------------------------------------------------------------------------
    def touch(self, kind, x, y):
        points = [] if kind == "touchEnd" else [{"x": x, "y": y}]
        self.browser.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})

    def tap_at(self, x, y, hold=0.0):
        self.touch("touchStart", x, y)
        if hold:
            time.sleep(hold)
        self.touch("touchEnd", x, y)

    def centre(self, selector):
        box = self.browser.js("const b = document.querySelector(arguments[0]).getBoundingClientRect();"
                              "return [b.left + b.width / 2, b.top + b.height / 2];", selector)
        return box[0], box[1]

    def tap_key(self, token, hold=0.0):
        self.tap_at(*self.centre(f'#pad button[data-code="{PAD[token]}"]'), hold=hold)

    def tap_cell(self, row, column):
        x, y = cell_point(row, column)
        left, top, width, height = self.browser.js(
            "const b = document.getElementById('screen').getBoundingClientRect(); return [b.left, b.top, b.width, b.height];")
        self.tap_at(left + x * width / 640, top + y * height / 480)

    def play_by_touch(self, name, steps, stored_file=None):
        """Steps are replay tokens (a touch key each), ("cell", row, column, arrows) or
        "shot:NAME"; the replay gets the same keys, the cells as their arrows."""
        tokens = []
        for step in steps:
            tokens += step[3].split() if isinstance(step, tuple) else [step]
        folder, report, saved = self.run_replay(name, tokens, stored_file)
        for step in steps:
            if isinstance(step, tuple):
                self.tap_cell(step[1], step[2])
            elif step.startswith("shot:"):
                self.expect_picture(f"{name}-{step[5:]}", os.path.join(folder, step[5:] + ".png"))
            else:
                self.tap_key(step)
        self.expect_picture(f"{name}-final", os.path.join(folder, "final.png"))
        return report, saved

    # --- The cases -------------------------------------------------------------------------
    def game_by_taps(self):
        self.fresh_page()
        if self.browser.js("return document.getElementById('pad').hidden"):
            raise Failure("touch: a touch screen shows no touch keys")
        steps = ["shot:title", "Space", "shot:board", "c", "a", "t", ("cell", 1, 3, "Right Down"), "d", "o", "g",
                 "shot:letters", ("cell", 12, 5, "Up Up Right Right"), "Space", "shot:erased", "+", "+", "-",
                 "shot:clues", "F8", "shot:go-to-clue", "]", "shot:down", "\\", "shot:solution", "x", "Up", "Left",
                 "shot:moved", "Esc", "shot:save-prompt", "y"]
        report, saved = self.play_by_touch("taps", steps)
        if not report["ended"]:
            raise Failure("taps: the replay did not end")
        self.expect_stored("taps", saved)
        # The farewell screen ends with a tap on the picture; a new game starts.
        self.browser.wait_for(lambda: self.browser.js("return window.crosswordPicture.height") == 400,
                              "the farewell screen")
        self.tap_at(*self.centre("#screen"))
        folder, _, _ = self.run_replay("taps-new-game", ["shot:title"])
        self.expect_picture("taps-new-game", os.path.join(folder, "title.png"))
        print(f"taps: a whole game by {len(steps)} touches, every picture and the stored game the replay's")

    def cell_taps(self):
        for (row, column), arrows in CELL_TAPS:
            self.fresh_page()
            name = f"cell-{row}-{column}"
            self.play_by_touch(name, ["Space", ("cell", row, column, arrows), "shot:cell"])
        # A tap on a black cell, off the grid or outside the board moves nothing.
        self.fresh_page()
        self.play_by_touch("cell-nothing", ["Space", ("cell", 0, 0, ""), ("cell", 0, 6, ""), ("cell", 14, 3, ""),
                                            "shot:board"])
        print(f"cell taps: {len(CELL_TAPS)} cells reached by the replay's arrows; black cells and the rest move nothing")

    def held_arrow(self):
        b = self.browser
        self.fresh_page()
        self.tap_key("Space")
        b.js("window.arrowPresses = 0; window.addEventListener('keydown', (e) => {"
             " if (e.key === 'ArrowRight') window.arrowPresses++; });")
        self.tap_key("Right", hold=1.2)
        presses = b.js("return window.arrowPresses")
        # About 500 ms, then about 30 a second: 1 + (1200 - 500) / 33, fewer on a busy machine.
        if not 5 <= presses <= 30:
            raise Failure(f"held arrow: {presses} presses in 1.2 s")
        time.sleep(0.3)
        if b.js("return window.arrowPresses") != presses:
            raise Failure("held arrow: it went on repeating after it was let go")
        folder, _, _ = self.run_replay("held", ["Space"] + ["Right"] * presses + ["shot:held"])
        self.expect_picture("held", os.path.join(folder, "held.png"))
        print(f"held arrow: repeats while held ({presses} presses in 1.2 s), the cursor where the replay's is")

    def layouts(self):
        b = self.browser
        self.fresh_page()
        self.tap_key("Space")
        for width, height, ratio in LAYOUTS:
            # The device turns or changes: the page follows without a reload.
            self.phone(width, height, ratio)
            b.wait_for(lambda: b.js("return [innerWidth, innerHeight]") == [width, height], f"the {width}x{height} screen")
            time.sleep(0.25)
            boxes = b.js("""
                const box = (e) => { const r = e.getBoundingClientRect();
                                     return [r.left, r.top, r.right, r.bottom, e.getAttribute('aria-label') || e.textContent]; };
                return [box(document.getElementById('screen'))].concat(
                    Array.from(document.querySelectorAll('#pad button, #bar button')).filter((e) => e.offsetParent)
                         .map(box));""")
            scroll = b.js("const e = document.documentElement; return [e.scrollWidth, e.scrollHeight, innerWidth, innerHeight];")
            where = f"{width}x{height}"
            if scroll[0] > scroll[2] or scroll[1] > scroll[3]:
                raise Failure(f"layout {where}: the page scrolls ({scroll})")
            for left, top, right, bottom, label in boxes:
                if left < -0.5 or top < -0.5 or right > width + 0.5 or bottom > height + 0.5:
                    raise Failure(f"layout {where}: {label!r} is not all inside the screen")
            for left, top, right, bottom, label in boxes[1:]:
                if label in ("Keys", "Full screen", "Zoom", "Export", "Import"):
                    continue
                if right - left < 32 or bottom - top < 44:
                    raise Failure(f"layout {where}: the key {label!r} is {right - left:.0f}x{bottom - top:.0f} px")
            for i, first in enumerate(boxes):
                for second in boxes[i + 1:]:
                    if first[0] < second[2] - 0.5 and second[0] < first[2] - 0.5 and \
                       first[1] < second[3] - 0.5 and second[1] < first[3] - 0.5:
                        raise Failure(f"layout {where}: {first[4]!r} and {second[4]!r} overlap")
            picture = boxes[0]
            if picture[2] - picture[0] < min(width, 640 * 0.5):
                raise Failure(f"layout {where}: the picture is only {picture[2] - picture[0]:.0f} px wide")
        self.phone(*PHONE)
        print(f"layout: at {len(LAYOUTS)} sizes the picture and every key inside the screen, none overlapping, no scrolling")

    def hidden_tab(self):
        b = self.browser
        tokens = "Space c a Right t".split()
        folder, _, saved = self.run_replay("hidden", tokens + ["shot:board"])
        self.fresh_page()
        for token in tokens:
            self.tap_key(token)
        self.expect_picture("hidden-board", os.path.join(folder, "board.png"))
        # The phone hides the page; it may be discarded without a word.
        b.js("Object.defineProperty(document, 'visibilityState', {value: 'hidden', configurable: true});"
             "document.dispatchEvent(new Event('visibilitychange'));")
        kept = b.js(f"return localStorage.getItem('{RECOVERY_NAME}')")
        if kept is None or b.stored() is not None:
            raise Failure(f"hidden: the letters were not kept beside the stored game (kept {kept!r})")
        kept_file = base64.b64decode(kept)
        self.reopen_with_copy(kept)
        b.driver.find_element("id", "question-no").click()
        self.expect_no_copy("Discard")
        self.tap_key("Space")
        folder, _, _ = self.run_replay("hidden-discard", ["Space", "shot:board"])
        self.expect_picture("hidden-discarded", os.path.join(folder, "board.png"))
        # A damaged copy is dropped with a word beside the picture.
        self.reopen_with_copy(base64.b64encode(b"not a game").decode(), question=False)
        if "damaged" not in b.message():
            raise Failure(f"hidden: a damaged copy was not dropped with a word ({b.message()!r})")
        self.expect_no_copy("a damaged copy")
        # Restore gives exactly the board and cursor of a Continue of the kept letters, and they
        # are still unsaved.
        self.reopen_with_copy(kept)
        b.driver.find_element("id", "question-yes").click()
        # The copy stays until the restored letters are saved or thrown away with N, so that a
        # page closed again before then still has them.
        if b.js(f"return localStorage.getItem('{RECOVERY_NAME}')") != kept:
            raise Failure("hidden: Restore did not keep the copy until the letters are saved")
        self.tap_key("Space")
        folder, _, _ = self.run_replay("hidden-continue", ["Space", "C", "shot:restored"], kept_file)
        self.expect_picture("hidden-restored", os.path.join(folder, "restored.png"))
        if not b.js("const e = new Event('beforeunload', {cancelable: true}); window.dispatchEvent(e);"
                    "return e.defaultPrevented;"):
            raise Failure("hidden: the restored letters do not count as unsaved")
        print("hidden page: the letters kept beside the stored game, Discard and Restore offered, a damaged copy dropped")

    def reopen_with_copy(self, value, question=True):
        """The page left and opened anew with `value` as the kept copy."""
        b = self.browser
        b.driver.execute_cdp_cmd("Page.navigate", {"url": "about:blank"})
        b.wait_for(lambda: b.js("return location.href") == "about:blank", "leaving the page")
        b.driver.get("file://" + self.page)
        # The game has read the stored values (its question or its title page is up) before the
        # copy changes under it.
        b.wait_for(lambda: b.js("return window.crosswordTiming.shown.length > 0 || "
                                "!document.getElementById('question').hidden"), "the page to start")
        b.js(f"localStorage.setItem('{RECOVERY_NAME}', arguments[0])", value)
        b.driver.get("file://" + self.page)
        if question:
            b.wait_for(lambda: b.js("return !document.getElementById('question').hidden"), "the Restore question")
        else:
            b.wait_for(lambda: b.js("return window.crosswordTiming.shown.length > 0"), "the title page")

    def expect_no_copy(self, what):
        if self.browser.js(f"return localStorage.getItem('{RECOVERY_NAME}')") is not None:
            raise Failure(f"hidden: {what} left the kept letters in place")

    def at_rest_with_keys(self):
        b = self.browser
        self.fresh_page()
        for screen, token in [("title", None), ("board", "Space")]:
            if token:
                self.tap_key(token)
            time.sleep(0.3)
            before = b.wakes()
            time.sleep(1.0)
            if b.wakes() != before:
                raise Failure(f"rest: the touch page woke {b.wakes() - before} times on the {screen} screen")
        print("rest: the touch page sleeps on the title page and the board")

    def served_site(self):
        b = self.browser
        server = SiteServer(self.site)
        try:
            b.driver.get(server.url)
            b.wait_for(lambda: b.js("return navigator.serviceWorker.controller !== null"), "the worker to control the page")
            # The page asked to keep its storage; a refusal is told beside the picture.
            persisted = b.js("return navigator.storage.persisted()")
            told = b.wait_for(lambda: b.message() or persisted, "the answer about persistent storage")
            if not persisted and "may clear the stored game" not in told:
                raise Failure(f"site: the refused persistent storage was not told ({told!r})")
            errors = b.driver.execute_cdp_cmd("Page.getInstallabilityErrors", {})["installabilityErrors"]
            if errors:
                raise Failure(f"site: not installable: {errors}")
            b.driver.execute_cdp_cmd("Network.enable", {})
            b.driver.execute_cdp_cmd("Network.emulateNetworkConditions",
                                     {"offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
            try:
                b.driver.get(server.url)
                b.wait_for(lambda: b.js("return window.crosswordTiming && window.crosswordTiming.shown.length > 0"),
                           "the page offline")
                folder, _, saved = self.run_replay("offline", "Space s h shot:board Esc Y".split())
                for token in "Space s h".split():
                    self.tap_key(token)
                self.expect_picture("offline-board", os.path.join(folder, "board.png"))
                self.tap_key("Esc")
                self.tap_key("y")
                b.wait_for(lambda: b.stored() == saved, "the game saved offline")
            finally:
                b.driver.execute_cdp_cmd("Network.emulateNetworkConditions",
                                         {"offline": False, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
        finally:
            server.close()
        print("site: installable, controlled by its worker, a refused persistent storage told, played and saved offline")


def main():
    if len(sys.argv) != 5:
        print("usage: touch_test.py CROSSWORD_HTML SITE_DIR CROSSWORD_REPLAY OUTPUT_DIR", file=sys.stderr)
        return 2
    page, site, replay, output = (os.path.abspath(p) for p in sys.argv[1:])
    try:
        test = TouchTest(page, site, replay, output)
    except BrowserFailed as error:
        print(f"FAIL: {error}", file=sys.stderr)
        return 1
    try:
        test.game_by_taps()
        test.cell_taps()
        test.held_arrow()
        test.layouts()
        test.at_rest_with_keys()
        test.hidden_tab()
        test.served_site()
    except (Failure, AssertionError) as error:
        print(f"FAIL: {error}", file=sys.stderr)
        return 1
    finally:
        test.browser.close()
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())

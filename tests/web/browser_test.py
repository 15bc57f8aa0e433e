#!/usr/bin/python3
# The web page in headless Chromium, opened from file:// and typed at with real key events:
# after each step its canvas must equal crossword-replay's picture after the same keys, pixel
# for pixel, and the stored progress the replay's ruzud7.sav, byte for byte. Besides: resuming
# a stored game, damaged stored values, a browser that refuses to store, Import and Export, a
# German keyboard, the keypad and the game's NumLock, the leave warning, the page asleep at rest
# on every screen, the picture's scale and zoom, and long messages shown whole.
#
#   browser_test.py CROSSWORD_HTML CROSSWORD_REPLAY OUTPUT_DIR
#
# Exit status 0 when everything passed, 1 on a failure, including a browser that cannot start.
# On a picture mismatch OUTPUT_DIR gets the page's picture, the replay's and their difference.
import base64
import json
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import SAVE_NAME, Browser, BrowserFailed, WaitTimedOut, difference, same_picture  # noqa: E402
from PIL import Image  # noqa: E402

ALT, CTRL, META, SHIFT = 1, 2, 4, 8
# How long the page may take to show the replay's picture: a hang guard, not a measure.
PICTURE_TIMEOUT = 20.0
REST_SECONDS = 1.0


def letters(keys):
    return {c: (c, "Key" + c.upper(), ord(c.upper()), SHIFT if c.isupper() else 0) for c in keys}


# Replay token -> (key, code, virtual key code, modifiers) on a US keyboard.
US = {
    **letters("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"),
    "+": ("+", "Equal", 187, SHIFT), "-": ("-", "Minus", 189, 0),
    "[": ("[", "BracketLeft", 219, 0), "]": ("]", "BracketRight", 221, 0),
    "\\": ("\\", "Backslash", 220, 0), "/": ("/", "Slash", 191, 0),
    "Space": (" ", "Space", 32, 0), "Esc": ("Escape", "Escape", 27, 0), "Enter": ("Enter", "Enter", 13, 0),
    "Up": ("ArrowUp", "ArrowUp", 38, 0), "Down": ("ArrowDown", "ArrowDown", 40, 0),
    "Left": ("ArrowLeft", "ArrowLeft", 37, 0), "Right": ("ArrowRight", "ArrowRight", 39, 0),
    "Home": ("Home", "Home", 36, 0), "End": ("End", "End", 35, 0),
    "PgUp": ("PageUp", "PageUp", 33, 0), "PgDn": ("PageDown", "PageDown", 34, 0),
    "NumLock": ("NumLock", "NumLock", 144, 0),
    # The browser's own NumLock is on, so the keypad's keys name digits; the game's byte
    # decides what they mean.
    **{f"KP{d}": (str(d), f"Numpad{d}", 96 + d, 0) for d in (2, 4, 6, 8)},
}

# A German keyboard: Y and Z change places, "+" has a key of its own, and the brackets and the
# backslash are AltGr keys (reported as Ctrl+Alt).
GERMAN = {
    **US,
    "z": ("z", "KeyY", 90, 0), "y": ("y", "KeyZ", 89, 0),
    "+": ("+", "BracketRight", 187, 0), "-": ("-", "Slash", 189, 0),
    "[": ("[", "Digit8", 56, CTRL | ALT), "]": ("]", "Digit9", 57, CTRL | ALT),
    "\\": ("\\", "Minus", 219, CTRL | ALT), "/": ("/", "Digit7", 55, SHIFT),
}

# The games typed, each as replay tokens; "shot:NAME" compares the pictures.
PLAY = ("shot:title Space shot:board c a t shot:letters Right Down Left Up shot:arrows Home End PgUp PgDn "
        "shot:moves + + + shot:clue-pages - shot:clue-back [ shot:down ] shot:across \\ shot:solution x "
        "shot:after-solution Esc shot:save-prompt Y")
SCENARIOS = [
    # name, stored game (a scenario's saved file, or None), layout, tokens
    ("play", None, US, PLAY),
    ("keypad", None, US, "Space KP2 KP6 shot:keypad NumLock KP8 shot:keypad-numlock NumLock KP4 shot:keypad-off "
                         "Esc shot:save-prompt n"),
    ("continue", "play", US, "Space shot:prompt C shot:continued d Esc Y"),
    ("renew", "play", US, "Space shot:prompt R shot:renewed Esc N"),
    ("german", None, GERMAN, "Space z y shot:zy + + shot:clue - [ shot:down ] / shot:solution q Esc Y"),
]


class Failure(Exception):
    pass


class Test:
    def __init__(self, page, replay, output):
        self.page, self.replay, self.output = page, replay, output
        self.work = tempfile.mkdtemp(prefix="crossword-web-test-")
        self.saved = {}  # scenario name -> the bytes the replay saved
        self.downloads = os.path.join(self.work, "downloads")
        os.makedirs(self.downloads)
        self.browser = Browser(downloads=self.downloads)
        self.browser.count_wakes()

    # --- The reference: crossword-replay ---------------------------------------------------
    def run_replay(self, name, tokens, stored_file=None):
        folder = os.path.join(self.work, "replay-" + name)
        os.makedirs(folder, exist_ok=True)
        if stored_file is not None:
            with open(os.path.join(folder, SAVE_NAME), "wb") as f:
                f.write(stored_file)
        # With its words, as the page has them: the speech keys are taken as the page takes them.
        result = subprocess.run([self.replay, "--out", folder, "--narration", os.path.join(folder, "words.txt"),
                                 *tokens], cwd=folder, capture_output=True, text=True)
        if result.returncode not in (0, 3):
            raise Failure(f"{name}: crossword-replay failed ({result.returncode}): {result.stderr}")
        report = json.loads(result.stdout.strip().splitlines()[-1])
        saved = os.path.join(folder, SAVE_NAME)
        saved_bytes = open(saved, "rb").read() if os.path.exists(saved) else None
        return folder, report, saved_bytes

    # --- The page --------------------------------------------------------------------------
    def fresh_page(self, stored_value=None):
        """The page opened anew with the given localStorage value (a string) or none."""
        b = self.browser
        b.driver.get("about:blank")
        b.open(self.page)
        b.store_value(stored_value)
        b.open(self.page)
        b.js("window.lastKeyDown = null; window.addEventListener('keydown', (e) => { window.lastKeyDown = "
             "{key: e.key, prevented: e.defaultPrevented}; });")

    def type_token(self, token, layout):
        key, code, key_code, modifiers = layout[token]
        printable = len(key) == 1 and (not modifiers & (CTRL | ALT | META) or modifiers & (CTRL | ALT | META) == CTRL | ALT)
        self.browser.key(key, code, key_code, modifiers, text=key if printable else None)

    def expect_picture(self, name, expected_png):
        expected = Image.open(expected_png).convert("RGB")
        latest = {}

        def shows_it():
            latest["actual"] = self.browser.canvas()
            return same_picture(latest["actual"], expected)
        try:
            self.browser.wait_for(shows_it, f"{name}: the replay's picture", PICTURE_TIMEOUT)
            return
        except WaitTimedOut:
            actual = latest["actual"]
        count, diff = difference(actual, expected)
        os.makedirs(self.output, exist_ok=True)
        actual.save(os.path.join(self.output, name + "-page.png"))
        expected.save(os.path.join(self.output, name + "-replay.png"))
        where = f"{self.output}/{name}-page.png, {name}-replay.png"
        if diff is not None:
            diff.save(os.path.join(self.output, name + "-diff.png"))
            where += f", {name}-diff.png"
        size = "a different size" if count < 0 else f"{count} pixels"
        raise Failure(f"{name}: the page's picture differs from the replay's in {size} ({where})")

    def expect_stored(self, name, expected):
        stored = self.browser.stored()
        if stored != expected:
            raise Failure(f"{name}: stored progress {stored!r} is not the replay's {expected!r}")

    def play(self, name, tokens, layout=US, stored_value=None, stored_file=None, fresh=True):
        """Types `tokens` at the page and compares every shot, the end and the stored game."""
        tokens = tokens.split()
        folder, report, saved = self.run_replay(name, tokens, stored_file)
        if fresh:
            self.fresh_page(stored_value)
        taken = len(tokens) - report["keysLeft"]
        for token in tokens[:taken]:
            if token.startswith("shot:"):
                self.expect_picture(f"{name}-{token[5:]}", os.path.join(folder, token[5:] + ".png"))
            else:
                self.type_token(token, layout)
        self.expect_picture(f"{name}-final", os.path.join(folder, "final.png"))
        return report, saved

    # --- The cases -------------------------------------------------------------------------
    def scenarios(self):
        for name, stored_from, layout, tokens in SCENARIOS:
            stored_file = self.saved.get(stored_from)
            stored_value = base64.b64encode(stored_file).decode() if stored_file is not None else None
            report, saved = self.play(name, tokens, layout, stored_value, stored_file)
            if not report["ended"]:
                raise Failure(f"{name}: the replay did not end")
            # Without a new save the stored game stays exactly as it was.
            self.expect_stored(name, saved if saved is not None else stored_file)
            self.saved[name] = saved
            print(f"{name}: {len(tokens.split())} tokens, every picture and the stored game are the replay's")

    def farewell_and_new_game(self):
        # The page ended "play" on the farewell screen: 640x400 in the same 4:3 area.
        b = self.browser
        self.fresh_page()
        for token in "Space Esc n".split():
            self.type_token(token, US)
        b.wait_for(lambda: b.js("return window.crosswordPicture.height") == 400, "the farewell screen")
        width, height = b.js("const c = document.getElementById('screen'); return [c.clientWidth, c.clientHeight];")
        if width * 3 != height * 4:
            raise Failure(f"farewell: shown at {width}x{height}, not 4:3")
        hint = b.js("return document.getElementById('hint').textContent")
        if "new game" not in hint:
            raise Failure(f"farewell: the page does not offer a new game ({hint!r})")
        # A modifier alone does not end it; a key starts a new game at the title page. A key that
        # ends it does so while the page handles the key, so the check follows the handling.
        taken = b.key_downs()
        b.key("Shift", "ShiftLeft", 16)
        b.wait_for(lambda: b.key_downs() > taken, "the page to take Shift")
        if b.js("return window.crosswordPicture.height") != 400 or "new game" not in b.js(
                "return document.getElementById('hint').textContent"):
            raise Failure("farewell: Shift alone ended the farewell screen")
        b.key("x", "KeyX", 88, text="x")
        folder, _, _ = self.run_replay("new-game", ["shot:title"])
        self.expect_picture("new-game-title", os.path.join(folder, "title.png"))
        print("farewell: 640x400 shown at 4:3; a key (not Shift) starts a new game at the title page")

    def damaged_values(self):
        # stored value -> the file the replay is given (None: no file, as for an unreadable one)
        cases = [
            ("not-base64", "%%% not base64 %%%", None),
            ("binary-garbage", base64.b64encode(b"\x00\x01\x02garbage\xfe\r\n\x80").decode(), b"\x00\x01\x02garbage\xfe\r\n\x80"),
            ("empty", "", b""),
            ("short-line", base64.b64encode(b"CAT\r\nxyz\r\n").decode(), b"CAT\r\nxyz\r\n"),
            ("cursor-out-of-range", base64.b64encode(b"Q" * 125 + b"\r\n 999 \r\n").decode(), b"Q" * 125 + b"\r\n 999 \r\n"),
        ]
        for name, value, file_bytes in cases:
            self.play("damaged-" + name, "Space shot:board", US, value, file_bytes)
            after = self.browser.js(f"return localStorage.getItem('{SAVE_NAME}')")
            if after != value:
                raise Failure(f"damaged-{name}: the stored value changed to {after!r}")
        print(f"damaged stored values: {len(cases)} cases read as the desktop reads such files, none changed")

    def refused_store(self):
        old = base64.b64encode(self.saved["play"]).decode()
        tokens = "Space shot:prompt R a b Esc Y"
        _, _, saved = self.run_replay("refused", tokens.split(), self.saved["play"])
        self.fresh_page(old)
        self.browser.js("Storage.prototype.setItem = function () { throw new DOMException('full', 'QuotaExceededError'); };")
        self.play("refused", tokens, US, fresh=False, stored_file=self.saved["play"])
        if self.browser.js(f"return localStorage.getItem('{SAVE_NAME}')") != old:
            raise Failure("refused: the stored game changed although the browser refused the new one")
        message = self.browser.message()
        if "QuotaExceededError" not in message or "kept" not in message:
            raise Failure(f"refused: the player is not told ({message!r})")
        # The refused game can still leave the page as a file.
        exported = self.export("refused")
        if exported != saved:
            raise Failure(f"refused: Export gave {exported!r}, not the refused game {saved!r}")
        print("refused store: the old value kept, the player told beside the picture, Export gives the new game")

    def export(self, name):
        for leftover in os.listdir(self.downloads):
            os.remove(os.path.join(self.downloads, leftover))
        self.browser.driver.find_element("id", "export").click()
        self.browser.driver.find_element("id", "export-sav").click()
        path = os.path.join(self.downloads, SAVE_NAME)

        # Chromium downloads into a .crdownload file and renames it when it is whole; the file of
        # the final name may be there before, empty, to hold the name.
        def downloaded():
            names = os.listdir(self.downloads)
            return (SAVE_NAME in names and not any(n.endswith(".crdownload") for n in names)
                    and os.path.getsize(path) > 0)
        self.browser.wait_for(downloaded, f"{name}: the exported file")
        return open(path, "rb").read()

    def import_file(self, file_name, data, answer=None):
        path = os.path.join(self.work, file_name)
        with open(path, "wb") as f:
            f.write(data)
        b = self.browser
        b.driver.find_element("id", "import-file").send_keys(path)
        if answer is not None:
            b.wait_for(lambda: b.js("return !document.getElementById('question').hidden"), "the question")
            b.driver.find_element("id", answer).click()
        return b.wait_for(lambda: b.message(), f"the message after importing {file_name}")

    def import_and_export(self):
        b = self.browser
        desktop_file = self.saved["continue"]
        self.fresh_page(base64.b64encode(self.saved["play"]).decode())
        # Files the game would not offer as a saved game are refused and the stored game is
        # kept; so is a file larger than the game reads, before it is copied.
        for bad_name, bad, said in [("empty.sav", b"", "not a progress file"),
                                    ("board.sav", b"\xff" * 125 + b"\r\n 1 \r\n", "not a progress file"),
                                    ("digits.txt", b"5" * 125 + b"\r\n", "not a progress file"),
                                    ("big.sav", b"A" * 125 + b"\r\n 1 \r\n" + b" " * 5000, "too large")]:
            message = self.import_file(bad_name, bad)
            if said not in message:
                raise Failure(f"import: {bad_name} was not refused ({message!r})")
            self.expect_stored("import-refused", self.saved["play"])
            b.js("document.getElementById('message').textContent = ''")
        # During a game with letters typed since the save, Import asks first.
        for token in "Space C w".split():
            self.type_token(token, US)
        path = os.path.join(self.work, SAVE_NAME)
        with open(path, "wb") as f:
            f.write(desktop_file)
        b.driver.find_element("id", "import-file").send_keys(path)
        b.wait_for(lambda: b.js("return !document.getElementById('question').hidden"), "the question before importing")
        b.driver.find_element("id", "question-no").click()
        self.expect_stored("import-kept", self.saved["play"])
        message = self.import_file(SAVE_NAME, desktop_file, answer="question-yes")
        if "Imported" not in message:
            raise Failure(f"import: the desktop's file was not taken ({message!r})")
        self.expect_stored("import", desktop_file)
        if b.js(f"return localStorage.getItem('{SAVE_NAME}.unsaved')") is not None:
            raise Failure("import: the dropped letters were kept")
        if self.export("export") != desktop_file:
            raise Failure("export: the downloaded file is not the stored game")
        # The imported game starts at once at the title page, and is the one offered.
        self.play("imported", "shot:title Space shot:prompt C shot:continued", US, fresh=False, stored_file=desktop_file)
        print("import/export: 4 other files refused, asked first over unsaved letters, the desktop's file taken, "
              "exported back byte for byte, offered at once")

    def page_keys(self):
        b = self.browser
        self.fresh_page()
        folder, _, _ = self.run_replay("keys", ["Space", "shot:board"])
        self.type_token("Space", US)
        self.expect_picture("keys-board", os.path.join(folder, "board.png"))
        # The game's keys never reach the page (no scrolling); shortcuts go to the browser and
        # leave the game alone.
        for token in ["Space", "Down", "PgDn"]:
            self.type_token(token, US)
            if not b.js("return window.lastKeyDown.prevented"):
                raise Failure(f"keys: {token} was not kept from the browser")
        folder, _, _ = self.run_replay("keys-after", ["Space", "Space", "Down", "PgDn", "shot:board"])
        for key, code, key_code, modifiers in [("a", "KeyA", 65, CTRL), ("d", "KeyD", 68, ALT), ("c", "KeyC", 67, META)]:
            b.key(key, code, key_code, modifiers)
            if b.js("return window.lastKeyDown.prevented"):
                raise Failure(f"keys: the shortcut with {key} was taken from the browser")
        self.expect_picture("keys-shortcuts", os.path.join(folder, "board.png"))
        print("keys: the game's keys kept from the browser, Ctrl/Alt/Meta shortcuts left to it")

    def at_rest(self):
        # With no key waiting the page has no timer and no animation frame pending, on every
        # screen; a page that polls wakes many times a second.
        b = self.browser
        steps = [("title", None), ("continue-prompt", "Space"), ("board", "C"), ("solution", "\\"),
                 ("board-again", "x"), ("save-prompt", "Esc"), ("farewell", "n")]
        # The replay's pictures of each screen; the last screen ends the game, final.png.
        tokens = ["shot:title"] + [t for screen, token in steps[1:] for t in (token, "shot:" + screen)]
        folder, _, _ = self.run_replay("rest", tokens, self.saved["play"])
        pictures = {screen: os.path.join(folder, screen + ".png") for screen, _ in steps}
        pictures[steps[-1][0]] = os.path.join(folder, "final.png")
        self.fresh_page(base64.b64encode(self.saved["play"]).decode())
        for screen, token in steps:
            if token is not None:
                self.type_token(token, US)
            # The screen is whole once the page shows the replay's picture of it.
            self.expect_picture(f"rest-{screen}", pictures[screen])
            before = b.wakes()
            # That nothing wakes the page is seen only over a time: a fixed wait by nature.
            time.sleep(REST_SECONDS)
            woken = b.wakes() - before
            if woken:
                raise Failure(f"rest: the page woke {woken} times in {REST_SECONDS} s on the {screen} screen")
        print(f"rest: no timer or frame callback in {REST_SECONDS} s on each of {len(steps)} screens")

    def click_on_cell(self):
        # A mouse click on a white cell moves the cursor there as the arrow keys would: from the
        # first cell (row 0, column 2) to row 2, column 4.
        b = self.browser
        self.fresh_page()
        folder, _, _ = self.run_replay("click", "Space Right Right Down Down shot:clicked".split())
        self.type_token("Space", US)
        left, top, width, height = b.js("const r = document.getElementById('screen').getBoundingClientRect();"
                                        "return [r.left, r.top, r.width, r.height];")
        x, y = left + (12 + 24 * 4 + 12) * width / 640, top + (59 + (16 + 24 * 2 + 12) * 420 / 479) * height / 480
        for kind in ("mousePressed", "mouseReleased"):
            b.driver.execute_cdp_cmd("Input.dispatchMouseEvent",
                                     {"type": kind, "x": x, "y": y, "button": "left", "clickCount": 1})
        self.expect_picture("click-clicked", os.path.join(folder, "clicked.png"))
        print("click: a click on a cell moves the cursor there as the replay's arrow keys do")

    def leave_warning(self):
        # The page's beforeunload handler decides whether the browser asks before leaving.
        b = self.browser
        asks = "const e = new Event('beforeunload', {cancelable: true}); window.dispatchEvent(e); return e.defaultPrevented;"
        steps = [  # tokens typed, then whether leaving asks
            ("Space", False),  # the stored game's letters shown, nothing typed
            ("C", False),
            ("w", True),  # a letter typed over the stored game
            ("Space", True),  # erased: the cell differs from the stored one still
            ("Esc", True),  # the Save prompt: not saved yet
            ("Y", False),  # saved
        ]
        # The page tells whether leaving asks as it shows the picture of the key's end, so the
        # check follows the replay's picture of each step.
        tokens = [t for i, (token, _) in enumerate(steps) for t in (token, f"shot:{i}")]
        folder, _, _ = self.run_replay("leave", tokens, self.saved["play"])
        # The last step ends the game: its picture is final.png.
        pictures = [os.path.join(folder, f"{i}.png") for i in range(len(steps) - 1)] + [os.path.join(folder, "final.png")]
        self.fresh_page(base64.b64encode(self.saved["play"]).decode())
        for i, (token, expected) in enumerate(steps):
            taken = b.key_downs()
            self.type_token(token, US)
            b.wait_for(lambda: b.key_downs() > taken, f"the page to take {token}")
            self.expect_picture(f"leave-{i}", pictures[i])
            if b.js(asks) != expected:
                raise Failure(f"leave: after {token} leaving {'does not ask' if expected else 'asks'}")
        # The next game begins without the last one's message; after N at its Save prompt the
        # game is over and nothing is left to ask about.
        if "saved" not in b.message():
            raise Failure(f"leave: the save was not told ({b.message()!r})")
        self.type_token("x", US)
        b.wait_for(lambda: b.js("return window.crosswordPicture.height") == 480, "the next game")
        if b.message():
            raise Failure(f"leave: the last game's message stayed ({b.message()!r})")
        for token in "Space C w Esc n".split():
            self.type_token(token, US)
        b.wait_for(lambda: b.js("return window.crosswordPicture.height") == 400, "the farewell screen")
        if b.js(asks):
            raise Failure("leave: after N at the Save prompt leaving still asks")
        print("leave: the page asks before leaving exactly while letters typed since the save are unsaved")

    def picture_scale(self):
        b = self.browser
        self.fresh_page()
        for width, height in [(1400, 1100), (2200, 1500), (700, 560), (420, 380)]:
            b.resize_window(width, height)
            stage_w, stage_h, ratio, css_w, css_h = b.js(
                "const s = document.getElementById('stage'), c = document.getElementById('screen');"
                "return [s.clientWidth, s.clientHeight, window.devicePixelRatio, c.clientWidth, c.clientHeight];")
            scale = min(stage_w * ratio / 640, stage_h * ratio / 480)
            want = (640 * int(scale), 480 * int(scale)) if scale >= 1 else (int(640 * scale), int(480 * scale))
            got = (round(css_w * ratio), round(css_h * ratio))
            if abs(got[0] - want[0]) > 1 or abs(got[1] - want[1]) > 1:
                raise Failure(f"scale: in a {stage_w}x{stage_h} area the picture is {got}, not {want}")
        b.resize_window(1400, 1100)
        # The browser's zoom (more device pixels to a CSS pixel, and so fewer CSS pixels across
        # the same window) enlarges the picture.
        widths = []
        for ratio in (1, 1.75):
            b.emulate_screen(round(1000 / ratio), round(800 / ratio), ratio)
            widths.append(b.js("return document.getElementById('screen').getBoundingClientRect().width * devicePixelRatio"))
        if widths[1] <= widths[0]:
            raise Failure(f"scale: zoomed to 175 % the picture is {widths[1]:.0f} device pixels wide, not more than {widths[0]:.0f}")
        # A long message beside the picture is shown whole, at 800 px and on a phone's width.
        long = ("This browser did not store the game (QuotaExceededError); the game stored before is kept. "
                "Export downloads the new one as a file.")
        b.js("document.getElementById('message').textContent = arguments[0]", long)
        for width, height, mobile in [(800, 600, False), (360, 640, True)]:
            b.emulate_screen(width, height, 1, mobile)
            box, cut, picture = b.js(
                "const m = document.getElementById('message'), r = m.getBoundingClientRect();"
                "const c = document.getElementById('screen').getBoundingClientRect();"
                "return [[r.left, r.top, r.right, r.bottom], m.scrollWidth > m.clientWidth || m.scrollHeight > m.clientHeight,"
                "        [c.left, c.top, c.right, c.bottom]];")
            inside = box[0] >= 0 and box[1] >= 0 and box[2] <= width and box[3] <= height
            overlaps = box[1] < picture[3] - 0.5 and picture[1] < box[3] - 0.5 and box[0] < picture[2] and picture[0] < box[2]
            if cut or not inside or overlaps:
                raise Failure(f"message: at {width} px the message is not shown whole beside the picture ({box})")
        b.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
        b.js("document.getElementById('message').textContent = ''")
        # Full screen shows the picture alone, from the control and from Alt+Enter, and back.
        full = "return document.fullscreenElement === document.getElementById('stage')"
        b.driver.find_element("id", "full-screen").click()
        b.wait_for(lambda: b.js(full), "full screen from the control")
        b.key("Enter", "Enter", 13, ALT)
        b.wait_for(lambda: not b.js(full), "the window again from Alt+Enter")
        b.key("Enter", "Enter", 13, ALT)
        b.wait_for(lambda: b.js(full), "full screen from Alt+Enter")
        b.key("Enter", "Enter", 13, ALT)
        b.wait_for(lambda: not b.js(full), "the window again")
        # The page's title names the screen that is up.
        if b.driver.title != "DAVENFOLD Crossword \u2013 title page":
            raise Failure(f"page title {b.driver.title!r}")
        print("page: titled, the picture at the largest whole scale that fits (smaller: 4:3), larger when zoomed, "
              "a long message whole, full screen and back")


def main():
    if len(sys.argv) != 4:
        print("usage: browser_test.py CROSSWORD_HTML CROSSWORD_REPLAY OUTPUT_DIR", file=sys.stderr)
        return 2
    page, replay, output = (os.path.abspath(p) for p in sys.argv[1:])
    try:
        test = Test(page, replay, output)
    except BrowserFailed as error:
        print(f"FAIL: {error}", file=sys.stderr)
        return 1
    try:
        test.scenarios()
        test.farewell_and_new_game()
        test.damaged_values()
        test.refused_store()
        test.import_and_export()
        test.page_keys()
        test.click_on_cell()
        test.leave_warning()
        test.at_rest()
        test.picture_scale()
    except (Failure, AssertionError) as error:
        print(f"FAIL: {error}", file=sys.stderr)
        return 1
    finally:
        test.browser.close()
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())

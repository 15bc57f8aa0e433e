#!/usr/bin/python3
# The web page on a touch screen in headless Chromium (a phone's metrics, touch input through
# CDP): a whole game played by taps alone against crossword-replay's pictures and file, taps on
# cells against the arrow keys that reach them, a held arrow repeating, the layout at phone and
# tablet sizes, the letters kept when the page is hidden and restored at the next start, the
# served site installable and playable offline, and a new version of the site reaching its
# visitor: at the next load, or with a note at the title page or the farewell screen while a
# game is open, never one build's page with another's script or wasm.
#
#   touch_test.py CROSSWORD_HTML SITE_DIR CROSSWORD_REPLAY OUTPUT_DIR
import base64
import gzip
import hashlib
import io
import os
import re
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import SAVE_NAME, BrowserFailed  # noqa: E402
from PIL import Image  # noqa: E402
from browser_test import US, Failure, Test  # noqa: E402
from site_server import SiteServer  # noqa: E402

RECOVERY_NAME = SAVE_NAME + ".unsaved"
MOVE_ON_SETTING = "crossword.move-on"
PHONE = (390, 844, 3)
# width, height, device pixel ratio
LAYOUTS = [(360, 640, 3), (390, 844, 3), (844, 390, 3), (768, 1024, 2), (1024, 768, 2), (1366, 1024, 2)]

# Replay token -> the data-code of its touch key. Space is the back key's, which gives Space
# where any key is asked and on a cell with a letter (on an empty cell it steps back first).
PAD = {**{c: "Key" + c.upper() for c in "abcdefghijklmnopqrstuvwxyz"},
       "Space": "Backspace", "Esc": "Escape", "+": "Equal", "-": "Minus", "]": "BracketRight", "\\": "Backslash",
       "Up": "ArrowUp", "Down": "ArrowDown", "Left": "ArrowLeft", "Right": "ArrowRight", "F8": "F8", "F6": "F6"}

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


# The files of a build that carry its id, each once.
# The files that carry the build's id, in their text and, for the script and the wasm, in their
# names: how many times each carries it.
STAMPED = {"index.html": 2, "index.js": 1, "index.wasm": 1, "sw.js": 3}
# The served files that are sent compressed when asked.
PACKED = ("index.html", "index.js", "index.wasm", "manifest.webmanifest", "sw.js")


def kind(name, build):
    """A served file's name without its build's id: index.ID.js is index.js."""
    return name.replace("." + build + ".", ".")


def build_id(folder):
    with open(os.path.join(folder, "index.html"), encoding="utf-8") as f:
        found = re.search(r'<meta name="crossword-build" content="([0-9a-f]{12})">', f.read())
    if not found:
        raise Failure(f"{folder}/index.html names no build")
    return found.group(1)


def another_build(source, target, label):
    """The site of `source` as another build of it in `target`: every file that carries the
    build's id carries a new one (the page, the script, the wasm's custom section)."""
    old = build_id(source)
    new = hashlib.sha256(label.encode()).hexdigest()[:12]
    os.makedirs(target)
    for name in os.listdir(source):
        if name.endswith(".gz"):
            continue
        with open(os.path.join(source, name), "rb") as f:
            data = f.read()
        times = STAMPED.get(kind(name, old))
        if times is not None:
            if data.count(old.encode()) != times:
                raise Failure(f"{name} carries the build id {old} {data.count(old.encode())} times, not {times}")
            data = data.replace(old.encode(), new.encode())
        with open(os.path.join(target, name.replace(old, new)), "wb") as f:
            f.write(data)
    return new


def serve(build, folder, only=None):
    """Puts a build's files in the served folder, the compressed copies beside them; with
    `only`, those of the kinds it names (an upload half done)."""
    for name in os.listdir(build):
        if only is not None and kind(name, build_id(build)) not in only:
            continue
        shutil.copy(os.path.join(build, name), os.path.join(folder, name))
        if kind(name, build_id(build)) in PACKED:
            with open(os.path.join(build, name), "rb") as f:
                data = f.read()
            with open(os.path.join(folder, name + ".gz"), "wb") as f:
                f.write(gzip.compress(data, 9, mtime=0))


def cell_point(row, column):
    """The middle of a cell in the game's 640x480 picture."""
    return 12 + 24 * column + 12, 59 + (16 + 24 * row + 12) * 420 / 479



# The count words of a run of blanks, as the narration says it ("W, two blanks, T").
COUNTS = ["one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten", "eleven", "twelve",
          "thirteen"]


def cells_spelled(part):
    """One part of the narration's spelling of a word as the clue text shows it: a letter, or
    "_" for each blank of a run."""
    if part == "blank":
        return "_"
    run = re.fullmatch(r"(\w+) blanks", part)
    return " ".join(["_"] * (COUNTS.index(run[1]) + 1)) if run else part

class TouchTest(Test):
    def __init__(self, page, site, replay, output):
        super().__init__(page, replay, output)
        self.site = site
        self.phone(*PHONE)
        # Most cases here type letters as the keyboard does, the cursor staying where a letter
        # goes: the touch keys' "Move on after a letter" off in the page's settings; the served
        # site has it as it comes, on (phone_typing_test.py has it on throughout).
        self.move_on = False

    def fresh_page(self, stored_value=None):
        super().fresh_page(stored_value)
        b = self.browser
        wanted = None if self.move_on else "off"
        if b.js(f"return localStorage.getItem('{MOVE_ON_SETTING}')") != wanted:
            if wanted is None:
                b.js(f"localStorage.removeItem('{MOVE_ON_SETTING}')")
            else:
                b.js(f"localStorage.setItem('{MOVE_ON_SETTING}', arguments[0])", wanted)
            super().fresh_page(stored_value)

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
            time.sleep(hold)  # how long the finger stays: part of the gesture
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
        """Steps are replay tokens (a touch key each), ("cell", row, column, tokens) (a tap on
        the picture there), ("key", token, tokens) (a touch key that stands for other keys),
        "shot:NAME" or a function to call in between; the replay gets the same keys, each tap as the tokens it stands for."""
        tokens = []
        for step in steps:
            if not callable(step):
                tokens += step[-1].split() if isinstance(step, tuple) else [step]
        folder, report, saved = self.run_replay(name, tokens, stored_file)
        for step in steps:
            if callable(step):
                step()  # a check or a control of the page's own, no key
            elif isinstance(step, tuple) and step[0] == "key":
                self.tap_key(step[1])
            elif isinstance(step, tuple):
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
                 "shot:letters", ("cell", 12, 5, "Up Up Right Right"), ("key", "Space", "Left Space"), "shot:erased", "+", "+", "-",
                 "shot:clues", "F8", "shot:go-to-clue", "F6", "shot:next-empty", "]", "shot:down", "\\", "shot:solution", "x", "Up", "Left",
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
        # That no press follows the release is seen only over a time: a fixed wait by nature.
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
            # The device turns or changes: the page follows without a reload, laying itself out
            # on the resize event and after it.
            resizes = b.js("return window.crosswordTiming.resizes")
            self.phone(width, height, ratio)
            b.wait_for(lambda: b.js("return [innerWidth, innerHeight]") == [width, height], f"the {width}x{height} screen")
            b.wait_for(lambda: b.js("return window.crosswordTiming.resizes") > resizes, f"the page laid out for {width}x{height}")
            b.after_frames()
            boxes = b.js("""
                const box = (e) => { const r = e.getBoundingClientRect();
                                     return [r.left, r.top, r.right, r.bottom, e.getAttribute('aria-label') || e.textContent]; };
                return [box(document.getElementById('screen'))].concat(
                    Array.from(document.querySelectorAll('#pad button, #bar button, #clues')).filter((e) => e.offsetParent)
                         .map(box));""")
            scroll = b.js("const e = document.documentElement; return [e.scrollWidth, e.scrollHeight, innerWidth, innerHeight];")
            where = f"{width}x{height}"
            if scroll[0] > scroll[2] or scroll[1] > scroll[3]:
                raise Failure(f"layout {where}: the page scrolls ({scroll})")
            for left, top, right, bottom, label in boxes:
                if left < -0.5 or top < -0.5 or right > width + 0.5 or bottom > height + 0.5:
                    raise Failure(f"layout {where}: {label!r} is not all inside the screen")
            for left, top, right, bottom, label in boxes[1:]:
                if label == "Clue and words":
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

    def any_key_taps(self):
        # Where the game waits for any key, a tap on the picture (anywhere, a cell too) and a
        # touch arrow are the key that ends the wait; the keyboard's arrows stay passed over.
        b = self.browser
        self.fresh_page()
        self.play_by_touch("any-key", [("cell", 5, 5, "Space"), "shot:board", "\\", "shot:solution",
                                       ("cell", 4, 2, "Space"), "shot:closed", "\\", ("key", "Up", "Space"),
                                       "shot:closed-by-arrow", "\\"])
        folder, _, _ = self.run_replay("any-key-arrow", "Space \\ Space \\ Space \\ shot:solution".split())
        # An arrow the game took would be drawn as the page handles it.
        taken = b.key_downs()
        b.key("ArrowUp", "ArrowUp", 38)
        b.key("ArrowLeft", "ArrowLeft", 37)
        b.wait_for(lambda: b.key_downs() >= taken + 2, "the page to take the keyboard's arrows")
        self.expect_picture("any-key-keyboard-arrows", os.path.join(folder, "solution.png"))
        # On the board a touch arrow is an arrow.
        self.tap_key("Space")
        self.tap_key("Right")
        folder, _, _ = self.run_replay("any-key-board", "Space \\ Space \\ Space \\ Space Right".split())
        self.expect_picture("any-key-board-arrow", os.path.join(folder, "final.png"))
        print("any key: a tap on the title page and on the solution view, and a touch arrow there, are Space; "
              "the keyboard's arrows are passed over; on the board an arrow moves")

    def restore_dialog(self):
        b = self.browser
        _, _, kept_file = self.run_replay("dialog-copy", "Space c a t Esc Y".split())
        kept = base64.b64encode(kept_file).decode()
        # The question's keys: each answer's first letter, Enter for the focused answer
        # (Restore), Escape for Discard.
        for key, code, key_code, text, restored in [("d", "KeyD", 68, "d", False), ("Escape", "Escape", 27, None, False),
                                                    ("r", "KeyR", 82, "r", True), ("Enter", "Enter", 13, "\r", True)]:
            self.reopen_with_copy(kept)
            if key == "d":
                self.expect_open_dialog()
            b.key(key, code, key_code, text=text)
            b.wait_for(lambda: b.js("return document.getElementById('question').hidden"), f"{key} to answer")
            copy = b.js(f"return localStorage.getItem('{RECOVERY_NAME}')")
            if (copy == kept) != restored:
                raise Failure(f"dialog: {key} did not {'restore' if restored else 'discard'} (copy {copy!r})")
            state = b.js("return [document.activeElement.id, document.querySelectorAll('#pad button:disabled').length,"
                         " document.getElementById('pad').inert]")
            if state != ["screen", 0, False]:
                raise Failure(f"dialog: after {key} the focus and the keys are not given back ({state})")
            self.tap_key("Space")
            folder, _, _ = self.run_replay(f"dialog-{code}", ["Space"] + (["C"] if restored else []) + ["shot:after"],
                                           kept_file if restored else None)
            self.expect_picture(f"dialog-{code}", os.path.join(folder, "after.png"))
            if restored:
                # The restored letters thrown away, so that the page leaves without a warning.
                self.tap_key("Esc")
                self.tap_key("n")
                b.wait_for(lambda: b.js(f"return localStorage.getItem('{RECOVERY_NAME}')") is None, "N to drop the copy")
        print("dialog: over the picture, answers at least 44 px high, the focus in it and back, the touch keys "
              "disabled; D and Escape discard, R and Enter restore")

    def expect_open_dialog(self):
        """The Restore question now open: its box over the picture, large answers with the
        focus, every touch key disabled and shown so, a touch on a key reaching nothing."""
        b = self.browser
        found = b.js("""
            const rect = (e) => { const r = e.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; };
            const box = document.getElementById('question-box');
            return {box: rect(box), stage: rect(document.getElementById('stage')),
                    role: box.getAttribute('role'),
                    label: document.getElementById(box.querySelector('button').getAttribute('aria-describedby')).textContent,
                    answers: [...box.querySelectorAll('button')].map((e) => [e.textContent, ...rect(e)]),
                    focused: document.activeElement.id,
                    keys: [...document.querySelectorAll('#pad button')].map((e) => [e.disabled, +getComputedStyle(e).opacity]),
                    backdrop: getComputedStyle(document.getElementById('question')).backgroundColor};""")
        box, stage = found["box"], found["stage"]
        if not (stage[0] <= box[0] and stage[1] <= box[1] and box[2] <= stage[2] and box[3] <= stage[3]):
            raise Failure(f"dialog: the box {box} is not over the picture {stage}")
        if found["role"] != "dialog" or "Letters typed" not in found["label"]:
            raise Failure(f"dialog: not a dialog whose answers tell the question ({found['role']!r}, {found['label']!r})")
        for label, left, top, right, bottom in found["answers"]:
            if bottom - top < 44:
                raise Failure(f"dialog: the answer {label!r} is {bottom - top:.0f} px high")
        if found["focused"] != "question-yes":
            raise Failure(f"dialog: the focus is on {found['focused']!r}, not the first answer")
        if not all(disabled and opacity < 0.5 for disabled, opacity in found["keys"]):
            raise Failure(f"dialog: touch keys not disabled and shown so ({found['keys'][:3]}...)")
        if not found["backdrop"].startswith("rgba("):
            raise Failure(f"dialog: the page behind is not dimmed but covered ({found['backdrop']})")
        self.tap_key("Space")
        # A disabled key gives the page no event to wait for: that the touch does nothing is seen
        # over a time, a fixed wait by nature.
        time.sleep(0.2)
        if b.js("return document.getElementById('question').hidden || window.crosswordTiming.shown.length") != 0:
            raise Failure("dialog: a touch key reached the game, or closed the question")

    def import_dialog_over_board(self):
        # The import's question over a board with letters: the board stays visible, dimmed.
        b = self.browser
        self.fresh_page()
        for token in "Space c a t".split():
            self.tap_key(token)
        _, _, saved = self.run_replay("dialog-import", "Space d o g Esc Y".split())
        path = os.path.join(self.work, SAVE_NAME)
        with open(path, "wb") as f:
            f.write(saved)
        b.driver.find_element("id", "import-file").send_keys(path)
        b.wait_for(lambda: b.js("return !document.getElementById('question').hidden"), "the question before importing")
        shot = Image.open(io.BytesIO(b.driver.get_screenshot_as_png())).convert("RGB")
        scale = shot.width / b.js("return innerWidth")
        # The middle of the grid's first row, left of the box: light grey cells, dimmed.
        x, y = cell_point(0, 2)
        left, top, width, height = b.js("const r = document.getElementById('screen').getBoundingClientRect();"
                                        "return [r.left, r.top, r.width, r.height];")
        pixel = shot.getpixel((int((left + x * width / 640) * scale), int((top + y * height / 480) * scale)))
        if not all(20 < channel < 170 for channel in pixel):
            raise Failure(f"dialog: the board behind the import's question is not shown dimmed (pixel {pixel})")
        b.key("i", "KeyI", 73, text="i")
        b.wait_for(lambda: b.js("return document.getElementById('question').hidden"), "I to import")
        self.expect_stored("dialog-import", saved)
        print(f"dialog: the import's question over the board, dimmed behind it (pixel {pixel}); I imports")

    def clue_text(self):
        b = self.browser
        for width, height, ratio, room in [(360, 640, 3, True), (768, 1024, 2, True), (1024, 768, 2, False),
                                           (568, 320, 2, True)]:
            where = f"{width}x{height}"
            self.phone(width, height, ratio)
            self.fresh_page()
            if b.js("return getComputedStyle(document.getElementById('clues')).display") != "none":
                raise Failure(f"clues {where}: shown on the title page")
            self.tap_key("Space")
            shown = self.clue_box()
            if not room:
                if shown is not None:
                    raise Failure(f"clues {where}: shown where the keys leave no room ({shown})")
                continue
            if shown is None:
                raise Failure(f"clues {where}: not shown under the keys")
            # After each key the clue text names the word that letters are typed into (the clue
            # panel's direction, or the cell's only word) and the word crossing it, each with the
            # letters that the narration's words spell for it (F4) and its clue's direction (F1).
            for step in ["c", "Right", "+", "+", "]", "Down", ("cell", 6, 6), "a", "Space", "-"]:
                b.js("document.getElementById('words').textContent = ''")
                if isinstance(step, tuple):
                    self.tap_cell(*step[1:])
                else:
                    self.tap_key(step)
                b.wait_for(lambda: b.js("return document.getElementById('words').textContent"), f"the words after {step}")
                clue, words = self.clue_box()["text"]
                spelled = {name: " ".join(cells_spelled(part) for part in letters.split(", "))
                           for name, letters in re.findall(r"(\d+ (?:Across|Down)): ([^.]*)\.", self.speech("F4", 115))}
                for line in (clue, words):
                    found = re.fullmatch(r"(\d+ (Across|Down)) \((\d+)\) .+: ([A-Z_](?: [A-Z_])*)", line)
                    if line and (not found or spelled.get(found[1]) != found[4] or int(found[3]) != len(found[4].split())):
                        raise Failure(f"clues {where} after {step}: {line!r} is not a word the narration spells {spelled}")
                self.expect_clue_fits(f"{where} after {step}")
                active = re.search(r"Clue shown: \d+ (Across|Down)", self.speech("F1", 112))[1]
                if words and f" {active} (" not in clue:
                    raise Failure(f"clues {where} after {step}: {clue!r} first, though {active} is the clue panel's")
            # The letters thrown away (so that the page leaves without a warning); the Save
            # question still shows the board's words, the farewell none.
            self.tap_key("Esc")
            b.wait_for(lambda: b.js("return !document.getElementById('answers').hidden"), "the Save question's answers")
            if self.clue_box() is None and b.js("return innerHeight") > 700:
                raise Failure(f"clues {where}: gone at the Save question over the board")
            self.tap_key("n")
            b.wait_for(lambda: self.clue_box() is None, "no clue on the farewell screen")
            print(f"clues {where}: {shown['size']} px text under the keys, the typing word and the crossing one "
                  "as the narration spells them after each key")
        self.phone(*PHONE)
        print("clues: none on the title page, none where the keys leave no room (1024x768)")

    def clue_box(self):
        """The clue text as shown: its box, text size and its two lines; None when not shown."""
        b = self.browser
        found = b.js("""
            const clues = document.getElementById('clues');
            if (getComputedStyle(clues).display === 'none') return null;
            const r = clues.getBoundingClientRect();
            const keys = document.getElementById('pad').getBoundingClientRect();
            const picture = document.getElementById('stage').getBoundingClientRect();
            return {box: [r.left, r.top, r.right, r.bottom], keys: [keys.left, keys.top, keys.right, keys.bottom],
                    picture: [picture.left, picture.top, picture.right, picture.bottom],
                    size: parseFloat(getComputedStyle(clues).fontSize),
                    text: [document.getElementById('clue-text').textContent,
                           document.getElementById('clue-words').textContent]};""")
        if found is None:
            return None
        if found["size"] < 16:
            raise Failure(f"clues: text of {found['size']} px")
        for other in ("keys", "picture"):
            o, c = found[other], found["box"]
            if c[0] < o[2] - 0.5 and o[0] < c[2] - 0.5 and c[1] < o[3] - 0.5 and o[1] < c[3] - 0.5:
                raise Failure(f"clues: the text {c} covers the {other} {o}")
        return found

    def expect_clue_fits(self, where):
        """The clue text inside its box, or the box scrolls to show all of it; nothing cut."""
        found = self.browser.js("""
            const box = document.getElementById('clues');
            if (getComputedStyle(box).display === 'none') return null;
            const scrolls = ['auto', 'scroll'].includes(getComputedStyle(box).overflowY);
            box.scrollTop = box.scrollHeight;
            const inner = box.getBoundingClientRect();
            const range = document.createRange();
            range.selectNodeContents(box);
            const text = range.getBoundingClientRect();
            const seen = text.bottom <= inner.bottom + 0.5 && text.right <= inner.right + 0.5;
            const result = {fits: box.scrollHeight <= box.clientHeight + 0.5, scrolls: scrolls, seen: seen,
                            wide: box.scrollWidth > box.clientWidth + 0.5, height: box.clientHeight,
                            text: box.scrollHeight};
            box.scrollTop = 0;
            return result;""")
        if found is None:
            raise Failure(f"clue text {where}: not shown")
        if found["wide"] or not (found["fits"] or (found["scrolls"] and found["seen"])):
            raise Failure(f"clue text {where}: cut ({found})")
        return found["fits"]

    def speech(self, key, key_code):
        """What the narration says for a speech key, as the live region has it."""
        b = self.browser
        b.js("document.getElementById('words').textContent = ''")
        b.key(key, key, key_code)
        return b.wait_for(lambda: b.js("return document.getElementById('words').textContent"),
                          f"the words for {key}").rstrip("\u00a0")

    def zoomed_grid(self):
        b = self.browser
        self.phone(360, 640, 3)
        self.fresh_page()
        # Asked for on the title page, the enlarged grid comes with the board.
        b.driver.find_element("id", "zoom").click()
        cell = []

        def enlarged():
            b.wait_for(lambda: b.js("return document.getElementById('screen').style.transform") != "",
                       "the enlarged grid with the board")
            cell.extend(b.js("const r = document.getElementById('screen').getBoundingClientRect();"
                             "return [r.width / 640 * 24, r.height / 480 * 24 * 420 / 479];"))
            if min(cell) < 32:
                raise Failure(f"zoom: a cell of the enlarged grid is {cell[0]:.1f}x{cell[1]:.1f} px")
            # It stays in the picture's place: the keys are still the keys.
            if b.js("const r = document.querySelector('#pad button').getBoundingClientRect();"
                    "return document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2).closest('#pad') === null;"):
                raise Failure("zoom: the enlarged grid covers the touch keys")

        def double_tap(row, column, expect_enlarged):
            time.sleep(0.4)  # apart from the taps before: the gesture's own timing
            x, y = cell_point(row, column)
            left, top, width, height = b.js("const r = document.getElementById('screen').getBoundingClientRect();"
                                            "return [r.left, r.top, r.width, r.height];")
            for _ in range(2):
                self.tap_at(left + x * width / 640, top + y * height / 480)
                time.sleep(0.05)  # between the taps of a double tap
            b.wait_for(lambda: (b.js("return document.getElementById('screen').style.transform") != "") == expect_enlarged,
                       "a double tap to " + ("enlarge the grid" if expect_enlarged else "give the picture back"))

        # Taps on the enlarged grid reach their cells (the second as the view has followed the
        # first); two taps on one cell give the whole picture back, two more enlarge it again.
        self.play_by_touch("zoom", ["Space", enlarged, ("cell", 2, 4, "Right Right Down Down"), "shot:cell",
                                    ("cell", 0, 2, "Up Up Left Left"), "shot:back", lambda: double_tap(0, 2, False),
                                    "shot:whole", lambda: double_tap(0, 2, True), "\\"])
        b.wait_for(lambda: b.js("return document.getElementById('screen').style.transform") == "",
                   "the whole picture for the solution view")
        self.phone(*PHONE)
        print(f"zoom: a cell {min(cell):.0f} px, taps reach their cells, the keys uncovered; a double tap on the grid "
              "gives the picture back and enlarges it again; the solution view whole")

    def pinch(self, x, y, vertical):
        """Two fingers spread apart from (x, y), from 8 to 160 CSS px, up and down or sideways."""
        def points(spread):
            dx, dy = (0, spread) if vertical else (spread, 0)
            return [{"x": x - dx, "y": y - dy, "id": 0}, {"x": x + dx, "y": y + dy, "id": 1}]
        d = self.browser.driver
        d.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": points(4)})
        for step in range(1, 25):
            d.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchMove", "touchPoints": points(4 + 76 * step / 24)})
            time.sleep(0.016)  # a finger's move a frame
        d.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        # A zoom that a pinch set off would still be settling: what the scale ends at is seen
        # over a time.
        time.sleep(0.4)
        return self.browser.js("return visualViewport.scale")

    def pinch_on_gap(self):
        b = self.browser
        self.phone(768, 1024, 2)
        self.fresh_page()
        self.tap_key("Space")
        keys = b.js("const r = document.getElementById('pad').getBoundingClientRect(); return [r.left, r.top, r.bottom];")
        if keys[0] < 40 or keys[2] - keys[1] < 170:
            raise Failure(f"pinch: no gap beside the keys at 768x1024 ({keys})")
        # Up and down in the gap left of the keys.
        scale = self.pinch(keys[0] / 2, (keys[1] + keys[2]) / 2, vertical=True)
        if scale != 1:
            raise Failure(f"pinch: a pinch on the empty gap zoomed the page {scale:.2f} times")
        # The same spread on the buttons below does zoom: the pinch is real.
        bar = b.js("const r = document.getElementById('bar').getBoundingClientRect();"
                   "return [(r.left + r.right) / 2, (r.top + r.bottom) / 2];")
        scale = self.pinch(*bar, vertical=False)
        if scale <= 1:
            raise Failure("pinch: the same spread on the buttons below did not zoom either; the test pinches nothing")
        self.phone(*PHONE)
        print(f"pinch: none on the gap beside the keys; the same spread on the buttons below zooms {scale:.1f} times")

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
        # A damaged copy is kept aside, never dropped: with no letters to read it is told beside
        # the picture; with letters that can still be read it is offered, and Discard removes it.
        aside = f"Object.keys(localStorage).filter((k) => k.startsWith('{RECOVERY_NAME}-damaged-'))"
        no_letters = base64.b64encode(b"\x01" * 125 + b"\r\n 1 \r\n").decode()
        self.reopen_with_copy(no_letters, question=False)
        if "damaged" not in b.message() or "kept aside" not in b.message():
            raise Failure(f"hidden: a damaged copy was not kept aside with a word ({b.message()!r})")
        self.expect_no_copy("a damaged copy")
        kept_aside = b.js(f"return {aside}")
        if len(kept_aside) != 1 or b.js("return localStorage.getItem(arguments[0])", kept_aside[0]) != no_letters:
            raise Failure(f"hidden: the damaged copy is not kept aside as it was ({kept_aside})")
        b.js("localStorage.removeItem(arguments[0])", kept_aside[0])
        self.reopen_with_copy(base64.b64encode(b"not a game").decode())
        b.driver.find_element("id", "question-no").click()
        self.expect_no_copy("a damaged copy discarded")
        if b.js(f"return {aside}") != []:
            raise Failure("hidden: Discard left the damaged copy aside")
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
        print("hidden page: the letters kept beside the stored game, Discard and Restore offered, a damaged copy kept "
              "aside, offered when it has letters")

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
        folder, _, _ = self.run_replay("touch-rest", "shot:title Space shot:board".split())
        self.fresh_page()
        for screen, token in [("title", None), ("board", "Space")]:
            if token:
                self.tap_key(token)
            self.expect_picture(f"touch-rest-{screen}", os.path.join(folder, screen + ".png"))
            before = b.wakes()
            # That nothing wakes the page is seen only over a time: a fixed wait by nature.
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
                # Each letter moves on through 1 Across, as on a phone.
                folder, _, saved = self.run_replay("offline", "Space s Right h Right shot:board Esc Y".split())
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
        print("site: installable, controlled by its worker, played and saved offline")

    def storage_note(self):
        # A browser that refuses to keep the storage (a stand-in for navigator.storage, before
        # the page's script): nothing at the first visit, a calm note once after the first
        # save, dismissed with OK, not again at the next visit's save.
        b = self.browser
        refusal = b.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": """
            window.persistAsked = 0;
            Object.defineProperty(navigator, 'storage', {configurable: true, value: {
                persisted: () => Promise.resolve(false),
                persist: () => { window.persistAsked++; return Promise.resolve(false); }}});"""})
        server = SiteServer(self.site)
        try:
            b.driver.get(server.url)
            b.wait_for(lambda: b.js("return window.crosswordTiming && window.crosswordTiming.shown.length > 0"),
                       "the served page")
            b.store_value(None)
            b.js("localStorage.removeItem('crossword.storage-note-shown')")
            b.driver.get(server.url)
            b.wait_for(lambda: b.js("return window.crosswordTiming && window.crosswordTiming.shown.length > 0"),
                       "the served page again")
            typed, _, _ = self.run_replay("note-typed", "Space s Right h Right shot:typed".split())
            for token in "Space s h".split():
                self.tap_key(token)
            self.expect_picture("note-typed", os.path.join(typed, "typed.png"))
            if b.js("return [window.persistAsked, !document.getElementById('note').hidden]") != [0, False]:
                raise Failure("storage note: asked for or shown before the first save")
            self.tap_key("Esc")
            self.tap_key("y")
            b.wait_for(lambda: b.js("return !document.getElementById('note').hidden"), "the note after the first save")
            note = b.js("""const n = document.getElementById('note'), r = n.getBoundingClientRect(),
                                  k = document.getElementById('pad').getBoundingClientRect();
                           return {text: n.textContent, colour: getComputedStyle(document.getElementById('note-text')).color,
                                   box: [r.left, r.top, r.right, r.bottom], keys: [k.left, k.top, k.right, k.bottom],
                                   asked: window.persistAsked};""")
            red, green, blue = (int(v) for v in note["colour"][note["colour"].index("(") + 1:-1].split(",")[:3])
            if red > 1.2 * green or red > 1.2 * blue:
                raise Failure(f"storage note: told in a warning colour ({note['colour']})")
            if "Export" not in note["text"] or note["asked"] != 1:
                raise Failure(f"storage note: {note['text']!r}, persistence asked {note['asked']} times")
            box, keys = note["box"], note["keys"]
            if box[0] < keys[2] and keys[0] < box[2] and box[1] < keys[3] and keys[1] < box[3]:
                raise Failure(f"storage note: it covers the keys ({box}, {keys})")
            self.tap_at(*self.centre("#note-close"))
            b.wait_for(lambda: b.js("return document.getElementById('note').hidden"), "OK to dismiss the note")
            # The next visit's save is told no more.
            b.driver.get(server.url)
            b.wait_for(lambda: b.js("return window.crosswordTiming && window.crosswordTiming.shown.length > 0"),
                       "the served page at the next visit")
            for token in "Space c Esc y".split():
                self.tap_key(token)
            b.wait_for(lambda: b.js("return window.persistAsked") == 1, "the save of the next visit")
            # The stand-in answers at once: whether the note shows is settled within the task
            # that asked.
            if not b.js("return document.getElementById('note').hidden"):
                raise Failure("storage note: shown again at the next visit")
        finally:
            server.close()
            b.driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", {"identifier": refusal["identifier"]})
        print(f"storage note: none before the first save, then once, calmly ({note['colour']}), beside the keys, "
              "dismissed with OK")

    # --- A new version --------------------------------------------------------------------
    def expect_build(self, expected, what):
        """The page runs `expected`: its page, script and wasm all carry that build's id."""
        b = self.browser
        b.wait_for(lambda: b.js("return window.crosswordTiming && window.crosswordTiming.shown.length > 0"),
                   f"the page to start ({what})", 20)
        ran = b.js("return window.crosswordBuild")
        if ran != {"page": expected, "script": expected, "wasm": expected}:
            raise Failure(f"new version, {what}: the page runs {ran}, not {expected} throughout")

    def kept_versions(self):
        return self.browser.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "caches.keys().then((names) => done(names.filter((n) => n !== 'crossword-state')));")

    def note_shown(self):
        return self.browser.js("const n = document.getElementById('update'); return n.hidden ? null : n.textContent;")

    def own_files(self):
        """The build ids in the script and the wasm this page's worker gives it now, under the
        names of the page's own build."""
        return self.browser.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            const own = 'index.' + window.crosswordBuild.script;
            Promise.all([fetch(own + '.js').then((r) => r.text()),
                         fetch(own + '.wasm').then((r) => r.arrayBuffer()).then((b) => WebAssembly.compile(b))])
              .then(([script, wasm]) => done([(script.match(/kBuild\s*=\s*"([0-9a-f]{12})"/) || [])[1] || null,
                  new TextDecoder().decode(WebAssembly.Module.customSections(wasm, 'crossword-build')[0])]),
                    (error) => done(String(error)));""")

    def open_served(self, url):
        b = self.browser
        b.driver.get("about:blank")
        b.driver.get(url)

    def new_version(self):
        b = self.browser
        builds = os.path.join(self.work, "builds")
        first = os.path.join(builds, "1")
        shutil.copytree(self.site, first, ignore=shutil.ignore_patterns("*.gz"))
        ids = {"1": build_id(first)}
        for label in ("2", "3", "4"):
            ids[label] = another_build(first, os.path.join(builds, label), f"build {label}")
        served = os.path.join(self.work, "served")
        os.makedirs(served)
        serve(first, served)
        server = SiteServer(served)
        try:
            # Build 1 at its first visit; a game is played and saved on it.
            self.open_served(server.url)
            self.expect_build(ids["1"], "build 1")
            b.wait_for(lambda: b.js("return navigator.serviceWorker.controller !== null"), "the worker to control the page")
            b.wait_for(lambda: len(self.kept_versions()) == 1, "build 1 kept")
            folder, _, saved = self.run_replay("version-saved", "Space c Right a Right t Right Esc y".split())
            for token in "Space c a t".split():
                self.tap_key(token)
            # Build 2 is served while a word is being typed: no note on the board.
            serve(os.path.join(builds, "2"), served)
            b.js("document.dispatchEvent(new Event('visibilitychange'))")
            b.wait_for(lambda: len(self.kept_versions()) == 2, "build 2 kept beside build 1", 20)
            # The worker's word to the page comes in a message of its own: that no note follows is
            # seen only over a time, a fixed wait by nature.
            time.sleep(0.5)
            if self.note_shown() is not None:
                raise Failure("new version: the note shows on the board, in a game")
            # The open page keeps getting build 1's files, never build 2's.
            if self.own_files() != [ids["1"], ids["1"]]:
                raise Failure(f"new version: the open page of build 1 is given the files {self.own_files()}")
            self.tap_key("Esc")
            self.tap_key("y")
            b.wait_for(lambda: b.stored() == saved, "the game saved")
            note = b.wait_for(self.note_shown, "the note at the farewell screen")
            if note.strip() != "A new version is readyReload":
                raise Failure(f"new version: the note reads {note!r}")
            b.driver.find_element("id", "update-reload").click()
            self.expect_build(ids["2"], "build 2 after Reload")
            # Build 1 goes once no page uses it; the stored game stays and continues.
            b.wait_for(lambda: len(self.kept_versions()) == 1, "build 1 dropped", 20)
            if b.stored() != saved:
                raise Failure("new version: the stored game did not survive the new version")
            folder, _, _ = self.run_replay("version-continued", ["Space", "C", "shot:continued"], saved)
            self.tap_key("Space")
            self.tap_key("c")
            self.expect_picture("version-continued", os.path.join(folder, "continued.png"))
            self.open_served(server.url)
            self.expect_build(ids["2"], "build 2, its second load")
            # Build 3 served while no page is open: the next load is build 3.
            b.driver.get("about:blank")
            serve(os.path.join(builds, "3"), served)
            self.open_served(server.url)
            self.expect_build(ids["3"], "build 3 at the first load after it is served")
            # Build 4 on a slow network: the kept build 3 starts whole, and the note comes
            # once build 4 is kept, on the title page.
            b.driver.get("about:blank")
            serve(os.path.join(builds, "4"), served)
            server.delay = 4
            self.open_served(server.url)
            self.expect_build(ids["3"], "build 3 while build 4 is slow to come")
            b.wait_for(self.note_shown, "the note on the title page", 30)
            server.delay = 0
            b.driver.find_element("id", "update-reload").click()
            self.expect_build(ids["4"], "build 4 after Reload")
            # A hand edit of the served folder is a new version as well.
            index = os.path.join(served, "index.html")
            with open(index, encoding="utf-8") as f:
                page = f.read().replace('<meta name="description" content="', '<meta name="description" content="Edited. ')
            with open(index, "w", encoding="utf-8") as f:
                f.write(page)
            os.remove(index + ".gz")
            self.open_served(server.url)
            self.expect_build(ids["4"], "the hand-edited build 4")
            if not b.js("return document.querySelector('meta[name=description]').content.startsWith('Edited. ')"):
                raise Failure("new version: the hand edit of index.html did not reach the next load")
        finally:
            server.close()
        print("new version: the next load runs it, or a note at the farewell screen or title page (never on the board) "
              "reloads into it; the stored game kept; no page given two builds' files; a hand edit reaches the next load")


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
        test.any_key_taps()
        test.clue_text()
        test.zoomed_grid()
        test.pinch_on_gap()
        test.restore_dialog()
        test.import_dialog_over_board()
        test.at_rest_with_keys()
        test.hidden_tab()
        test.served_site()
        test.storage_note()
        test.new_version()
    except (Failure, AssertionError) as error:
        print(f"FAIL: {error}", file=sys.stderr)
        return 1
    finally:
        test.browser.close()
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())

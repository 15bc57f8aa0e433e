#!/usr/bin/python3
# Typing with a thumb, in headless Chromium as a phone: the whole grid filled word by word by
# what a player sees (a tap on a word's first cell, then its letters, the cursor moving on by
# itself), counted in taps, with every picture and the stored game crossword-replay's for the
# same keys; the clue text of each of the 58 words fitting its box or scrolling; the typing
# direction turned by a second tap; the answer buttons at both questions of the game; full
# screen with the keys; the safe area's insets; the size and the labels of every key at phone
# and tablet widths; the keys disabled while another tab plays; a swipe on the enlarged grid.
#
#   phone_typing_test.py CROSSWORD_HTML SITE_DIR CROSSWORD_REPLAY OUTPUT_DIR
import base64
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import BrowserFailed  # noqa: E402
from browser_test import Failure  # noqa: E402
from grid_model import Grid  # noqa: E402
from touch_test import PHONE, TouchTest  # noqa: E402

# Widths (and heights) at which every key and button must be large enough and its label inside it.
TARGET_SIZES = [(280, 653, 3), (320, 568, 2), (360, 640, 3), (390, 844, 3), (768, 1024, 2), (1366, 1024, 2)]


class PhoneTypingTest(TouchTest):
    def __init__(self, page, site, replay, output):
        super().__init__(page, site, replay, output)
        # These cases type as a phone's player does: the setting as it comes.
        self.move_on = True
        self.taps = 0

    def tap_at(self, x, y, hold=0.0):
        self.taps += 1
        super().tap_at(x, y, hold)

    def typing_line(self):
        return self.browser.js("return document.getElementById('clue-text').textContent")

    def wait_typing(self, word, what):
        """Waits until the clue text names `word` ("12 Across (6)") first, and gives its line."""
        try:
            return self.browser.wait_for(lambda: self.typing_line().startswith(word + " ") and self.typing_line(),
                                         f"the clue text of {word} {what}")
        except AssertionError as error:
            raise Failure(f"{error}; it reads {self.typing_line()!r}") from error

    # --- 1, 2, 6, 8: the whole grid by taps ------------------------------------------------
    def whole_grid(self):
        b = self.browser
        self.phone(360, 640, 3)
        self.fresh_page()
        if b.js("return document.getElementById('move-on').getAttribute('aria-pressed')") != "true":
            raise Failure("move on: not on at the first visit")
        grid = Grid()
        tokens = ["Space"]
        self.tap_key("Space")
        self.taps = 0
        fits = scrolled = 0

        def tap_cell(cell):
            tokens.extend(grid.tap(cell))
            self.tap_cell(*cell)

        def type_letters(cells):
            for cell in cells:
                letter = grid.solution[cell].lower()
                tokens.extend(grid.letter(letter))
                self.tap_key(letter)
        # Every Across word: a tap on its first cell unless the cursor is there, then its letters.
        for number, run in grid.words["Across"]:
            if grid.cursor != run[0]:
                tap_cell(run[0])
            self.wait_typing(f"{number} Across ({len(run)})", "after a tap on its first cell")
            if self.expect_clue_fits(f"{number} Across"):
                fits += 1
            else:
                scrolled += 1
            type_letters(run)
        # The cells of no Across word: a tap on the first of each run of them down a column;
        # the letters go down by themselves, there being no Across word to type into.
        filled = {cell for _, run in grid.words["Across"] for cell in run}
        down_runs = []
        for cell in grid.cells:
            if cell in filled:
                continue
            run = [cell]
            while grid.move(run[-1], 1, 0) not in filled and grid.move(run[-1], 1, 0)[0] > run[-1][0]:
                run.append(grid.move(run[-1], 1, 0))
            tap_cell(cell)
            type_letters(run)
            filled.update(run)
            down_runs.append(run)
        letter_taps = self.taps
        # The same grid with the letters alone: an arrow after each letter but a word's last.
        before = letter_taps + sum(len(run) - 1 for run in [r for _, r in grid.words["Across"]] + down_runs)
        if letter_taps > 1.5 * len(grid.cells):
            raise Failure(f"whole grid: {letter_taps} taps for {len(grid.cells)} letters")
        folder, _, _ = self.run_replay("grid-filled", tokens + ["shot:filled"])
        self.expect_picture("grid-filled", os.path.join(folder, "filled.png"))
        # Every Down word: a tap on its first cell, and a second one there to turn to Down where
        # the clue text names the Across word first; the clue panel shows the Down word then.
        turns = 0
        for number, run in grid.words["Down"]:
            name = f"{number} Down ({len(run)})"
            if grid.cursor != run[0]:
                tap_cell(run[0])
            direction, _, shown, cells = grid.typing_word()
            line = self.wait_typing(f"{shown} {direction} ({len(cells)})", f"at the first cell of {name}")
            if not line.startswith(name + " "):
                time.sleep(0.4)  # apart from the tap before, or the two are a double tap
                self.tap_cell(*run[0])
                tokens.extend(grid.turn())
                turns += 1
                self.wait_typing(name, "after a second tap on its first cell")
            if self.expect_clue_fits(name):
                fits += 1
            else:
                scrolled += 1
        # A second tap on the cursor's cell turns back to Across, the clue panel with it.
        across = grid.word_of(grid.cursor, "Across")
        if across:
            time.sleep(0.4)  # apart from the tap before, or the two are a double tap
            self.tap_cell(*grid.cursor)
            tokens.extend(grid.turn())
            turns += 1
            self.wait_typing(f"{across[1]} Across ({len(across[2])})", "after a second tap on the cursor's cell")
        tokens.append("shot:toured")
        folder, _, _ = self.run_replay("grid-toured", tokens)
        self.expect_picture("grid-toured", os.path.join(folder, "toured.png"))
        # Quit, and the Save button saves what the replay's Esc Y saves.
        self.tap_key("Esc")
        self.expect_answers("Save", "Don't save")
        self.tap_at(*self.centre("#answer-yes"))
        _, report, saved = self.run_replay("grid-saved", tokens + ["Esc", "Y"])
        b.wait_for(lambda: b.stored() == saved, "the stored game to be the replay's")
        print(f"whole grid: {len(grid.cells)} letters in {letter_taps} taps ({letter_taps / len(grid.cells):.2f} a "
              f"letter; {before} taps, {before / len(grid.cells):.2f} a letter, without moving on), every picture "
              f"and the stored game the replay's; the clue text of all 58 words ({fits} fitting, {scrolled} "
              f"scrolling) at 360x640; {turns} turns of the typing direction by a second tap")
        return saved

    def expect_answers(self, yes, no):
        """The game's question answered by two buttons, large, beside or under the picture."""
        b = self.browser
        b.wait_for(lambda: b.js("return !document.getElementById('answers').hidden"), f"the {yes} button")
        found = b.js("""
            const rect = (e) => { const r = e.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; };
            return {picture: rect(document.getElementById('screen')),
                    buttons: ['answer-yes', 'answer-no'].map((id) => [document.getElementById(id).textContent,
                                                                     ...rect(document.getElementById(id))])};""")
        labels = [button[0] for button in found["buttons"]]
        if labels != [yes, no]:
            raise Failure(f"answers: {labels}, not {[yes, no]}")
        picture = found["picture"]
        for label, left, top, right, bottom in found["buttons"]:
            if bottom - top < 48:
                raise Failure(f"answers: {label!r} is {bottom - top:.0f} px high")
            if left < picture[2] and picture[0] < right and top < picture[3] and picture[1] < bottom:
                raise Failure(f"answers: {label!r} lies over the picture")

    def continue_or_renew(self, saved):
        b = self.browser
        folder, _, _ = self.run_replay("answer-continue", ["Space", "shot:asked", "C", "shot:continued"], saved)
        self.fresh_page()
        b.store_value(base64.b64encode(saved).decode())
        b.open(self.page)
        self.tap_key("Space")
        self.expect_picture("answer-asked", os.path.join(folder, "asked.png"))
        self.expect_answers("Continue", "Renew")
        self.tap_at(*self.centre("#answer-yes"))
        self.expect_picture("answer-continued", os.path.join(folder, "continued.png"))
        b.wait_for(lambda: b.js("return document.getElementById('answers').hidden"), "the answers gone")
        # The touch letters answer too: R renews.
        folder, _, _ = self.run_replay("answer-renew", ["Space", "R", "shot:renewed"], saved)
        b.open(self.page)
        self.tap_key("Space")
        self.expect_answers("Continue", "Renew")
        self.tap_key("r")
        self.expect_picture("answer-renewed", os.path.join(folder, "renewed.png"))
        # Don't save at the Save question: nothing stored changes.
        self.tap_key("Esc")
        self.expect_answers("Save", "Don't save")
        self.tap_at(*self.centre("#answer-no"))
        b.wait_for(lambda: b.js("return window.crosswordPicture.height") == 400, "the farewell screen")
        if b.stored() != saved:
            raise Failure("answers: Don't save changed the stored game")
        print("answers: Save / Don't save and Continue / Renew as buttons at least 48 px high under the picture, "
              "giving Y, N and C; the touch letter R renews")

    def move_on_setting(self):
        # Off, a touch letter leaves the cursor where it is, as a keyboard's does, and the page
        # keeps the setting for the next visit; on again, the letter moves on.
        b = self.browser
        self.phone(*PHONE)
        self.fresh_page()
        self.tap_key("Space")
        self.tap_at(*self.centre("#move-on"))
        b.wait_for(lambda: b.js("return document.getElementById('move-on').getAttribute('aria-pressed')") == "false",
                   "the setting off")
        folder, _, _ = self.run_replay("move-on-off", ["Space", "a", "b", "shot:stayed"])
        self.tap_key("a")
        self.tap_key("b")
        self.expect_picture("move-on-off", os.path.join(folder, "stayed.png"))
        self.tap_key("Esc")
        self.tap_key("n")
        b.open(self.page)
        if b.js("return document.getElementById('move-on').getAttribute('aria-pressed')") != "false":
            raise Failure("move on: the setting was not kept for the next visit")
        self.tap_at(*self.centre("#move-on"))
        folder, _, _ = self.run_replay("move-on-again", ["Space", "a", "Right", "shot:moved"])
        self.tap_key("Space")
        self.tap_key("a")
        self.expect_picture("move-on-again", os.path.join(folder, "moved.png"))
        self.tap_key("Esc")
        self.tap_key("n")
        print("move on: off, a touch letter stays, kept for the next visit; on again, it moves on")

    # --- 4: full screen with the keys -------------------------------------------------------
    def full_screen(self):
        b = self.browser
        self.phone(*PHONE)
        self.fresh_page()
        self.tap_key("Space")
        if b.js("return document.fullscreenEnabled") and b.js("return document.getElementById('full-screen').hidden"):
            raise Failure("full screen: the browser has it, the page does not offer it")
        self.tap_at(*self.centre("#full-screen"))
        b.wait_for(lambda: b.js("return document.fullscreenElement !== null"), "full screen")
        b.after_frames()
        found = b.js("""
            const reach = (e) => { const r = e.getBoundingClientRect();
                                   const hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
                                   return hit !== null && e.contains(hit); };
            const keys = [...document.querySelectorAll('#pad button')];
            const out = document.getElementById('full-screen');
            return {element: document.fullscreenElement.tagName, reached: keys.filter(reach).length, keys: keys.length,
                    picture: reach(document.getElementById('screen')), out: reach(out) && out.textContent};""")
        if found["reached"] != found["keys"] or not found["picture"]:
            raise Failure(f"full screen: {found['reached']} of {found['keys']} keys reachable ({found})")
        if found["out"] != "Leave full screen":
            raise Failure(f"full screen: no visible way out ({found['out']!r})")
        # The keys still type in full screen.
        folder, _, _ = self.run_replay("full-screen", ["Space", "a", "Right", "shot:typed"])
        self.tap_key("a")
        self.expect_picture("full-screen", os.path.join(folder, "typed.png"))
        self.tap_at(*self.centre("#full-screen"))
        b.wait_for(lambda: b.js("return document.fullscreenElement === null"), "full screen left")
        # The letter thrown away, so that the page leaves without a warning.
        self.tap_key("Esc")
        self.tap_key("n")
        print(f"full screen: the page's {found['element'].lower()} with all {found['keys']} keys and the picture "
              "reachable, typing, and Leave full screen")

    # --- 5: the safe area, targets and labels ---------------------------------------------------
    def boxes(self):
        return self.browser.js("""
            const box = (e) => { const r = e.getBoundingClientRect();
                                 return [r.left, r.top, r.right, r.bottom, e.getAttribute('aria-label') || e.textContent]; };
            return [box(document.getElementById('screen'))].concat(
                [...document.querySelectorAll('#pad button, #bar button, #answers button, #clues')]
                    .filter((e) => e.offsetParent).map(box));""")

    def safe_area(self):
        b = self.browser
        self.fresh_page()
        self.tap_key("Space")
        try:
            for width, height, ratio, insets in [(390, 844, 3, {"top": 47, "bottom": 34, "left": 0, "right": 0}),
                                                 (844, 390, 3, {"top": 0, "bottom": 21, "left": 47, "right": 47})]:
                self.phone(width, height, ratio)
                b.driver.execute_cdp_cmd("Emulation.setSafeAreaInsetsOverride", {"insets": insets})
                b.wait_for(lambda: b.js("return parseFloat(getComputedStyle(document.getElementById('safe-area'))"
                                        ".paddingBottom)") == insets["bottom"], "the insets in the page's style")
                b.js("window.dispatchEvent(new Event('resize'))")
                b.after_frames()
                inside = (insets["left"], insets["top"], width - insets["right"], height - insets["bottom"])
                for left, top, right, bottom, label in self.boxes():
                    if left < inside[0] - 0.5 or top < inside[1] - 0.5 or right > inside[2] + 0.5 or \
                       bottom > inside[3] + 0.5:
                        raise Failure(f"safe area {width}x{height} {insets}: {label!r} at {[left, top, right, bottom]} "
                                      f"is outside {inside}")
        finally:
            b.driver.execute_cdp_cmd("Emulation.setSafeAreaInsetsOverride", {"insets": {}})
        self.phone(*PHONE)
        print("safe area: with a notch and a home bar emulated, in portrait and landscape, the picture, every key, "
              "button and the clue text inside the insets")

    def targets(self):
        b = self.browser
        self.fresh_page()
        self.tap_key("Space")
        smallest = 1000
        for width, height, ratio in TARGET_SIZES:
            self.phone(width, height, ratio)
            b.wait_for(lambda: b.js("return [innerWidth, innerHeight]") == [width, height], f"{width}x{height}")
            b.js("window.dispatchEvent(new Event('resize'))")
            b.after_frames()
            for left, top, right, bottom, label in self.boxes()[1:]:
                if label == "Clue and words":
                    continue
                smallest = min(smallest, bottom - top)
                if bottom - top < 44 or right - left < 24:
                    raise Failure(f"targets {width}x{height}: {label!r} is {right - left:.0f}x{bottom - top:.0f} px")
            cut = b.js("""
                return [...document.querySelectorAll('#pad button, #bar button, #answers button')]
                    .filter((e) => e.offsetParent).filter((e) => {
                        const r = e.getBoundingClientRect(), range = document.createRange();
                        range.selectNodeContents(e);
                        const t = range.getBoundingClientRect();
                        return t.left < r.left - 0.5 || t.right > r.right + 0.5 || t.top < r.top - 0.5 ||
                               t.bottom > r.bottom + 0.5; })
                    .map((e) => e.getAttribute('aria-label') || e.textContent);""")
            if cut:
                raise Failure(f"targets {width}x{height}: labels outside their keys: {cut}")
        self.phone(*PHONE)
        print(f"targets: at {', '.join(f'{w}x{h}' for w, h, _ in TARGET_SIZES)} every key and button at least "
              f"{smallest:.0f} px high, no label outside its key")

    def keys_while_elsewhere(self):
        b = self.browser
        self.fresh_page()
        first = b.driver.current_window_handle
        b.driver.switch_to.new_window("tab")
        try:
            self.phone(*PHONE)
            b.driver.get("file://" + self.page)
            b.wait_for(lambda: b.js("return !document.getElementById('elsewhere')?.hidden"), "the notice of another tab")
            keys = b.js("return [...document.querySelectorAll('#pad button')]"
                        ".map((e) => [e.disabled, +getComputedStyle(e).opacity])")
            if not all(disabled and opacity < 0.5 for disabled, opacity in keys):
                raise Failure(f"elsewhere: touch keys not disabled and shown so while another tab plays ({keys[:3]})")
        finally:
            b.driver.close()
            b.driver.switch_to.window(first)
        print("elsewhere: while another tab plays, every touch key disabled and shown so")

    # --- 7: a swipe on the enlarged grid -----------------------------------------------------
    def swipe(self):
        b = self.browser
        self.phone(360, 640, 3)
        self.fresh_page()
        self.tap_key("Space")
        self.tap_at(*self.centre("#zoom"))
        b.wait_for(lambda: b.js("return document.getElementById('screen').style.transform") != "", "the enlarged grid")
        before = b.js("return document.getElementById('screen').getBoundingClientRect().left")
        x, y = self.centre("#stage")
        self.touch("touchStart", x, y)
        for step in range(1, 11):
            self.touch("touchMove", x - 15 * step, y)
        self.touch("touchEnd", x - 150, y)
        after = b.js("return document.getElementById('screen').getBoundingClientRect().left")
        if not after < before - 50:
            raise Failure(f"swipe: the enlarged grid did not follow the finger ({before:.0f} -> {after:.0f})")
        # The swipe moved no cursor; a tap after it reaches its cell where the finger ends.
        folder, _, _ = self.run_replay("swipe", ["Space", "shot:swiped", "Right", "Right", "Right", "Right",
                                                 "shot:tapped"])
        self.expect_picture("swipe-swiped", os.path.join(folder, "swiped.png"))
        self.tap_cell(0, 7)
        self.expect_picture("swipe-tapped", os.path.join(folder, "tapped.png"))
        self.phone(*PHONE)
        print(f"swipe: the enlarged grid panned {before - after:.0f} px by a swipe, the cursor left; a tap reaches "
              "its cell")


def main():
    if len(sys.argv) != 5:
        print("usage: phone_typing_test.py CROSSWORD_HTML SITE_DIR CROSSWORD_REPLAY OUTPUT_DIR", file=sys.stderr)
        return 2
    page, site, replay, output = (os.path.abspath(p) for p in sys.argv[1:])
    try:
        test = PhoneTypingTest(page, site, replay, output)
    except BrowserFailed as error:
        print(f"FAIL: {error}", file=sys.stderr)
        return 1
    try:
        saved = test.whole_grid()
        test.continue_or_renew(saved)
        test.move_on_setting()
        test.full_screen()
        test.safe_area()
        test.targets()
        test.keys_while_elsewhere()
        test.swipe()
    except (Failure, AssertionError) as error:
        print(f"FAIL: {error}", file=sys.stderr)
        return 1
    finally:
        test.browser.close()
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())

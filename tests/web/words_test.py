#!/usr/bin/python3
"""The page's words for screen readers, in headless Chromium: after each key the live region
holds crossword-replay's words for the same keys (assertive only for a question), the canvas's
name and the page's title say the screen and the picture is an application with its keys as its
description, Tab reaches the buttons on the board, axe-core finds no violation on any screen and
no touch key whose name lacks its visible text, and Lighthouse's accessibility audit of the page
served over http scores 100.

    words_test.py PAGE CROSSWORD_REPLAY NODE_TOOLS_DIR
"""
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, BrowserFailed  # noqa: E402
from browser_test import US  # noqa: E402

KEYS = {**US, **{f"F{n}": (f"F{n}", f"F{n}", 111 + n, 0) for n in range(1, 10)}, "x": US["x"],
        **{d: (d, "Digit" + d, 48 + int(d), 0) for d in "0123456789"}}
# The go-to keys too: F6 to the next empty word, F5 with a clue's number and A or D.
TOKENS = "x Right w F3 F4 F1 F2 + F8 F6 F5 1 3 a F7 ] / Down F4 q F9 Esc z F2 n".split()
SCREENS = {"x": "board", "/": "solution", "Esc": "Save question", "n": "farewell screen"}
# How long the words may take to show: a guard against a hang, generous for a loaded machine.
WORDS_TIMEOUT = 30.0


class Failure(Exception):
    pass


def replay_words(replay, tokens, work):
    """crossword-replay's words for the keys, one message a line ("! " for a question), with the
    farewell's closing as the page has it: the page starts again where the window closes."""
    words = os.path.join(work, "words.txt")
    status = subprocess.run([replay, f"--out={work}", f"--narration={words}", *tokens], cwd=work,
                            stdout=subprocess.DEVNULL).returncode
    if status not in (0, 3):
        raise Failure(f"crossword-replay failed with status {status}")
    with open(words, encoding="utf-8") as f:
        return [line.replace("Press a key to close.", "Press a key to play again.") for line in f.read().splitlines()]


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Test:
    def __init__(self, page, replay, tools, work):
        self.replay, self.tools, self.work = replay, tools, work
        self.folder = os.path.join(work, "site")
        os.makedirs(self.folder)
        shutil.copy(page, os.path.join(self.folder, "index.html"))
        self.port = free_port()
        self.url = f"http://127.0.0.1:{self.port}/index.html"
        self.server = subprocess.Popen(["/usr/bin/python3", "-m", "http.server", "--bind", "127.0.0.1",
                                        str(self.port)], cwd=self.folder, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
        with open(os.path.join(tools, "node_modules", "axe-core", "axe.min.js"), encoding="utf-8") as f:
            self.axe = f.read()
        self.browser = Browser()

    def close(self):
        self.browser.close()
        self.server.terminate()
        self.server.wait()

    def open(self):
        b = self.browser

        def loaded():
            try:
                b.driver.get(self.url)
                return True
            except Exception:  # the server is not listening yet
                return False
        b.wait_for(loaded, "the page's server to answer")
        b.wait_for(lambda: b.js("return window.crosswordTiming && window.crosswordTiming.shown.length > 0"),
                   "the page to show its first picture")

    def live(self):
        return self.browser.js("const w = document.getElementById('words');"
                               "return [w.textContent.replace(/\\u00a0$/, ''), w.getAttribute('aria-live'),"
                               "        w.textContent];")

    def expect_words(self, line, after):
        assertive = line.startswith("! ")
        text = line[2:] if assertive else line
        try:
            self.browser.wait_for(lambda: self.live()[0] == text, "the words", WORDS_TIMEOUT)
        except AssertionError:
            raise Failure(f"after {after}: the live region says {self.live()[0]!r}, not {text!r}") from None
        politeness = self.live()[1]
        if politeness != ("assertive" if assertive else "polite"):
            raise Failure(f"after {after}: the live region is {politeness} for {text!r}")

    def expect_no_violation(self, screen, only=None):
        """axe-core's rules, or only those named."""
        b = self.browser
        b.js(self.axe)
        result = b.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "axe.run(document, arguments[0] ? {runOnly: arguments[0]} : {})"
            "  .then((r) => done(r.violations.map((v) => v.id + ': ' + v.help + ' ' +"
            "                                      v.nodes.map((n) => n.target).join(' '))),"
            "        (e) => done(['axe failed: ' + e]));", only)
        if result:
            raise Failure(f"axe-core on the {screen}: {'; '.join(result)}")

    def expect_screen(self, screen):
        b = self.browser
        label = b.js("return document.getElementById('screen').getAttribute('aria-label')")
        role = b.js("return document.getElementById('screen').getAttribute('role')")
        if role != "application" or not label.endswith(screen) or not b.driver.title.endswith(screen):
            raise Failure(f"the {screen}: canvas {role} {label!r}, page title {b.driver.title!r}")
        # The keys in short, as the picture's description, inside it (never drawn), so that a
        # screen reader takes the picture for an application with content of its own.
        keys = b.js("const c = document.getElementById('screen');"
                    "const d = document.getElementById(c.getAttribute('aria-describedby'));"
                    "return d && d.parentElement === c ? d.textContent : null")
        if not keys or "F1" not in keys or "F9" not in keys:
            raise Failure(f"the {screen}: the picture's description of its keys is {keys!r}")

    def words_per_key(self):
        self.open()
        said = replay_words(self.replay, [], self.work)
        self.expect_words(said[-1], "the page opened")
        self.expect_screen("title page")
        self.expect_no_violation("title page")
        typed = []
        for token in TOKENS:
            typed.append(token)
            key, code, key_code, modifiers = KEYS[token]
            self.browser.key(key, code, key_code, modifiers, text=key if len(key) == 1 else None)
            now = replay_words(self.replay, typed, self.work)
            if token == "F2" and token == typed[-1] and len(now) == len(said):
                now = now + [said[-1]]  # the repeat, which the replay's run has no key for at its end
            if len(now) > len(said):
                self.expect_words(now[-1], " ".join(typed))
            said = now
            if token in SCREENS:
                self.expect_screen(SCREENS[token])
                self.expect_no_violation(SCREENS[token])
        print(f"words: {len(said)} messages as crossword-replay says them; no axe-core violation on "
              f"{len(SCREENS) + 1} screens")

    def touch_keys_named(self):
        b = self.browser
        self.open()
        b.js("document.getElementById('keys').click()")
        if b.js("return document.getElementById('pad').hidden"):
            raise Failure("Keys did not show the touch keys")
        # Whether each control's name holds its visible text: a rule axe leaves off by itself.
        self.expect_no_violation("title page with the touch keys", ["label-content-name-mismatch"])
        print("touch keys: each one's name holds its visible text")

    def tab_reaches_the_buttons(self):
        b = self.browser
        self.open()
        b.js("document.getElementById('screen').focus()")
        b.key(" ", "Space", 32, 0, text=" ")
        self.expect_words(replay_words(self.replay, ["x"], self.work)[-1], "the title key")
        b.key("Tab", "Tab", 9)
        focused = b.js("return document.activeElement.id")
        first = b.js("return document.querySelector('#bar button').id")
        if focused != first:
            raise Failure(f"Tab on the board gave the focus to {focused!r}, not the first button {first!r}")
        # The buttons in view (the Restore / Discard pair is named when its question is asked).
        names = b.js("return [...document.querySelectorAll('#bar button')].filter((e) => !e.closest('[hidden]'))"
                     ".map((e) => e.textContent.trim())")
        if not all(names):
            raise Failure(f"a button without a name: {names}")
        # At a button a letter is not the game's; Escape gives the keys back to the picture.
        board = self.live()[0]
        # A key the game took would change the words as the page handles it.
        taken = b.key_downs()
        b.key("q", "KeyQ", 81, 0, text="q")
        b.wait_for(lambda: b.key_downs() > taken, "the page to take q")
        if self.live()[0] != board:
            raise Failure(f"a letter typed at a button reached the game: {self.live()[0]!r}")
        b.key("Escape", "Escape", 27)
        focused = b.js("return document.activeElement.id")
        if focused != "screen":
            raise Failure(f"Escape at a button gave the focus to {focused!r}, not the picture")
        b.key("w", "KeyW", 87, 0, text="w")
        self.expect_words(replay_words(self.replay, ["x", "w"], self.work)[-1], "w after Escape")
        print("tab: on the board Tab reaches the buttons, each with a name; their keys stay theirs, "
              "Escape goes back")

    def lighthouse(self):
        report = os.path.join(self.work, "lighthouse.json")
        flags = "--headless --disable-gpu --disable-quic --no-first-run --disable-background-networking " \
                "--disable-component-update --disable-sync"
        if os.geteuid() == 0:
            flags += " --no-sandbox"
        command = ["/usr/bin/node", os.path.join(self.tools, "node_modules", "lighthouse", "cli", "index.js"),
                   self.url, "--only-categories=accessibility", "--output=json", f"--output-path={report}",
                   "--quiet", f"--chrome-flags={flags} --user-data-dir={os.path.join(self.work, 'lighthouse')}"]
        env = {**os.environ, "CHROME_PATH": shutil.which("chromium") or "/usr/bin/chromium"}
        result = subprocess.run(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                                timeout=180)
        if result.returncode != 0:
            raise Failure("Lighthouse failed: " + result.stdout.strip()[-500:])
        with open(report, encoding="utf-8") as f:
            audit = json.load(f)
        score = audit["categories"]["accessibility"]["score"]
        if score != 1:
            failed = [a["id"] for a in audit["audits"].values() if a.get("score") == 0]
            raise Failure(f"Lighthouse accessibility score {score * 100:.0f}: {failed}")
        print("lighthouse: accessibility 100")


def main():
    page, replay, tools = sys.argv[1], os.path.abspath(sys.argv[2]), sys.argv[3]
    if not os.path.isdir(os.path.join(tools, "node_modules", "axe-core")):
        print(f"FAIL: {tools}/node_modules is missing: run tools/ensure_packages.sh's ensure_node_tools")
        return 1
    work = tempfile.mkdtemp(prefix="crossword-words-")
    try:
        test = Test(page, replay, tools, work)
    except BrowserFailed as error:
        print(f"FAIL: {error}")
        return 1
    try:
        test.words_per_key()
        test.touch_keys_named()
        test.tab_reaches_the_buttons()
        test.lighthouse()
    except Failure as failure:
        print(f"FAIL: {failure}")
        return 1
    finally:
        test.close()
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())

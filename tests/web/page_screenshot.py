#!/usr/bin/python3
# The README's pictures of the page in Chromium: the board with a word typed at twice the game's
# size (browser.png), and the page on a phone in portrait (phone.png, and phone-zoom.png with
# the grid enlarged) and on a tablet in portrait (tablet.png), with the touch keys and the clue
# in words, a word typed by taps (a tap a letter, the cursor moving on by itself); the Restore
# question on the phone (phone-question.png), and the game's Save question with its answer
# buttons (phone-answers.png).
#
#   page_screenshot.py CROSSWORD_HTML OUTPUT_DIR
import base64
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser  # noqa: E402

WORD = "slow"
# name, CSS width and height, device pixel ratio
DEVICES = [("phone", 390, 844, 3, False), ("phone-zoom", 390, 844, 3, True), ("tablet", 768, 1024, 2, False),
           ("phone-answers", 390, 844, 3, False, True)]


def tap(browser, selector):
    x, y = browser.js("const b = document.querySelector(arguments[0]).getBoundingClientRect();"
                      "return [b.left + b.width / 2, b.top + b.height / 2];", selector)
    browser.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
    browser.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
    time.sleep(0.05)


def desktop(page, output):
    browser = Browser(width=1320, height=1150)
    try:
        browser.open(page)
        browser.key(" ", "Space", 32, text=" ")
        for c in WORD:
            browser.key(c, "Key" + c.upper(), ord(c.upper()), text=c)
            browser.key("ArrowRight", "ArrowRight", 39)
        time.sleep(0.3)
        browser.driver.save_screenshot(os.path.join(output, "browser.png"))
    finally:
        browser.close()


def touch_device(page, output, name, width, height, ratio, zoom, ask_save=False):
    browser = Browser()
    try:
        browser.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                       {"width": width, "height": height, "deviceScaleFactor": ratio, "mobile": True})
        browser.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        browser.open(page)
        tap(browser, '#pad button[data-code="Backspace"]')
        for c in WORD:
            tap(browser, f'#pad button[data-code="Key{c.upper()}"]')
        if zoom:
            tap(browser, '#zoom')
        if ask_save:
            tap(browser, '#pad button[data-code="Escape"]')
            browser.wait_for(lambda: browser.js("return !document.getElementById('answers').hidden"), "the answers")
        time.sleep(0.3)
        browser.driver.save_screenshot(os.path.join(output, name + ".png"))
    finally:
        browser.close()


def question(page, output):
    """The Restore question on a phone, as the next visit after a hidden page asks it."""
    browser = Browser()
    try:
        browser.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                       {"width": 390, "height": 844, "deviceScaleFactor": 3, "mobile": True})
        browser.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        browser.open(page)
        # The word in the first cells, the rest empty (0xff), the cursor after it.
        board = WORD.upper().encode() + b"\xff" * (125 - len(WORD))
        kept = base64.b64encode(board + f"\r\n {len(WORD) + 1} \r\n".encode()).decode()
        browser.js("localStorage.setItem('ruzud7.sav.unsaved', arguments[0])", kept)
        browser.driver.get("file://" + page)
        browser.wait_for(lambda: browser.js("return !document.getElementById('question').hidden"), "the question")
        time.sleep(0.3)
        browser.driver.save_screenshot(os.path.join(output, "phone-question.png"))
    finally:
        browser.close()


def main():
    page, output = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    desktop(page, output)
    for device in DEVICES:
        touch_device(page, output, *device)
    question(page, output)
    return 0


if __name__ == "__main__":
    sys.exit(main())

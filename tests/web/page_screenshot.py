#!/usr/bin/python3
# The README's pictures of the page in Chromium: the board with a word typed at twice the game's
# size (browser.png), and the page on a phone in portrait (phone.png) and on a tablet in
# landscape (tablet.png), with the touch keys, a word typed by taps.
#
#   page_screenshot.py CROSSWORD_HTML OUTPUT_DIR
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser  # noqa: E402

WORD = "slow"
# name, CSS width and height, device pixel ratio
DEVICES = [("phone", 390, 844, 3), ("tablet", 1024, 768, 2)]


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


def touch_device(page, output, name, width, height, ratio):
    browser = Browser()
    try:
        browser.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                       {"width": width, "height": height, "deviceScaleFactor": ratio, "mobile": True})
        browser.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        browser.open(page)
        tap(browser, '#pad button[data-code="Space"]')
        for c in WORD:
            tap(browser, f'#pad button[data-code="Key{c.upper()}"]')
            tap(browser, '#pad button[data-code="ArrowRight"]')
        time.sleep(0.3)
        browser.driver.save_screenshot(os.path.join(output, name + ".png"))
    finally:
        browser.close()


def main():
    page, output = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    desktop(page, output)
    for device in DEVICES:
        touch_device(page, output, *device)
    return 0


if __name__ == "__main__":
    sys.exit(main())

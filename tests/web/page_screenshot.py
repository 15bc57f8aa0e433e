#!/usr/bin/python3
# The README's picture of the page in Chromium: the board with a word typed, at twice the
# game's size.
#
#   page_screenshot.py CROSSWORD_HTML OUTPUT_PNG
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser  # noqa: E402


def main():
    page, output = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    browser = Browser(width=1320, height=1150)
    try:
        browser.open(page)
        browser.key(" ", "Space", 32, text=" ")
        for c in "slow":
            browser.key(c, "Key" + c.upper(), ord(c.upper()), text=c)
            browser.key("ArrowRight", "ArrowRight", 39)
        time.sleep(0.3)
        browser.driver.save_screenshot(output)
    finally:
        browser.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""Each touch key of the page sends the key it shows: its letter, its arrow, or the key named
in its small print or in the parentheses of its label, as the browser's `key` and `code` of a
US keyboard. The browsers' touch test presses them; this one reads them without a browser.

    touch_keys_test.py SHELL_HTML
"""
import html.parser
import sys

ARROWS = {"Up": "ArrowUp", "Down": "ArrowDown", "Left": "ArrowLeft", "Right": "ArrowRight"}
# A named key: its `key`, its `code` and whether Shift is held for it.
NAMED = {
    "Space": (" ", "Space", False),
    "Esc": ("Escape", "Escape", False),
    "F8": ("F8", "F8", False),
    "F6": ("F6", "F6", False),
    "-": ("-", "Minus", False),
    "+": ("+", "Equal", True),
    "\\": ("\\", "Backslash", False),
    "]": ("]", "BracketRight", False),
}
# A key shown by its symbol alone: the page turns Backspace into the game's own keys, a step
# back through the word and Space.
SYMBOLS = {"\u232b": ("Backspace", "Backspace", False)}


class TouchKeys(html.parser.HTMLParser):
    """The buttons that carry a data-key: their attributes and their text, small print apart."""

    def __init__(self):
        super().__init__()
        self.keys = []
        self.within = []  # the open elements inside the current button

    def handle_starttag(self, tag, attrs):
        if tag == "button" and "data-key" in dict(attrs):
            self.keys.append({"attrs": dict(attrs), "text": "", "small": ""})
            self.within = []
        elif self.keys and self.within is not None:
            self.within.append(tag)

    def handle_endtag(self, tag):
        if tag == "button":
            self.within = None
        elif self.within:
            self.within.pop()

    def handle_data(self, data):
        if self.within is None or not self.keys:
            return
        part = "small" if "small" in self.within else "text"
        self.keys[-1][part] += data.strip()


def expected(button):
    """The (key, code, shift) the button shows, or None when it shows none that is known."""
    label = button["attrs"].get("aria-label") or ""
    if label in ARROWS:
        return ARROWS[label], ARROWS[label], False
    named = button["small"] if button["small"] in NAMED else None
    if named is None and "(" in label:
        named = label[label.index("(") + 1:label.index(")")]
    if named in NAMED:
        return NAMED[named]
    text = button["text"]
    if text in SYMBOLS:
        return SYMBOLS[text]
    if len(text) == 1 and text.isalpha():
        return text.lower(), "Key" + text.upper(), False
    return None


def main():
    parser = TouchKeys()
    with open(sys.argv[1], encoding="utf-8") as page:
        parser.feed(page.read())
    failures = []
    for button in parser.keys:
        attrs = button["attrs"]
        sent = (attrs["data-key"], attrs.get("data-code"), "data-shift" in attrs)
        shown = expected(button)
        if shown is None:
            failures.append(f"a touch key shows no key this test knows: {attrs}, \"{button['text']}\"")
        elif sent != shown:
            failures.append(f"the touch key \"{button['text'] or attrs.get('aria-label')}\" sends {sent}, "
                            f"but shows {shown}")
    arrows = sum(1 for b in parser.keys if b["attrs"].get("aria-label") in ARROWS)
    if arrows != 4:
        failures.append(f"{arrows} arrow touch keys, not 4")
    for failure in failures:
        print("FAIL: " + failure)
    if not failures:
        print(f"each of the {len(parser.keys)} touch keys sends the key it shows")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

# Headless Chromium for the web page's test and speed script: started fresh with a profile of
# its own, driven through WebDriver, with the page's canvas and stored progress read back.
import base64
import io
import os
import shutil
import tempfile
import time

from PIL import Image, ImageChops
from selenium import webdriver
from selenium.webdriver.chrome.service import Service

SAVE_NAME = "ruzud7.sav"

# The 16 colours of the game's palette, as the canvas shows them.
PALETTE = [
    (0, 0, 0), (0, 0, 170), (0, 170, 0), (0, 170, 170), (170, 0, 0), (170, 0, 170), (170, 85, 0),
    (170, 170, 170), (85, 85, 85), (85, 85, 255), (85, 255, 85), (85, 255, 255), (255, 85, 85),
    (255, 85, 255), (255, 255, 85), (255, 255, 255),
]


# What the tests and the speed script measure, put into every page before its own script.
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "page_timing.js"), encoding="utf-8") as _f:
    PAGE_TIMING = _f.read()

# Wraps the page's ways of being called back later, counting each call back.
WAKE_COUNTER = """
window.crosswordWakes = 0;
for (const name of ['setTimeout', 'setInterval', 'requestAnimationFrame']) {
  const original = window[name];
  window[name] = function (callback, ...rest) {
    const counted = typeof callback === 'function'
        ? function (...values) { window.crosswordWakes++; return callback.apply(this, values); } : callback;
    return original.call(window, counted, ...rest);
  };
}
"""


# How long a wait for something the page does may take before the test gives up.
WAIT_TIMEOUT = 20.0


class BrowserFailed(Exception):
    pass


class WaitTimedOut(AssertionError):
    pass


def find_program(setting, names):
    """A program named by an environment setting, or the first of `names` on PATH."""
    chosen = os.environ.get(setting)
    if chosen:
        return chosen
    for name in names:
        found = shutil.which(name)
        if found:
            return found
    raise BrowserFailed(f"none of {', '.join(names)} is on PATH (or set {setting})")


class Browser:
    def __init__(self, width=1400, height=1100, downloads=None):
        self.profile = tempfile.mkdtemp(prefix="crossword-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = find_program("CROSSWORD_CHROMIUM", ["chromium", "chromium-browser", "google-chrome"])
        for argument in ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                         "--disable-background-networking", "--disable-component-update", "--disable-sync",
                         f"--window-size={width},{height}", f"--user-data-dir={self.profile}"]:
            options.add_argument(argument)
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        service = Service(find_program("CROSSWORD_CHROMEDRIVER", ["chromedriver"]))
        try:
            self.driver = webdriver.Chrome(service=service, options=options)
        except Exception as error:  # WebDriver reports a browser that cannot start in many ways
            shutil.rmtree(self.profile, ignore_errors=True)
            first_line = str(error).strip().splitlines()[0] if str(error).strip() else type(error).__name__
            raise BrowserFailed(f"Chromium did not start: {first_line}") from error
        self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": PAGE_TIMING})
        if downloads:
            self.driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                                        {"behavior": "allow", "downloadPath": downloads})

    def count_wakes(self):
        """From the next page on, counts the callbacks of the page's timers and animation frames
        (window.crosswordWakes), wrapped before the page's own script runs."""
        self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": WAKE_COUNTER})

    def wakes(self):
        return self.js("return window.crosswordWakes")

    def close(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)

    def open(self, page):
        self.driver.get("file://" + os.path.abspath(page))
        self.wait_for(lambda: self.js("return window.crosswordTiming && window.crosswordTiming.shown.length > 0"),
                      "the page to show its first picture")

    def js(self, script, *arguments):
        return self.driver.execute_script(script, *arguments)

    def wait_for(self, condition, what, timeout=WAIT_TIMEOUT):
        """Calls `condition` every 20 ms until it gives a true value, and returns that value;
        raises WaitTimedOut naming `what` when `timeout` seconds pass first. The timeout is a
        hang guard, not a measure: generous, for a loaded machine."""
        deadline = time.monotonic() + timeout
        while True:
            value = condition()
            if value:
                return value
            if time.monotonic() > deadline:
                raise WaitTimedOut(f"timed out after {timeout:.0f} s waiting for {what}")
            time.sleep(0.02)

    def key_downs(self):
        """How many trusted key presses (and taps) the page has taken so far."""
        return self.js("return window.crosswordTiming.keyDowns")

    def after_frames(self):
        """Returns once the page has drawn two frames: what a layout set off (a ResizeObserver's
        callback, a second layout) has run by then."""
        self.driver.execute_async_script("const done = arguments[arguments.length - 1];"
                                         "requestAnimationFrame(() => requestAnimationFrame(() => done()));")

    def resize_window(self, width, height):
        """Gives the browser's window a new size and waits until the page's resize handlers
        have laid it out for the new viewport."""
        before = self.driver.get_window_rect()
        resizes = self.js("return window.crosswordTiming.resizes")
        after = self.driver.set_window_rect(width=width, height=height)
        if (after["width"], after["height"]) != (before["width"], before["height"]):
            self.wait_for(lambda: self.js("return window.crosswordTiming.resizes") > resizes,
                          f"the page laid out for a {width}x{height} window")
            self.after_frames()

    def emulate_screen(self, width, height, ratio, mobile=False):
        """A viewport of `width` x `height` CSS pixels with `ratio` device pixels to a CSS pixel,
        once the page's resize handlers have laid it out (a change of the viewport's size is a
        resize event)."""
        before = self.js("return [innerWidth, innerHeight, window.crosswordTiming.resizes]")
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                    {"width": width, "height": height, "deviceScaleFactor": ratio, "mobile": mobile})
        self.wait_for(lambda: self.js("return devicePixelRatio") == ratio
                      and self.js("return [innerWidth, innerHeight]") == [width, height],
                      f"a {width}x{height} viewport at {ratio} device pixels a pixel")
        if before[:2] != [width, height]:
            self.wait_for(lambda: self.js("return window.crosswordTiming.resizes") > before[2],
                          f"the page laid out for a {width}x{height} viewport")
            self.after_frames()

    # --- The page's state ---------------------------------------------------------------
    def canvas(self):
        """The game's picture, as the page holds it before scaling, as an RGB picture."""
        url = self.js("return window.crosswordPicture.toDataURL('image/png')")
        return Image.open(io.BytesIO(base64.b64decode(url.split(",", 1)[1]))).convert("RGB")

    def message(self):
        return self.js("return document.getElementById('message').textContent")

    def stored(self):
        """The stored progress as bytes, None when there is none."""
        value = self.js(f"return localStorage.getItem('{SAVE_NAME}')")
        return None if value is None else base64.b64decode(value)

    def store_value(self, value):
        """Sets the stored value as it is (a string, or None to remove it)."""
        if value is None:
            self.js(f"localStorage.removeItem('{SAVE_NAME}')")
        else:
            self.js(f"localStorage.setItem('{SAVE_NAME}', arguments[0])", value)

    # --- Keys -----------------------------------------------------------------------------
    def key(self, key, code, key_code=0, modifiers=0, text=None):
        """One press and release through the browser's input pipeline, as a keyboard gives it."""
        press = {"type": "rawKeyDown" if text is None else "keyDown", "key": key, "code": code,
                 "windowsVirtualKeyCode": key_code, "nativeVirtualKeyCode": key_code, "modifiers": modifiers}
        if text is not None:
            press["text"] = text
            press["unmodifiedText"] = text
        self.driver.execute_cdp_cmd("Input.dispatchKeyEvent", press)
        self.driver.execute_cdp_cmd("Input.dispatchKeyEvent",
                                    {"type": "keyUp", "key": key, "code": code, "windowsVirtualKeyCode": key_code,
                                     "nativeVirtualKeyCode": key_code, "modifiers": modifiers})


def same_picture(actual, expected):
    return actual.size == expected.size and ImageChops.difference(actual, expected).getbbox() is None


def difference(actual, expected):
    """The count of differing pixels and a picture of them (white where they differ)."""
    if actual.size != expected.size:
        return -1, None
    red, green, blue = ImageChops.difference(actual, expected).split()
    diff = ImageChops.lighter(ImageChops.lighter(red, green), blue).point(lambda v: 255 if v else 0)
    return sum(1 for v in diff.getdata() if v), diff

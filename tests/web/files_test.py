#!/usr/bin/python3
"""The page's Export choice and Import of other programs' files, and its print view, in headless
Chromium: the stored game downloaded as ipuz and .puz with its letters, those files imported
back over another stored game (its cursor kept), a file of another puzzle refused with the
stored game kept, and Print: the menu's choice calls the browser's print with the printed page
in place of everything else, which Chromium's own PDF of the page shows as one page of text
holding the title and every clue, for A4 and for Letter.

    files_test.py CROSSWORD_HTML

Exit status 0 when everything passed, 1 on a failure.
"""
import base64
import json
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import SAVE_NAME, Browser, BrowserFailed, WaitTimedOut  # noqa: E402


class Failure(Exception):
    pass


def save(letters, cursor):
    return letters.encode() + b"\xff" * (125 - len(letters)) + b"\r\n " + str(cursor).encode() + b" \r\n"


class Test:
    def __init__(self, page):
        self.page = page
        self.work = tempfile.mkdtemp(prefix="crossword-files-test-")
        self.downloads = os.path.join(self.work, "downloads")
        os.makedirs(self.downloads)
        self.browser = Browser(downloads=self.downloads)

    def fresh_page(self, stored):
        b = self.browser
        b.driver.get("about:blank")
        b.open(self.page)
        b.store_value(base64.b64encode(stored).decode())
        b.open(self.page)

    def click(self, element_id):
        self.browser.driver.find_element("id", element_id).click()

    def export(self, choice, name):
        for leftover in os.listdir(self.downloads):
            os.remove(os.path.join(self.downloads, leftover))
        self.click("export")
        if self.browser.js("return document.getElementById('export-menu').hidden"):
            raise Failure("Export shows no choice")
        self.click(choice)
        path = os.path.join(self.downloads, name)

        def downloaded():
            names = os.listdir(self.downloads)
            return name in names and not any(n.endswith(".crdownload") for n in names) and os.path.getsize(path) > 0
        self.browser.wait_for(downloaded, f"the exported {name}")
        if not self.browser.js("return document.getElementById('export-menu').hidden"):
            raise Failure(f"the menu stays open after {choice}")
        return open(path, "rb").read()

    def import_file(self, name, data):
        path = os.path.join(self.work, name)
        with open(path, "wb") as f:
            f.write(data)
        b = self.browser
        b.js("document.getElementById('message').textContent = ''")
        b.driver.find_element("id", "import-file").send_keys(path)
        return b.wait_for(lambda: b.message(), f"the message after importing {name}")

    def exports_and_imports(self):
        stored = save("WAITXPINE", 42)
        self.fresh_page(stored)
        ipuz = json.loads(self.export("export-ipuz", "ruzud7.ipuz"))
        if ipuz["saved"][0][2:6] != ["W", "A", "I", "T"] or ipuz["saved"][0][7:11] != ["X", "P", "I", "N"]:
            raise Failure(f"ipuz: the saved letters are {ipuz['saved'][0]}")
        puz = self.export("export-puz", "ruzud7.puz")
        if puz[0x34 + 169:0x34 + 169 + 13] != b"..WAIT.XPIN..":
            raise Failure(f"puz: the player's row is {puz[0x34 + 169:0x34 + 182]!r}")
        if self.export("export-sav", SAVE_NAME) != stored:
            raise Failure("the saved game's export is not the stored game")
        # Back in over another stored game: its letters, the stored game's cursor.
        for name, data in [("issue.ipuz", json.dumps(ipuz).encode()), ("issue.puz", puz)]:
            self.fresh_page(save("QQ", 7))
            message = self.import_file(name, data)
            if "Imported" not in message or self.browser.stored() != save("WAITXPINE", 7):
                raise Failure(f"import of {name}: {message!r}, stored {self.browser.stored()!r}")
        ipuz["solution"][0][2] = "M"
        self.fresh_page(save("QQ", 7))
        message = self.import_file("other.ipuz", json.dumps(ipuz).encode())
        if "another puzzle" not in message or self.browser.stored() != save("QQ", 7):
            raise Failure(f"another puzzle: {message!r}, stored {self.browser.stored()!r}")
        print("export: ipuz, puz and ruzud7.sav with the stored letters; import of both back, another puzzle refused")

    def pdf_text(self, name, width, height):
        """Chromium's PDF of the page for print, on paper of `width` x `height` inches: its pages
        and its text."""
        data = self.browser.driver.execute_cdp_cmd("Page.printToPDF", {"paperWidth": width, "paperHeight": height})
        path = os.path.join(self.work, name)
        with open(path, "wb") as f:
            f.write(base64.b64decode(data["data"]))
        info = subprocess.run(["pdfinfo", path], capture_output=True, text=True, check=True).stdout
        pages = next(line.split()[-1] for line in info.splitlines() if line.startswith("Pages:"))
        text = subprocess.run(["pdftotext", path, "-"], capture_output=True, text=True, check=True).stdout
        return int(pages), " ".join(text.split())

    def print_view(self):
        b = self.browser
        self.fresh_page(save("WAITXPINE", 42))
        b.js("window.printed = 0; window.print = () => { window.printed += 1; };")
        self.click("export")
        self.click("print-letters")
        self.click("export-print")
        if b.js("return window.printed") != 1:
            raise Failure("Print did not open the browser's print dialog")
        clues = json.loads(self.export("export-ipuz", "ruzud7.ipuz"))["clues"]
        texts = [clue[1] for side in ("Across", "Down") for clue in clues[side]]
        b.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
        shown = b.js("return ['stage', 'bar', 'print-sheet'].map((id) => getComputedStyle(document.getElementById(id))"
                     ".display)")
        if shown != ["none", "none", "block"]:
            raise Failure(f"for print, the picture and the sheet show as {shown}")
        for paper, width, height in [("a4", 8.27, 11.69), ("letter", 8.5, 11)]:
            pages, text = self.pdf_text(paper + ".pdf", width, height)
            missing = [t for t in ["The DAVENFOLD Crossword", "VOL I - 7", "March 27, 1995", "Across", "Down"] + texts
                       if t not in text]
            if pages != 1 or missing or len(texts) != 58:
                raise Failure(f"print on {paper}: {pages} pages, missing {missing}")
        singles = b.js("return [...document.querySelectorAll('#print-sheet text')].map((t) => t.textContent)"
                       ".filter((t) => /^[A-Z]$/.test(t))")
        if sorted(singles) != sorted("WAITXPINE"):
            raise Failure(f"print with letters: the grid holds {singles}")
        b.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": ""})
        print("print: the browser's print dialog on the printed page alone; one page of text with every clue on "
              "A4 and Letter")


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        test = Test(os.path.abspath(sys.argv[1]))
    except BrowserFailed as error:
        print(f"FAIL: {error}", file=sys.stderr)
        return 1
    try:
        test.exports_and_imports()
        test.print_view()
    except (Failure, WaitTimedOut, AssertionError) as error:
        print(f"FAIL: {error}", file=sys.stderr)
        return 1
    finally:
        test.browser.close()
        shutil.rmtree(test.work, ignore_errors=True)
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())

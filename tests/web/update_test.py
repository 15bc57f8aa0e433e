# The served site through a new version and through an upload half done, on three kinds of
# server: one that sends no Cache-Control (as `python3 -m http.server`), one that lets a browser
# keep each file ten minutes (max-age=600, a common static host's default), and one that has
# it ask each time (no-cache). On each: a new build copied over the folder while a game is open
# reaches the page through its Reload, with the stored game; an upload of the next build half
# done (the page only, then the page and the script) leaves the whole build playing, online and
# offline, until the upload is whole; and a first visit in the middle of such an upload waits
# for it by itself and starts the new build once it is whole, never asking the player to act.
#
#   update_test.py SITE_DIR CROSSWORD_REPLAY OUTPUT_DIR
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import BrowserFailed  # noqa: E402
from browser_test import US, Failure, Test  # noqa: E402
from site_server import SiteServer  # noqa: E402
from touch_test import another_build, build_id, serve  # noqa: E402

SERVERS = [("no Cache-Control", None), ("max-age=600", "max-age=600"), ("no-cache", "no-cache")]
OFFLINE = {"offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1}
ONLINE = {"offline": False, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1}


class UpdateTest(Test):
    def __init__(self, site, replay, output):
        super().__init__(None, replay, output)
        self.site = site
        builds = os.path.join(self.work, "builds")
        self.builds = {"1": os.path.join(builds, "1")}
        shutil.copytree(site, self.builds["1"], ignore=shutil.ignore_patterns("*.gz"))
        self.ids = {"1": build_id(self.builds["1"])}
        for label in ("2", "3"):
            self.builds[label] = os.path.join(builds, label)
            self.ids[label] = another_build(self.builds["1"], self.builds[label], f"update build {label}")

    def started(self):
        return self.browser.js("return window.crosswordTiming && window.crosswordTiming.shown.length > 0")

    def expect_build(self, label, what, timeout=20):
        b = self.browser
        b.wait_for(self.started, f"the page to start ({what})", timeout)
        ran = b.js("return window.crosswordBuild")
        expected = self.ids[label]
        if ran != {"page": expected, "script": expected, "wasm": expected}:
            raise Failure(f"{what}: the page runs {ran}, not build {label} ({expected}) throughout")

    def load(self, url):
        b = self.browser
        b.driver.get("about:blank")
        b.driver.get(url)

    def offline(self, offline):
        b = self.browser
        b.driver.execute_cdp_cmd("Network.enable", {})
        b.driver.execute_cdp_cmd("Network.emulateNetworkConditions", OFFLINE if offline else ONLINE)

    def type_keys(self, tokens):
        for token in tokens.split():
            self.type_token(token, US)

    def on_server(self, name, cache_control):
        b = self.browser
        served = os.path.join(self.work, "served-" + name.replace(" ", "-").replace("=", "-"))
        os.makedirs(served)
        serve(self.builds["1"], served)
        server = SiteServer(served, cache_control)
        try:
            # Build 1, kept by its worker; a game open on it when build 2 is copied over.
            self.load(server.url)
            self.expect_build("1", f"{name}: build 1")
            b.wait_for(lambda: b.js("return navigator.serviceWorker.controller !== null"), "the worker")
            _, _, saved = self.run_replay("update-saved", "Space c a t Esc y".split())
            self.type_keys("Space c a t")
            serve(self.builds["2"], served)
            b.js("document.dispatchEvent(new Event('visibilitychange'))")
            self.type_keys("Esc y")
            b.wait_for(lambda: b.stored() == saved, f"{name}: the game saved")
            b.wait_for(lambda: b.js("return !document.getElementById('update').hidden"),
                       f"{name}: the note of build 2 at the farewell screen", 30)
            b.driver.find_element("id", "update-reload").click()
            self.expect_build("2", f"{name}: build 2 after Reload")
            if b.stored() != saved:
                raise Failure(f"{name}: the stored game did not come through the new version")
            # Build 3 half uploaded, the page first: build 2 plays on, online and offline.
            for part, kinds in (("the page", {"index.html"}), ("the page and the script", {"index.html", "index.js"})):
                serve(self.builds["3"], served, only=kinds)
                self.load(server.url)
                self.expect_build("2", f"{name}: build 2 with {part} of build 3 uploaded")
                self.offline(True)
                try:
                    self.load(server.url)
                    self.expect_build("2", f"{name}: build 2 offline with {part} of build 3 uploaded")
                    self.type_keys("Space")
                finally:
                    self.offline(False)
            # The upload whole: build 3 from the next load on.
            serve(self.builds["3"], served)
            self.load(server.url)
            b.wait_for(self.started, f"{name}: the load after the upload")
            if b.js("return window.crosswordBuild.page") != self.ids["3"]:
                self.load(server.url)
            self.expect_build("3", f"{name}: build 3 once its upload is whole")
            if b.stored() != saved:
                raise Failure(f"{name}: the stored game did not come through the upload")
        finally:
            server.close()
        print(f"{name}: Reload ran build 2 with the stored game; with build 3 half uploaded build 2 played on, "
              "online and offline; build 3 once whole")

    def first_visit_mid_upload(self):
        """A browser that has never seen the site (a new origin, no worker) meets build 3's page
        and script without its wasm: it waits by itself and starts build 3 once it is there."""
        b = self.browser
        served = os.path.join(self.work, "served-first-visit")
        os.makedirs(served)
        serve(self.builds["2"], served)
        serve(self.builds["3"], served, only={"index.html", "index.js"})
        server = SiteServer(served, None)
        try:
            b.driver.get(server.url)
            b.wait_for(lambda: "being updated" in b.message(), "the page to say the site is being updated", 20)
            if "reload" in b.message().lower():
                raise Failure(f"first visit mid-upload: the player is asked to reload ({b.message()!r})")
            serve(self.builds["3"], served)
            self.expect_build("3", "first visit mid-upload: build 3 once its wasm is there", 40)
        finally:
            server.close()
        print("first visit during an upload: told that the site is being updated, then build 3 by itself")


def main():
    if len(sys.argv) != 4:
        print("usage: update_test.py SITE_DIR CROSSWORD_REPLAY OUTPUT_DIR", file=sys.stderr)
        return 2
    site, replay, output = (os.path.abspath(p) for p in sys.argv[1:])
    try:
        test = UpdateTest(site, replay, output)
    except BrowserFailed as error:
        print(f"FAIL: {error}", file=sys.stderr)
        return 1
    try:
        for name, cache_control in SERVERS:
            test.on_server(name, cache_control)
        test.first_visit_mid_upload()
    except Failure as error:
        print(f"FAIL: {error}", file=sys.stderr)
        return 1
    finally:
        test.browser.close()
        shutil.rmtree(test.work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())

# A static web server for the served site in the tests and the speed script, on 127.0.0.1 at a
# free port, in a thread: it sends the pre-compressed copy of a file (FILE.gz, which
# tools/build_web.sh writes beside it) with Content-Encoding: gzip to a browser that accepts
# it, as a real host compresses what it serves. `delay` (seconds) holds back every answer, as a
# slow network does. `cache_control` is the Cache-Control header sent, "no-cache" unless told;
# None sends none, as `python3 -m http.server` does.
import functools
import http.server
import os
import threading
import time

TYPES = {".wasm": "application/wasm", ".webmanifest": "application/manifest+json", ".js": "text/javascript",
         ".html": "text/html; charset=utf-8", ".png": "image/png"}


class Handler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *arguments):
        pass

    def do_GET(self):
        if self.server.delay:
            time.sleep(self.server.delay)
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            self.send_error(404)
            return
        packed = path + ".gz"
        gzip = "gzip" in self.headers.get("Accept-Encoding", "") and os.path.isfile(packed)
        with open(packed if gzip else path, "rb") as f:
            body = f.read()
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(path)[1], "application/octet-stream"))
        self.send_header("Content-Length", str(len(body)))
        if self.server.cache_control is not None:
            self.send_header("Cache-Control", self.server.cache_control)
        if gzip:
            self.send_header("Content-Encoding", "gzip")
        self.end_headers()
        self.wfile.write(body)


class SiteServer:
    def __init__(self, folder, cache_control="no-cache"):
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0),
                                                      functools.partial(Handler, directory=folder))
        self.server.delay = 0
        self.server.cache_control = cache_control
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/"
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    @property
    def delay(self):
        return self.server.delay

    @delay.setter
    def delay(self, seconds):
        self.server.delay = seconds

    def close(self):
        self.server.shutdown()
        self.server.server_close()

"""The built page in Debian's headless Chromium: a local server for build/web, the browser
with a fresh profile, and the page's hook (window.lumafield) to read the game through."""

import functools
import http.server
import io
import os
import shutil
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

BROWSER_FLAGS = [
    "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
]


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".webmanifest": "application/manifest+json"}

    def log_message(self, *args):
        pass


class CompressingHandler(QuietHandler):
    """Answers with the file compressed, brotli where the browser takes it and gzip otherwise,
    as a server in front of the page would; `compressed` (set on a subclass) maps a file name
    and an encoding to bytes made beforehand."""
    compressed = {}

    def send_head(self):
        name = self.path.split("?", 1)[0].lstrip("/")
        accepted = self.headers.get("Accept-Encoding", "")
        for encoding in ["br", "gzip"]:
            body = self.compressed.get((name, encoding))
            if body is not None and encoding in accepted:
                self.send_response(200)
                self.send_header("Content-Type", self.guess_type(name))
                self.send_header("Content-Encoding", encoding)
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                return io.BytesIO(body)
        return super().send_head()

    def copyfile(self, source, outputfile):
        try:
            super().copyfile(source, outputfile)
        except (BrokenPipeError, ConnectionResetError):
            pass  # a load the browser left (a benchmark's next visit starting)


class PageServer:
    """build/web on 127.0.0.1, on a port of the system's choosing unless `port` names one (a
    server started again on its port is the same site to the browser); `handler` may answer
    some paths itself."""

    def __init__(self, folder, handler=QuietHandler, port=0):
        handler = functools.partial(handler, directory=folder)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
        self.port = self.httpd.server_port
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()
        self.url = f"http://127.0.0.1:{self.httpd.server_port}/lumafield.html"

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class Browser:
    """One headless Chromium with an empty profile of its own, removed afterwards."""

    def __init__(self, width=960, height=540, languages=None):
        """`languages` ("fr,en"): the browser's languages, which the page offers the game."""
        self.profile = tempfile.mkdtemp(prefix="lumafield-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for flag in BROWSER_FLAGS:
            options.add_argument(flag)
        if languages:
            options.add_argument(f"--lang={languages.split(',')[0]}")
            options.add_argument(f"--accept-lang={languages}")
            options.add_experimental_option("prefs", {"intl.accept_languages": languages})
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        options.add_argument(f"--user-data-dir={self.profile}")
        options.add_argument(f"--window-size={width},{height}")
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        self.driver.set_script_timeout(120)

    def close(self):
        self.driver.quit()
        shutil.rmtree(self.profile, ignore_errors=True)

    def set_viewport(self, width, height):
        """Sizes the window so that the page itself is width x height (a window's frame and
        bars take their share of its size)."""
        for _ in range(3):
            inner = self.run("return [window.innerWidth, window.innerHeight]")
            if inner == [width, height]:
                return
            size = self.driver.get_window_size()
            self.driver.set_window_size(size["width"] + width - inner[0], size["height"] + height - inner[1])
        raise AssertionError(f"the page stays {inner}, not {width}x{height}")

    def run(self, script, *args):
        return self.driver.execute_script(script, *args)

    def open(self, url, timeout=60):
        """Loads the page and waits until the game has started; seconds it took."""
        start = time.monotonic()
        self.driver.get(url)
        self.wait(lambda: self.run("return !!(window.lumafield && window.lumafield.started)"), timeout,
                  "the game to start")
        return time.monotonic() - start

    def wait(self, condition, timeout, what):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            value = condition()
            if value:
                return value
            time.sleep(0.2)
        raise AssertionError(f"gave up waiting for {what}; console:\n" + "\n".join(self.console()))

    def console(self):
        return [entry["message"] for entry in self.driver.get_log("browser")]

    def control(self, line):
        return self.run("return window.lumafield.control(arguments[0])", line)

    def scene(self):
        return self.control("dump").get("scene")

    def advance_to_scene(self, name, most_seconds=30):
        """Game time in half seconds until the scene runs (a driven page moves only so)."""
        for _ in range(int(most_seconds * 2)):
            if self.scene() == name:
                return
            self.control("advance 0.5")
        raise AssertionError(f"no {name} after {most_seconds} s of game time, but {self.scene()}")

    def find(self, tag=None, name=None):
        """The first shown node with the tag (or name), depth first, from a dump."""
        def walk(node):
            if node.get("visible", True):
                if (tag is not None and node.get("tag") == tag) or (name is not None and node.get("name") == name):
                    return node
                for child in node.get("children", []):
                    found = walk(child)
                    if found:
                        return found
            return None
        return walk(self.control("dump")["tree"])

    def canvas_point(self, node):
        """Where the middle of a node is on the page, in CSS pixels."""
        x, y, w, h = node["world"]
        return self.run("""
            const c = document.getElementById('canvas'), r = c.getBoundingClientRect();
            const visibleW = 540 * r.width / r.height;
            return [r.left + arguments[0] / visibleW * r.width, r.top + (1 - arguments[1] / 540) * r.height];
        """, x + w / 2, y + h / 2)

    def touch(self, node):
        """A finger taps the node: touchstart, a moment, touchend, as a tablet sends them."""
        px, py = self.canvas_point(node)
        self.run("""
            const c = document.getElementById('canvas');
            const send = (type, x, y) => {
              const t = new Touch({identifier: 7, target: c, clientX: x, clientY: y, pageX: x, pageY: y,
                                   screenX: x, screenY: y, radiusX: 4, radiusY: 4, force: 1});
              const down = type !== 'touchend';
              c.dispatchEvent(new TouchEvent(type, {touches: down ? [t] : [], targetTouches: down ? [t] : [],
                                                    changedTouches: [t], bubbles: true, cancelable: true}));
            };
            send('touchstart', arguments[0], arguments[1]);
            setTimeout(() => send('touchend', arguments[0], arguments[1]), 80);
        """, px, py)
        time.sleep(0.3)

    def canvas_png(self):
        """The canvas as the player sees it."""
        return self.driver.find_element("id", "canvas").screenshot_as_png


def image(png_bytes):
    from PIL import Image
    return Image.open(io.BytesIO(png_bytes)).convert("RGB")

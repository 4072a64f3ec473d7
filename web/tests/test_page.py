"""The game's page in a real browser, as a child on a tablet uses it: past the introduction to
the home scene, a finger on start, the chapter board (its picture on the canvas against the
desktop's), music switched off and still off after a reload, the back gesture, chapter 1's
village task, other window shapes, the whole story autoplayed; and the page's own parts: the
more-apps fetches, the game's grown-up gate before a new tab, a hidden tab, the page's
settings, the loading bar, the first scene playing on the page's own data while the rest comes.

    /usr/bin/python3 web/tests/test_page.py [BUILD_WEB_DIR [DESKTOP_BINARY]]
"""

import json
import os
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import urllib.parse

from selenium.webdriver.common.keys import Keys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tools", "promo-server"))
from browser import Browser, PageServer, QuietHandler, image  # noqa: E402
from promo_server import icon  # noqa: E402
WEB = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.join(ROOT, "build", "web")
DESKTOP = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else os.path.join(ROOT, "build", "dev", "lumafield")
SHOTS = os.path.join(WEB, "screens")

START_TAG = 774
SKIP_TAG = 102  # the introduction's skip button
MUSIC_TAG = 102  # the frame's music button, in every other scene
FIRST_CHAPTER_TAG = 1
AGREEMENT_TAG = 105  # the home scene's user-agreement button, offered as the host says


# The desktop's commands to the same pictures, for comparison: the same taps at the same game
# times as the page's steps below.
TO_HOME = ["advance 2", "tap 860 500", "advance 3"]
TO_BOARD = TO_HOME + ["tap 480 112", "advance 3"]


def skip_introduction(browser):
    """The page is driven: time moves only with the commands, so each run sees the same."""
    browser.control("advance 2")
    assert browser.scene() == "IntroduceLayer", browser.scene()
    browser.touch(browser.find(tag=SKIP_TAG))
    browser.control("frames 1")
    browser.control("advance 3")
    assert browser.scene() == "HomeLayer", browser.scene()


def music_texture(browser):
    button = browser.find(tag=MUSIC_TAG)
    return button and button["texture"]


def desktop_screenshot(commands, path):
    """The desktop build, headless at 960x540 on a fresh data folder, after `commands`."""
    with tempfile.TemporaryDirectory() as data:
        script = "\n".join(commands + [f"screenshot {path}", "quit"]) + "\n"
        subprocess.run([DESKTOP, "--headless", "--control", "--window", "960x540", "--data-dir", data],
                       input=script, text=True, capture_output=True, check=True, timeout=120)
    with open(path, "rb") as f:
        return f.read()


def difference(a, b):
    """Mean difference per channel (0-255) and the largest, over 8x8 blocks: WebGL and the
    software renderer sample the pictures' edges a little differently, which averages out,
    while a missing or misplaced picture does not."""
    from PIL import Image, ImageChops
    size = (a.width // 8, a.height // 8)
    diff = ImageChops.difference(a.resize(size, Image.BOX), b.resize(size, Image.BOX)).convert("L")
    histogram = diff.histogram()
    mean = sum(i * n for i, n in enumerate(histogram)) / sum(histogram)
    return mean, max(i for i, n in enumerate(histogram) if n)


# A list whose first icon is not on the web and whose second is larger than the client takes.
UNSAFE_LIST = [
    {"posid": 0, "packagename": "com.example.stars", "iconurl": "file:///etc/passwd"},
    {"posid": 1, "packagename": "com.example.trains", "iconurl": "{base}huge/icon.png"},
    {"posid": 3, "packagename": "com.example.boats", "iconurl": "{base}icons/boats.png"},
]


class PromoPageHandler(QuietHandler):
    """The page with the more-apps server set to its own address, and that server's list and
    icons (tools/promo-server's), beside it: the page's fetches stay on its own origin."""

    def do_GET(self):
        path = self.path.split("?")[0]
        origin = f"http://{self.headers['Host']}/"
        if path in ("/lumafield-promo.html", "/lumafield-unsafe.html"):
            base = origin + ("unsafe/" if "unsafe" in path else "")
            with open(os.path.join(WEB, "lumafield.html"), encoding="utf-8") as f:
                page = f.read().replace("window.lumafieldConfig = {", f"window.lumafieldConfig = {{ promoBase: '{base}',")
            self.answer(page.encode(), "text/html")
        elif path == "/lumafield-no-agreement.html":
            with open(os.path.join(WEB, "lumafield.html"), encoding="utf-8") as f:
                self.answer(f.read().replace("showAgreement: 1", "showAgreement: 0").encode(), "text/html")
        elif path.startswith("/unsafe/") and path.endswith("/zovero_do.jsp"):
            self.answer(json.dumps(UNSAFE_LIST).replace("{base}", origin).encode(), "application/json")
        elif path == "/huge/icon.png":
            # A good picture, which decoders read to its end marker, with 9 MB after it.
            self.answer(icon("trains") + bytes(9 * 1024 * 1024), "image/png")
        elif path.endswith("/zovero_do.jsp"):
            with open(os.path.join(ROOT, "tools", "promo-server", "sample-list.json"), encoding="utf-8") as f:
                self.answer(f.read().replace("{base}", origin).encode(), "application/json")
        elif path.startswith("/icons/") and path.endswith(".png"):
            self.answer(icon(path[len("/icons/"):-len(".png")]), "image/png")
        else:
            super().do_GET()

    def answer(self, body, kind):
        self.send_response(200)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        try:
            self.wfile.write(body)
        except (BrokenPipeError, ConnectionResetError):
            pass  # a body past the client's cap, which it stops reading


def fetched(texture):
    """Whether a picture is one the panel fetched from this machine: the icon cache names each
    after its address."""
    return "//127.0.0.1:" in urllib.parse.unquote(texture)


def textures(node, kind):
    found = [node.get("texture", "")] if node.get("type") == kind else []
    for child in node.get("children", []):
        found += textures(child, kind)
    return found


def gate_answers(node):
    found = [node] if node.get("name") == "gate_answer" else []
    for child in node.get("children", []):
        found += gate_answers(child)
    return found


class PageTest(unittest.TestCase):
    """One browser through the steps in order, as one child would go."""

    @classmethod
    def setUpClass(cls):
        cls.server = PageServer(WEB)
        cls.browser = Browser()
        cls.browser.driver.get("about:blank")
        cls.browser.set_viewport(960, 540)
        os.makedirs(SHOTS, exist_ok=True)

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.server.close()

    def test_1_home_after_the_introduction(self):
        seconds = self.browser.open(self.server.url + "?driven")
        print(f"page loaded and started in {seconds:.2f} s")
        skip_introduction(self.browser)
        self.assertIsNotNone(self.browser.find(tag=START_TAG))

    def test_2_a_finger_on_start_opens_the_chapter_board(self):
        self.browser.touch(self.browser.find(tag=START_TAG))
        self.browser.control("frames 1")
        self.browser.control("advance 3")
        self.assertEqual(self.browser.scene(), "NoticeLayer")
        self.assertIsNotNone(self.browser.find(name="chapter1"))

    def test_3_canvas_shows_what_the_desktop_draws(self):
        self.browser.control("advance 2")
        web = image(self.browser.canvas_png())
        web.save(os.path.join(SHOTS, "board-960x540.png"))
        self.assertEqual(web.size, (960, 540))
        with tempfile.TemporaryDirectory() as folder:
            desktop = image(desktop_screenshot(
                TO_BOARD + ["advance 2"],
                os.path.join(folder, "board.png")))
        desktop.save(os.path.join(SHOTS, "board-desktop-960x540.png"))
        mean, largest = difference(web, desktop)
        print(f"canvas against desktop: mean difference {mean:.2f}, largest {largest} (of 255)")
        self.assertLess(mean, 4)
        self.assertLess(largest, 48)

    def test_4_music_switched_off_stays_off_after_a_reload(self):
        self.assertEqual(music_texture(self.browser), "comm/musicOn.ruvex")
        stored = self.browser.run("return window.lumafield.stored")
        self.browser.touch(self.browser.find(tag=MUSIC_TAG))
        self.browser.control("frames 2")
        self.assertEqual(music_texture(self.browser), "comm/musicOff.ruvex")
        # The settings reach IndexedDB a moment after the write.
        self.browser.wait(lambda: self.browser.run("return window.lumafield.stored") > stored, 10,
                          "the settings stored")

        self.browser.open(self.server.url + "?driven")
        skip_introduction(self.browser)
        self.assertEqual(music_texture(self.browser), "comm/musicOff.ruvex")
        settings = json.loads(bytes(self.browser.run(
            "return Array.from(window.lumafield.readFile('/persistent/settings.json'))")).decode())
        self.assertIn(False, settings.values())

    def test_5_back_gesture_and_escape_are_the_back_key(self):
        url = self.browser.driver.current_url
        for back in [lambda: self.browser.run("history.back()"),
                     lambda: self.browser.driver.find_element("id", "canvas").send_keys(Keys.ESCAPE)]:
            self.browser.touch(self.browser.find(tag=START_TAG))
            self.browser.advance_to_scene("NoticeLayer")
            self.browser.control("advance 1")
            back()
            time.sleep(0.3)
            self.browser.advance_to_scene("HomeLayer", most_seconds=5)
            self.browser.control("advance 1")  # the page turns
            self.assertEqual(self.browser.driver.current_url, url)  # still the game's page

    def test_6_chapter_one_starts_with_the_village_task(self):
        self.browser.touch(self.browser.find(tag=START_TAG))
        self.browser.advance_to_scene("NoticeLayer")
        self.browser.control("advance 1")
        self.browser.touch(self.browser.find(tag=FIRST_CHAPTER_TAG))
        self.browser.advance_to_scene("TaskGongzhu")

    def test_7_the_page_fits_other_screens(self):
        # 4:3 and 20:9 fill the window; a portrait phone is letterboxed to 4:3.
        for width, height, canvas in [(1024, 768, (1024, 768)), (1200, 540, (1200, 540)), (600, 800, (600, 450))]:
            self.browser.set_viewport(width, height)
            self.browser.open(self.server.url + "?driven")
            skip_introduction(self.browser)
            self.browser.driver.get_screenshot_as_file(os.path.join(SHOTS, f"home-{width}x{height}.png"))
            box = self.browser.run("const r = document.getElementById('canvas').getBoundingClientRect();"
                                   " const c = document.getElementById('canvas');"
                                   " return [r.left, r.top, r.width, r.height, c.width, c.height]")
            self.assertEqual(tuple(box[2:4]), canvas)
            self.assertEqual(tuple(box[4:6]), canvas)  # drawn at the page's own resolution
            self.assertEqual(tuple(box[:2]), ((width - canvas[0]) // 2, (height - canvas[1]) // 2))
            self.assertIsNotNone(self.browser.find(tag=START_TAG))

    def test_8_the_page_runs_by_itself_in_real_time(self):
        self.browser.set_viewport(960, 540)
        self.browser.open(self.server.url)
        start = self.browser.control("advance 0")["t"]
        self.browser.wait(lambda: self.browser.control("advance 0")["t"] > start + 1, 10, "a second of game time")


    def test_9_autoplay_plays_the_whole_story_from_a_fresh_install(self):
        self.browser.driver.get("about:blank")
        origin = self.server.url.rsplit("/", 1)[0]
        self.browser.driver.execute_cdp_cmd("Storage.clearDataForOrigin",
                                            {"origin": origin, "storageTypes": "indexeddb"})
        self.browser.set_viewport(960, 540)
        self.browser.open(self.server.url + "?driven")
        self.browser.control("frames 1")
        self.assertTrue(self.browser.run("return window.lumafield.autoplay()"))
        self.browser.control("events")
        seen = []  # every scene asked for, from the trace

        def done():
            seen.extend(e["name"] for e in self.browser.control("events")["events"] if e.get("ev") == "scene")
            return not self.browser.run("return window.lumafield.autoplaying()")
        self.browser.wait(done, 300, "the autoplay to finish")
        print(f"autoplay: {self.browser.control('advance 0')['t']:.0f} s of game time through {len(seen)} scenes")
        for scene in ["HomeLayer", "TaskGongzhu", "GZWalkLayer", "GZRiverLayer", "GZFindgz", "GZTaskOver"]:
            self.assertIn(scene, seen)
        self.assertEqual(self.browser.scene(), "NoticeLayer")

    def test_10_more_apps_fetches_its_list_and_icons_through_the_browser(self):
        server = PageServer(WEB, PromoPageHandler)
        try:
            self.browser.open(server.url.replace("lumafield.html", "lumafield-promo.html") + "?driven&scene=HomeLayer")
            self.browser.control("advance 0.5")
            self.browser.control("events")
            self.browser.control("tap 900 270")  # the more-apps button

            def icons_shown():
                self.browser.control("advance 0.05")
                shown = [t for t in textures(self.browser.control("dump")["tree"], "DtModel") if fetched(t)]
                return len(shown) == 5 and shown  # the list's tab-1 slots
            self.browser.wait(icons_shown, 20, "the fetched icons in the panel")
            http = [e for e in self.browser.control("events")["events"] if e.get("ev") == "http"]
            self.assertEqual(len(http), 6)  # the list, then five icons
            self.assertTrue(all(e["status"] == 200 for e in http), http)
        finally:
            server.close()

    def test_11_the_privacy_text_opens_in_a_new_tab_only_past_the_grown_up_gate(self):
        self.browser.open(self.server.url + "?driven&scene=HomeLayer")
        self.browser.control("advance 1")
        driver = self.browser.driver
        tabs = len(driver.window_handles)

        def answer(right):
            self.browser.control("tap 960 30")  # the privacy button
            self.browser.control("frames 2")
            gate = self.browser.find(name="grownup_gate")
            self.assertIsNotNone(gate, "the game's grown-up gate")
            a, b = map(int, self.browser.find(name="gate_question")["text"].split(" = ")[0].split(" + "))
            answers = [n for n in gate_answers(gate) if (n["tag"] == a + b) == right]
            self.browser.touch(answers[0])
            self.browser.control("frames 2")
            self.assertIsNone(self.browser.find(name="grownup_gate"))

        answer(right=False)
        time.sleep(0.5)
        self.assertEqual(len(driver.window_handles), tabs)
        answer(right=True)
        self.browser.wait(lambda: len(driver.window_handles) == tabs + 1, 10, "the new tab")
        game = driver.current_window_handle
        driver.switch_to.window([h for h in driver.window_handles if h != game][0])
        self.browser.wait(lambda: driver.current_url.endswith("/privacy.txt"), 10, "the privacy text")
        driver.close()
        driver.switch_to.window(game)

    def test_12_a_hidden_tab_leaves_the_screen_and_comes_back(self):
        self.browser.open(self.server.url + "?driven&scene=HomeLayer")
        self.browser.control("advance 1")
        self.browser.control("events")

        def show(state):
            self.browser.run("Object.defineProperty(document, 'visibilityState', {value: arguments[0], configurable: true});"
                             " document.dispatchEvent(new Event('visibilitychange'));", state)
            return [e["text"] for e in self.browser.control("events")["events"]
                    if e.get("ev") == "log" and "ControlSound" in e["text"]]
        # The game's sound pauses at once, with no frame run: a hidden tab gets none.
        self.assertEqual(show("hidden"), ["GameData::ControlSound  0"])
        self.assertEqual(self.browser.control("tap 480 112").get("dropped"), True)
        self.assertEqual(show("visible"), ["GameData::ControlSound  1"])

    def test_13_the_browser_fetch_keeps_to_the_web_and_to_the_body_cap(self):
        server = PageServer(WEB, PromoPageHandler)
        try:
            self.browser.open(server.url.replace("lumafield.html", "lumafield-unsafe.html") + "?driven&scene=HomeLayer")
            self.browser.control("advance 0.5")
            self.browser.control("events")
            self.browser.control("tap 900 270")  # the more-apps button
            http = []

            def answered():
                self.browser.control("advance 0.05")
                http.extend(e for e in self.browser.control("events")["events"] if e.get("ev") == "http")
                return len(http) == 4  # the list and three icons
            self.browser.wait(answered, 20, "every request answered")
            by_url = {e["url"]: e["status"] for e in http}
            self.assertEqual(by_url["file:///etc/passwd"], 0)  # refused, never asked for
            shown = [t for t in textures(self.browser.control("dump")["tree"], "DtModel") if fetched(t)]
            self.assertEqual(len(shown), 1, shown)  # only the boats
        finally:
            server.close()

    def test_14_the_page_settings_answer_the_game(self):
        server = PageServer(WEB, PromoPageHandler)
        try:
            for page, offered in [("lumafield.html", True), ("lumafield-no-agreement.html", False)]:
                self.browser.open(server.url.replace("lumafield.html", page) + "?driven&scene=HomeLayer")
                self.browser.control("advance 1")
                self.assertEqual(self.browser.find(tag=AGREEMENT_TAG) is not None, offered, page)
        finally:
            server.close()

    def test_15_a_loading_bar_follows_the_rest_of_the_assets_while_the_first_scene_plays(self):
        driver = self.browser.driver
        driver.execute_cdp_cmd("Network.enable", {})
        driver.execute_cdp_cmd("Network.clearBrowserCache", {})
        # As on a first visit: the files from the network, not from the service worker's cache.
        driver.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": True})
        driver.execute_cdp_cmd("Network.emulateNetworkConditions", {  # some 2 seconds for the rest
            "offline": False, "latency": 20, "downloadThroughput": 3 * 1024 * 1024, "uploadThroughput": 1024 * 1024})
        try:
            driver.get("about:blank")
            self.browser.run("window.location = arguments[0]", self.server.url)
            fills = []

            def complete():
                state = self.browser.run("""
                    const f = document.getElementById('fill'), l = window.lumafield;
                    return l && [l.started, l.complete, f ? parseFloat(f.style.width) || 0 : 0];""")
                if state and state[0] and not state[1]:
                    fills.append(state[2])
                return state and state[1]
            self.browser.wait(complete, 60, "the rest of the assets")
            partly = [f for f in fills if 0 < f < 100]
            self.assertTrue(partly, fills)  # the game was playing while they came
            self.assertEqual(partly, sorted(partly))  # it only grows
            self.assertEqual(self.browser.run("return document.getElementById('loading').style.display"), "none")
        finally:
            driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
                "offline": False, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
            driver.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": False})

    def test_16_a_named_scene_starts_without_the_introduction(self):
        self.browser.open(self.server.url + "?driven&scene=NoticeLayer")
        asked = [e["name"] for e in self.browser.control("events")["events"] if e.get("ev") == "scene"]
        self.assertEqual(asked[:1], ["NoticeLayer"], asked)
        self.assertNotIn("IntroduceLayer", asked)
        self.browser.control("frames 1")
        self.assertEqual(self.browser.scene(), "NoticeLayer")


class HeldRestHandler(QuietHandler):
    """Keeps the rest of the assets back until `release` is set."""
    release = None

    def send_head(self):
        if self.path.split("?")[0].endswith("/lumafield-rest.data"):
            self.release.wait(60)
        return super().send_head()


class FailingOnceHandler(QuietHandler):
    """Answers the first request for the rest of the assets with a server error."""
    failed = None

    def send_head(self):
        if self.path.split("?")[0].endswith("/lumafield-rest.data") and not self.failed.is_set():
            self.failed.set()
            self.send_error(503)
            return None
        return super().send_head()


def missing_files(events):
    return [e["text"] for e in events if e.get("ev") == "log" and
            any(word in e.get("text", "") for word in ("not found", "cannot read", "cannot load"))]


def shown_textures(node):
    found = {node["texture"]} if node.get("texture") else set()
    for child in node.get("children", []):
        found |= shown_textures(child)
    return found


def first_scene_files():
    with open(os.path.join(ROOT, "web", "first-scene-files.txt"), encoding="utf-8") as f:
        return {line.strip() for line in f if line.strip() and not line.startswith("#")}


class FirstScenePageTest(unittest.TestCase):
    """The first frame needs only the page's own data: the introduction's first page plays on
    it, with the rest of the assets held back on the server, and the game goes no further, nor
    answers a finger, until they are in; then it goes on."""

    def test_1_the_first_scene_plays_on_its_own_files(self):
        handler = type("Held", (HeldRestHandler,), {"release": threading.Event()})
        server = PageServer(WEB, handler=handler)
        browser = Browser()
        try:
            browser.driver.get("about:blank")
            browser.set_viewport(960, 540)
            browser.open(server.url)
            self.assertEqual(browser.scene(), "IntroduceLayer")
            self.assertFalse(browser.run("return window.lumafield.complete"))
            events = []

            def held():
                events.extend(browser.control("events")["events"])
                t = browser.control("advance 0")["t"]
                time.sleep(0.5)
                return t > 5 and browser.control("advance 0")["t"] == t
            browser.wait(held, 30, "time to stop before the first page turns")
            browser.touch(browser.find(tag=SKIP_TAG))
            events.extend(browser.control("events")["events"])
            self.assertEqual(browser.scene(), "IntroduceLayer")
            self.assertEqual([e["name"] for e in events if e.get("ev") == "scene"], ["IntroduceLayer"])
            # What the first page shows and reads came with the page (web/first-scene-files.txt);
            # the pictures it decodes ahead for the pages after it, still arriving, are no error.
            shown = shown_textures(browser.control("dump")["tree"])
            self.assertTrue(shown)
            self.assertLessEqual(shown, first_scene_files())
            self.assertEqual(missing_files(events), [])

            handler.release.set()
            browser.wait(lambda: browser.run("return window.lumafield.complete"), 30, "the rest of the assets")
            browser.wait(lambda: browser.control("advance 0")["t"] > 9, 10, "time to go on")
            browser.touch(browser.find(tag=SKIP_TAG))
            browser.wait(lambda: browser.scene() == "HomeLayer", 10, "the skip button to answer")
            self.assertEqual(missing_files(browser.control("events")["events"]), [])
        finally:
            handler.release.set()
            browser.close()
            server.close()


    def test_2_the_2x_pictures_come_only_for_a_screen_that_draws_them(self):
        server = PageServer(WEB)
        drawn = {}  # texels per design unit of the start button
        try:
            for (width, height), sharp in [((960, 540), False), ((1500, 900), True)]:
                browser = Browser(width, height)
                try:
                    browser.driver.get("about:blank")
                    browser.set_viewport(width, height)
                    browser.open(server.url + "?driven")
                    if sharp:
                        browser.wait(lambda: browser.run("return window.lumafield.sharpPictures()") == "loaded",
                                     30, "the 2x pictures")
                    skip_introduction(browser)
                    fetched = browser.run(
                        "return performance.getEntriesByType('resource').map(e => e.name.split('/').pop())")
                    self.assertEqual("lumafield-2x.data" in fetched, sharp, fetched)
                    start = browser.find(tag=START_TAG)
                    drawn[sharp] = start["texture_size"][1] / start["world"][3]
                finally:
                    browser.close()
        finally:
            server.close()
        self.assertAlmostEqual(drawn[True] / drawn[False], 2.0, delta=0.05)


    def test_3_a_failed_fetch_of_the_rest_is_tried_again(self):
        handler = type("Failing", (FailingOnceHandler,), {"failed": threading.Event()})
        server = PageServer(WEB, handler=handler)
        browser = Browser()
        try:
            browser.driver.get("about:blank")
            browser.open(server.url)
            browser.wait(lambda: browser.run("return window.lumafield.complete"), 30, "the rest after a retry")
            self.assertTrue(handler.failed.is_set())
            self.assertTrue([line for line in browser.console() if "trying again" in line])
        finally:
            browser.close()
            server.close()


class LanguagePageTest(unittest.TestCase):
    """A French browser: the page fetches the French voices alone, once the game wishes for
    them, and speaks French from then on."""

    def test_the_browsers_language_comes_as_its_own_package(self):
        server = PageServer(WEB)
        browser = Browser(languages="fr,en")
        try:
            browser.open(server.url + "?driven")
            self.assertEqual(browser.run("return navigator.languages[0]"), "fr")
            played = []
            for _ in range(60):
                browser.control("advance 0.5")
                played += [e.get("file", "") for e in browser.control("events")["events"]
                           if e.get("ev") == "audio" and e.get("op") == "bg_play"]
                if any(f.startswith("lang/fr/") for f in played):
                    break
            self.assertTrue(any(f.startswith("lang/fr/snd/tips/") for f in played), played)
            self.assertEqual(browser.run("return window.lumafield.languages"), {"fr": "loaded"})
            fetched = browser.run(
                "return performance.getEntriesByType('resource').map(e => e.name.split('/').pop())")
            self.assertIn("lumafield-lang-fr.data", fetched)
            self.assertFalse([f for f in fetched if f.startswith("lumafield-lang-") and "-fr." not in f], fetched)
        finally:
            browser.close()
            server.close()


if __name__ == "__main__":
    result = unittest.main(argv=sys.argv[:1], exit=False, verbosity=2).result
    failed = len(result.failures) + len(result.errors)
    print(f"{result.testsRun - failed} passed, {failed} failed")
    sys.exit(1 if failed or not result.testsRun else 0)

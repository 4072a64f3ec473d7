"""The page as an app kept on a tablet: the first visit stores it and its manifest offers an
install; with the server gone and the browser's HTTP cache cleared and off, a reload still
reaches the home scene; a server with half of a new build leaves the stored build as it was;
a whole new build replaces the stored one on the next visit, and plays offline in its turn.

    /usr/bin/python3 web/tests/test_offline.py [BUILD_WEB_DIR]
"""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import urllib.error
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, PageServer  # noqa: E402
from test_page import ROOT, WEB, skip_introduction  # noqa: E402

NEW_BUILD_MARK = '<meta name="lumafield-build" content="newer">'


def listed_files(folder):
    """The files the folder's service worker stores, by its own list."""
    with open(os.path.join(folder, "service-worker.js"), encoding="utf-8") as f:
        return re.findall(r"^  '([^']+)': '[0-9a-f]{64}',$", f.read(), re.M)


def build_name(folder):
    with open(os.path.join(folder, "service-worker.js"), encoding="utf-8") as f:
        return re.search(r"^const BUILD = '([0-9a-f]+)';$", f.read(), re.M).group(1)


def list_files_for_the_worker(folder):
    """What the page's build does after each link: the worker's list made anew."""
    subprocess.run(["cmake", f"-DDIR={folder}", f"-DTEMPLATE={ROOT}/web/service-worker.js",
                    "-DFILES=" + ",".join(listed_files(folder)), "-P", f"{ROOT}/web/ServiceWorker.cmake"],
                   check=True, capture_output=True)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


class OfflineTest(unittest.TestCase):
    """One browser and one site (a copy of the page, changed as a new build would be), in order."""

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="lumafield-site-")
        files = listed_files(WEB)
        for name in files + ["service-worker.js"]:
            os.makedirs(os.path.dirname(os.path.join(cls.folder, name)), exist_ok=True)
            shutil.copy(os.path.join(WEB, name), os.path.join(cls.folder, name))
        cls.files = files
        cls.server = PageServer(cls.folder)
        cls.port = cls.server.port
        cls.url = cls.server.url
        cls.browser = Browser()
        cls.browser.driver.get("about:blank")
        cls.browser.set_viewport(960, 540)

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        if cls.server:
            cls.server.close()
        shutil.rmtree(cls.folder, ignore_errors=True)

    def page_async(self, body):
        """Runs an async function body in the page and returns its result."""
        return self.browser.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            f" (async () => {{ {body} }})().then(done, (e) => done('error: ' + e));")

    def stored(self):
        """Every cache of the site: its name and the files in it."""
        return self.page_async("""
            const out = {};
            for (const name of await caches.keys()) {
              const cache = await caches.open(name);
              out[name] = (await cache.keys()).map((r) => new URL(r.url).pathname.slice(1)).sort();
            }
            return out;""")

    def stored_text(self, name):
        return self.page_async(f"return await (await caches.match('{name}')).text();")

    def stop_server(self):
        self.server.close()
        type(self).server = None
        with self.assertRaises(urllib.error.URLError):
            urllib.request.urlopen(self.url, timeout=5)

    def start_server(self):
        type(self).server = PageServer(self.folder, port=self.port)

    def test_1_the_first_visit_stores_the_page_and_offers_an_install(self):
        self.browser.open(self.url + "?driven")
        self.browser.wait(lambda: self.browser.run("return !!navigator.serviceWorker.controller"), 60,
                          "the service worker to take over the page")
        self.assertEqual(self.stored(), {"lumafield-" + build_name(self.folder): sorted(self.files)})
        for name in ["lumafield.html", "lumafield.js", "lumafield.wasm", "lumafield.data", "manifest.webmanifest"]:
            self.assertIn(name, self.files)

        manifest = self.browser.driver.execute_cdp_cmd("Page.getAppManifest", {})
        self.assertEqual(manifest["errors"], [])
        self.assertTrue(manifest["url"].endswith("/manifest.webmanifest"), manifest["url"])
        data = json.loads(manifest["data"])
        self.assertEqual((data["name"], data["display"], data["orientation"]), ("Lumafield", "fullscreen", "landscape"))
        self.assertRegex(data["theme_color"], r"^#[0-9a-f]{6}$")
        self.assertEqual([i["sizes"] for i in data["icons"]], ["192x192", "512x512"])
        for entry in data["icons"]:
            self.assertIn(entry["src"], self.files)
        errors = self.browser.driver.execute_cdp_cmd("Page.getInstallabilityErrors", {})["installabilityErrors"]
        print(f"installability: {errors or 'installable'}")
        self.assertEqual([e["errorId"] for e in errors], [])

    def test_2_with_the_network_gone_a_reload_reaches_the_home_scene(self):
        self.stop_server()
        driver = self.browser.driver
        driver.execute_cdp_cmd("Network.enable", {})
        driver.execute_cdp_cmd("Network.clearBrowserCache", {})
        driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
        self.browser.open(self.url + "?driven")
        skip_introduction(self.browser)
        self.assertIsNotNone(self.browser.find(tag=774))  # the start button

    def test_3_a_half_updated_server_leaves_the_stored_build_as_it_was(self):
        before = self.stored()
        html = os.path.join(self.folder, "lumafield.html")
        code = os.path.join(self.folder, "lumafield.js")
        old_code = read(code)
        # The new build's page and worker are there, its code is not yet.
        write(html, read(html).replace(b"<title>Lumafield</title>", b"<title>Lumafield</title>\n" + NEW_BUILD_MARK.encode()))
        write(code, old_code + b"\n// a newer build\n")
        list_files_for_the_worker(self.folder)
        type(self).new_code = read(code)
        write(code, old_code)
        self.start_server()
        state = self.page_async("""
            const registration = await navigator.serviceWorker.getRegistration();
            await registration.update();
            const worker = registration.installing;
            if (!worker) return 'no new worker';
            while (worker.state !== 'redundant' && worker.state !== 'activated')
              await new Promise((resolve) => worker.addEventListener('statechange', resolve, {once: true}));
            return worker.state;""")
        self.assertEqual(state, "redundant")  # its install failed
        self.assertEqual(self.stored(), before)
        self.assertNotIn(NEW_BUILD_MARK, self.stored_text("lumafield.html"))

    def test_4_a_new_build_replaces_the_stored_one_on_the_next_visit(self):
        write(os.path.join(self.folder, "lumafield.js"), self.new_code)  # the whole new build
        new = "lumafield-" + build_name(self.folder)
        self.browser.open(self.url + "?driven")
        self.browser.wait(lambda: list(self.stored()) == [new], 60, "the new build stored in place of the old")
        self.assertEqual(self.stored()[new], sorted(self.files))
        self.assertIn(NEW_BUILD_MARK, self.stored_text("lumafield.html"))
        self.assertTrue(self.stored_text("lumafield.js").endswith("// a newer build\n"))

        # The next start is the new build, also with the network gone.
        self.stop_server()
        self.browser.open(self.url + "?driven")
        self.assertTrue(self.browser.run("return !!document.querySelector('meta[name=lumafield-build]')"))
        skip_introduction(self.browser)


if __name__ == "__main__":
    result = unittest.main(argv=sys.argv[:1], exit=False, verbosity=2).result
    failed = len(result.failures) + len(result.errors)
    print(f"{result.testsRun - failed} passed, {failed} failed")
    sys.exit(1 if failed or not result.testsRun else 0)

"""Measures the page, to report (nothing here passes or fails): the download (each file as it
is and compressed, and what one language at 1x takes in all), the time from the start of
loading to the first frame and to the last of the language's files in headless Chromium (a
first visit served compressed, unthrottled and on a 10 Mbit/s line, and a visit from the
service worker's cache), and the frame time of the forest walk in the browser against the
desktop build's walk-frame benchmark on the same machine. An older build's folder works too
(one data file, no packages), for a before-and-after table.

    /usr/bin/python3 web/tests/bench_page.py [BUILD_WEB_DIR [DESKTOP_BUILD_DIR]]
"""

import gzip
import json
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, CompressingHandler, PageServer  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
WEB = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.join(ROOT, "build", "web")
DESKTOP = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else os.path.join(ROOT, "build", "dev")
LOADS = 5
FRAMES = 300
# A 10 Mbit/s line (bytes per second) with a 20 ms round trip.
LINE = {"offline": False, "latency": 20, "downloadThroughput": 10e6 / 8, "uploadThroughput": 10e6 / 8}
UNTHROTTLED = {"offline": False, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1}
# What the first frame waits for, and what the rest of English at 1x adds.
FIRST = ["lumafield.html", "lumafield.js", "lumafield.wasm", "lumafield.data"]
REST = ["lumafield-rest.data", "lumafield-rest.json"]


def compress(data):
    out = {"gzip": gzip.compress(data, 9)}
    if shutil.which("brotli"):
        out["br"] = subprocess.run(["brotli", "-c", "-q", "11"], input=data, capture_output=True,
                                   check=True).stdout
    return out


def page_files():
    """The page's files by what they are for: the first frame's, the rest of one language at
    1x, and what only some players fetch (the 2x pictures, the other languages)."""
    names = sorted(n for n in os.listdir(WEB) if n.startswith("lumafield") and
                   n.endswith((".html", ".js", ".wasm", ".data", ".json")))
    names = [n for n in names if not n.startswith(("lumafield-promo", "lumafield-unsafe"))]
    return [n for n in FIRST if n in names] + [n for n in REST if n in names] + \
        [n for n in names if n not in FIRST and n not in REST]


def sizes(compressed):
    rows = []
    for name in page_files():
        data = open(os.path.join(WEB, name), "rb").read()
        packed = compress(data)
        for encoding, body in packed.items():
            compressed[(name, encoding)] = body
        rows.append({"file": name, "bytes": len(data), "gzip": len(packed["gzip"]),
                     "brotli": len(packed["br"]) if "br" in packed else None})
    return rows


def print_sizes(rows):
    print(f"| file | bytes | gzip -9 | brotli -q 11 |\n|---|---:|---:|---:|")
    for row in rows:
        brotli = f"{row['brotli']:,}" if row["brotli"] is not None else "-"
        print(f"| {row['file']} | {row['bytes']:,} | {row['gzip']:,} | {brotli} |")
    for title, names in [("first frame", FIRST), ("one language at 1x", FIRST + REST)]:
        chosen = [r for r in rows if r["file"] in names]
        total = {k: sum(r[k] or 0 for r in chosen) for k in ["bytes", "gzip", "brotli"]}
        print(f"| **{title}** ({len(chosen)} files) | {total['bytes']:,} | {total['gzip']:,} | {total['brotli']:,} |")


def first_visits(browser, url, line):
    """(first frame, all of the language's files) in milliseconds from navigation, over first
    visits: the origin's storage (service worker, its cache, saved files) and the HTTP cache
    cleared before each load."""
    origin = url.rsplit("/", 1)[0]
    browser.driver.execute_cdp_cmd("Network.enable", {})
    browser.driver.execute_cdp_cmd("Network.emulateNetworkConditions", line)
    times = []
    try:
        for _ in range(LOADS):
            browser.driver.get("about:blank")
            browser.driver.execute_cdp_cmd("Storage.clearDataForOrigin", {"origin": origin, "storageTypes": "all"})
            browser.driver.execute_cdp_cmd("Network.clearBrowserCache", {})
            browser.open(url)
            times.append(arrival_times(browser))
    finally:
        browser.driver.execute_cdp_cmd("Network.emulateNetworkConditions", UNTHROTTLED)
    return times


def arrival_times(browser):
    frame = browser.wait(lambda: browser.run("return window.lumafield.firstFrameMs"), 60, "a frame")
    # An older page has everything before its first frame.
    complete = browser.wait(lambda: browser.run(
        "return window.lumafield.completeMs || (window.lumafield.complete === undefined && window.lumafield.firstFrameMs)"),
        60, "the language's files")
    return frame, complete


def cached_visits(browser, url):
    """The same, from the service worker's cache of an earlier visit (HTTP cache cleared)."""
    browser.open(url)
    browser.wait(lambda: browser.run("return !!navigator.serviceWorker.controller"), 120, "the service worker")
    times = []
    for _ in range(LOADS):
        browser.driver.execute_cdp_cmd("Network.clearBrowserCache", {})
        browser.open(url)
        times.append(arrival_times(browser))
    return times


def report(where, times):
    frames = sorted(t[0] for t in times)
    completes = sorted(t[1] for t in times)
    print(f"| {where} | {frames[len(frames) // 2]:.0f} ({', '.join(f'{t:.0f}' for t in frames)})"
          f" | {completes[len(completes) // 2]:.0f} ({', '.join(f'{t:.0f}' for t in completes)}) |")


def walk_frame_ms(browser, url):
    """One whole frame (update, drawing, presenting), each finished by reading a pixel back,
    which waits for the GPU process; that wait alone, without a frame, is timed as well."""
    browser.open(url + "?driven&scene=GZWalkLayer")
    browser.control("advance 2")
    timing = """
        const pixel = new Uint8Array(4), start = performance.now();
        for (let i = 0; i < %d; ++i) {
          window.lumafield.control(arguments[0]);
          GLctx.readPixels(0, 0, 1, 1, GLctx.RGBA, GLctx.UNSIGNED_BYTE, pixel);
        }
        return (performance.now() - start) / %d;
    """ % (FRAMES, FRAMES)
    return browser.run(timing, "frames 1"), browser.run(timing, "advance 0")


def desktop_walk_frame():
    bench = os.path.join(DESKTOP, "bench", "story", "story_bench")
    if not os.path.exists(bench):
        return None
    out = subprocess.run([bench, "--benchmark_filter=BM_WalkFrame$", "--benchmark_format=json"],
                         capture_output=True, text=True, check=True, cwd=DESKTOP).stdout
    result = json.loads(out)["benchmarks"][0]
    return result["real_time"], result["time_unit"]


def main():
    print(f"page: {WEB}")
    handler = type("Compressed", (CompressingHandler,), {"compressed": {}})
    print_sizes(sizes(handler.compressed))
    server = PageServer(WEB, handler=handler)
    browser = Browser()
    try:
        browser.driver.get("about:blank")
        browser.set_viewport(960, 540)
        browser.open(server.url)
        encoding = browser.run("return performance.getEntriesByType('resource').filter("
                               "e => e.name.endsWith('.wasm')).map(e => e.encodedBodySize + ' of ' + e.decodedBodySize)")
        print(f"\nserved compressed (brotli where the browser asks for it, else gzip); the wasm came as {encoding}")
        print(f"\n| ms from navigation, median (of {LOADS}) | first frame | all of the language's files |\n|---|---:|---:|")
        report("first visit, unthrottled", first_visits(browser, server.url, UNTHROTTLED))
        report("first visit, 10 Mbit/s, 20 ms", first_visits(browser, server.url, LINE))
        report("from the service worker's cache", cached_visits(browser, server.url))
        frame, wait = walk_frame_ms(browser, server.url)
        print(f"walk frame in the browser (WebGL, 960x540): {frame:.2f} ms, of which {wait:.2f} ms waiting for the pixel")
    finally:
        browser.close()
        server.close()
    desktop = desktop_walk_frame()
    if desktop:
        print(f"walk frame on the desktop (BM_WalkFrame, software renderer, 960x540): {desktop[0]:.2f} {desktop[1]}")


if __name__ == "__main__":
    main()

"""Measures the page, to report (nothing here passes or fails): the download (each file as it
is and compressed), the time from the start of loading to the first frame in headless
Chromium (from the network, and from the service worker's cache of an earlier visit), and the frame time of the forest walk in the browser against the desktop build's
walk-frame benchmark on the same machine.

    /usr/bin/python3 web/tests/bench_page.py [BUILD_WEB_DIR [DESKTOP_BUILD_DIR]]
"""

import gzip
import json
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, PageServer  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
WEB = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.join(ROOT, "build", "web")
DESKTOP = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else os.path.join(ROOT, "build", "dev")
LOADS = 5
FRAMES = 300


def sizes():
    rows = []
    for name in ["lumafield.html", "lumafield.js", "lumafield.wasm", "lumafield.data"]:
        data = open(os.path.join(WEB, name), "rb").read()
        row = {"file": name, "bytes": len(data), "gzip": len(gzip.compress(data, 9))}
        if shutil.which("brotli"):
            row["brotli"] = len(subprocess.run(["brotli", "-c", "-q", "11"], input=data,
                                               capture_output=True, check=True).stdout)
        rows.append(row)
    return rows


def first_frames(browser, url, from_network):
    """Milliseconds from navigation to the first frame, over loads with the HTTP cache cleared:
    from the network past the service worker (a first visit), or from the worker's cache."""
    browser.driver.execute_cdp_cmd("Network.enable", {})
    browser.driver.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": from_network})
    times = []
    for _ in range(LOADS):
        browser.driver.execute_cdp_cmd("Network.clearBrowserCache", {})
        browser.open(url)
        times.append(browser.wait(lambda: browser.run("return window.lumafield.firstFrameMs"), 30, "a frame"))
    return times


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
    for row in sizes():
        extra = f", brotli {row['brotli']:,}" if "brotli" in row else ""
        print(f"{row['file']:16} {row['bytes']:>12,} bytes, gzip -9 {row['gzip']:,}{extra}")
    server = PageServer(WEB)
    browser = Browser()
    try:
        browser.driver.get("about:blank")
        browser.set_viewport(960, 540)
        for where, from_network in [("the network", True), ("the service worker's cache", False)]:
            times = sorted(first_frames(browser, server.url, from_network))
            print(f"load to first frame from {where}: median {times[len(times) // 2]:.0f} ms"
                  f" (of {LOADS}: {', '.join(f'{t:.0f}' for t in times)})")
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

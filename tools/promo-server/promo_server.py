#!/usr/bin/env python3
"""A local cross-promotion server for trying the more-apps panel by hand.

    python3 tools/promo-server/promo_server.py --port 8765
    build/dev/lumafield --promo-base http://127.0.0.1:8765/

It answers the panel's list request (any path ending in /zovero_do.jsp) with the list file,
where "{base}" stands for this server's own address, and draws the icons the list names
(/icons/NAME.png) on the fly. Standard library only; prints its port on the first line of
standard output, logs each request on standard error.
"""
import argparse
import hashlib
import http.server
import os
import struct
import sys
import threading
import time
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ICON_SIZE = 140


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def icon(name):
    """A rounded tile in two colours picked from the name, with a ring in the middle and a
    light grain: enough detail that the PNG is over the game's 5000-byte floor for pictures."""
    digest = hashlib.sha256(name.encode()).digest()
    grain = digest[6]
    top, bottom = digest[0:3], digest[3:6]
    rows = []
    centre = (ICON_SIZE - 1) / 2
    for y in range(ICON_SIZE):
        row = bytearray(b"\x00")
        for x in range(ICON_SIZE):
            k = (x + y) / (2 * ICON_SIZE)
            grain = (grain * 73 + 41) % 251
            colour = [min(255, int(a + (b - a) * k) + grain % 9) for a, b in zip(top, bottom)]
            dx, dy = abs(x - centre), abs(y - centre)
            corner = max(dx - 50, 0) ** 2 + max(dy - 50, 0) ** 2 > 20 ** 2
            radius = (dx * dx + dy * dy) ** 0.5
            if 28 < radius < 42:
                colour = [255, 255, 255]
            row += bytes(colour) + (b"\x00" if corner else b"\xff")
        rows.append(bytes(row))
    header = struct.pack(">IIBBBBB", ICON_SIZE, ICON_SIZE, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))


def end_with_parent():
    """Ends the server when whoever started it is gone (a test that crashed, a closed terminal)."""
    parent = os.getppid()

    def watch():
        while os.getppid() == parent:
            time.sleep(0.5)
        os._exit(0)

    threading.Thread(target=watch, daemon=True).start()


class Handler(http.server.BaseHTTPRequestHandler):
    list_file = ""
    delay = 0.0

    def log_message(self, fmt, *args):
        sys.stderr.write("promo-server: %s\n" % (fmt % args))

    def send_body(self, status, body, kind):
        self.send_response(status)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        path = self.path.split("?")[0]
        time.sleep(self.delay)
        if path.endswith("/zovero_do.jsp"):
            base = "http://%s/" % self.headers.get("Host", "127.0.0.1")
            with open(self.list_file, encoding="utf-8") as f:
                text = f.read().replace("{base}", base)
            self.send_body(200, text.encode(), "application/json")
        elif path.startswith("/icons/") and path.endswith(".png"):
            self.send_body(200, icon(path[len("/icons/"):-len(".png")]), "image/png")
        else:
            self.send_body(404, b"not here\n", "text/plain")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--port", type=int, default=8765, help="0 picks a free port")
    parser.add_argument("--list", default=os.path.join(HERE, "sample-list.json"), help="the app list to serve")
    parser.add_argument("--delay", type=float, default=0.0, help="seconds to wait before each answer")
    options = parser.parse_args()
    Handler.list_file = options.list
    Handler.delay = options.delay
    end_with_parent()
    server = http.server.ThreadingHTTPServer(("127.0.0.1", options.port), Handler)
    server.daemon_threads = True
    print(server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()

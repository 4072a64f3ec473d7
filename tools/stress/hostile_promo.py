"""A promotion server that misbehaves on purpose, one behaviour per path, run in-process on a
free local port. Each behaviour is one row of BEHAVIOURS: its name, what it does, and the
list it serves (icons are served from /icon/KIND/...). The panel asks for BASE/zovero_do.jsp,
so a game started with --promo-base http://127.0.0.1:PORT/NAME/ meets behaviour NAME.
"""

import gzip
import http.server
import json
import os
import socket
import struct
import threading
import time
import zlib

MAX_BODY = 8 * 1024 * 1024  # the game's body cap


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(width, height, noise=False, declared=None):
    """A real PNG of width x height (noise makes it large and slow to write), or with
    `declared` a header claiming that size over a few real rows only."""
    if declared:
        width_d, height_d = declared
        rows = b"\x00" + b"\x80" * (width_d * 4)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width_d, height_d, 8, 6, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))
    row = lambda: b"\x00" + (os.urandom(width * 4) if noise else b"\x30\x90\xe0\xff" * width)
    raw = b"".join(row() for _ in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 0 if noise else 6)) + chunk(b"IEND", b""))


def padded_png(width, height, size=6000):
    body = png(width, height)
    if len(body) >= size:
        return body
    head, tail = body[:33], body[33:]
    return head + chunk(b"tEXt", b"pad\x00" + b"x" * (size - len(body) - 16)) + tail


def items(base, count, slot=None, icon="icon/good"):
    return [{"posid": slot if slot is not None else i % 40, "packagename": "com.example.p%d" % i,
             "iconurl": "%s%s/%d.png" % (base, icon, i)} for i in range(count)]


# name: (what it does, the list as a function of the server's base address, or None when the
# list path itself misbehaves; see Handler.list_answer)
BEHAVIOURS = {
    "many-small-items": ("about 700,000 tiny items, under the body cap", None),
    "over-the-body-cap": ("a 20 MB list, past the 8 MB cap", None),
    "slow-drip": ("the list one byte every 0.2 s for 3 s, then cut", None),
    "no-answer": ("accepts and closes without a word", None),
    "not-json": ("an HTML page", None),
    "deep-nesting": ("100,000 nested arrays", None),
    "wrong-types": ("items whose members are of every wrong kind",
                    lambda base: [{"posid": "3", "packagename": 7, "iconurl": None},
                                  {"posid": 1e300, "packagename": [1], "iconurl": {"a": 1}},
                                  {"posid": -2147483649}, None, True, "x", [[[]]]]),
    "server-error": ("500 with a page", None),
    "redirect-loop": ("redirects to itself for ever", None),
    "redirect-to-file": ("redirects to file:///etc/passwd", None),
    "gzip-list": ("a gzip body that is not text", None),
    "one-slot-many-addresses": ("60,000 items for slot 5, each its own icon address",
                                lambda base: items(base, 60000, slot=5)),
    "icons-huge-dimensions": ("icons whose header says 16384 x 4096",
                              lambda base: items(base, 10, icon="icon/huge")),
    "icons-not-pictures": ("icons that are text", lambda base: items(base, 10, icon="icon/text")),
    "icons-cut-short": ("PNGs cut in the middle", lambda base: items(base, 10, icon="icon/cut")),
    "icons-png-without-ending": ("PNGs at addresses without .png",
                                 lambda base: [dict(i, iconurl=i["iconurl"][:-4]) for i in items(base, 10)]),
    "icons-gzip-bomb": ("gzip bodies that inflate past the picture limit",
                        lambda base: items(base, 10, icon="icon/bomb")),
    "icons-server-error": ("icons that answer 500", lambda base: items(base, 10, icon="icon/error")),
    "icons-slow": ("icons that take 2 s each", lambda base: items(base, 10, icon="icon/slow")),
    "icons-big-noise": ("1024 x 1024 noise PNGs of 4 MB", lambda base: items(base, 10, icon="icon/noise")),
    "icons-colliding-names": ("addresses the old cache names mixed up",
                              lambda base: [{"posid": 0, "iconurl": base + "icon/good/1.png"},
                                            {"posid": 1, "iconurl": base + "icon/good1.png"},
                                            {"posid": 2, "iconurl": base + "icon/go/od1.png"}]),
    "icons-empty-and-odd-addresses": ("no address, a short one, a relative one, a file one",
                                      lambda base: [{"posid": 0}, {"posid": 1, "iconurl": ""},
                                                    {"posid": 2, "iconurl": "ab"},
                                                    {"posid": 3, "iconurl": "/etc/passwd"},
                                                    {"posid": 4, "iconurl": "file:///etc/passwd"},
                                                    {"posid": 5, "iconurl": "http://127.0.0.1:9/x.png"}]),
}

_NOISE = {}
_BOMB = []


def bomb():
    if not _BOMB:
        _BOMB.append(gzip.compress(b"\x00" * (200 * 1024 * 1024), 9))
    return _BOMB[0]


def noise_png(name):
    """One 1024 x 1024 noise picture per name, the same bytes each time it is asked for."""
    if name not in _NOISE:
        _NOISE[name] = png(1024, 1024, noise=True)
    return _NOISE[name]


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def send_body(self, status, body, kind="application/octet-stream", headers=()):
        self.send_response(status)
        self.send_header("Content-Type", kind)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        path = self.path.split("?")[0]
        parts = path.split("/")
        base = "http://%s/" % self.headers.get("Host", "127.0.0.1")
        if len(parts) >= 3 and parts[1] == "icon":
            return self.icon_answer(parts[2], "/".join(parts[3:]))
        if path.endswith("/zovero_do.jsp") and len(parts) >= 3:
            return self.list_answer(parts[1], base)
        self.send_body(404, b"")

    def list_answer(self, name, base):
        if name not in BEHAVIOURS:
            return self.send_body(404, b"")
        make = BEHAVIOURS[name][1]
        if make:
            return self.send_body(200, json.dumps(make(base)).encode(), "application/json")
        if name == "many-small-items":
            body = b"[" + b",".join([b'{"posid":1}'] * 700000) + b"]"
            self.send_body(200, body[:MAX_BODY - 16] if len(body) > MAX_BODY else body)
        elif name == "over-the-body-cap":
            self.send_body(200, b"[" + b"1," * (10 * 1024 * 1024) + b"1]")
        elif name == "slow-drip":
            self.send_response(200)
            self.send_header("Content-Length", "1000000")
            self.end_headers()
            for _ in range(15):
                self.wfile.write(b"[")
                self.wfile.flush()
                time.sleep(0.2)
            self.close_connection = True
        elif name == "no-answer":
            self.close_connection = True
            self.connection.shutdown(socket.SHUT_RDWR)
        elif name == "not-json":
            self.send_body(200, b"<html>" + b"no list " * 1000 + b"</html>", "text/html")
        elif name == "deep-nesting":
            self.send_body(200, b"[" * 100000 + b"]" * 100000)
        elif name == "server-error":
            self.send_body(500, b"<html>Internal Server Error</html>", "text/html")
        elif name == "redirect-loop":
            self.send_body(302, b"", headers=[("Location", self.path)])
        elif name == "redirect-to-file":
            self.send_body(302, b"", headers=[("Location", "file:///etc/passwd")])
        elif name == "gzip-list":
            self.send_body(200, gzip.compress(os.urandom(4096)), "application/json")

    def icon_answer(self, kind, name):
        if kind == "good":
            self.send_body(200, padded_png(40, 30), "image/png")
        elif kind == "noise":
            self.send_body(200, noise_png(name), "image/png")
        elif kind == "huge":
            self.send_body(200, png(0, 0, declared=(16384, 4096)), "image/png")
        elif kind == "text":
            self.send_body(200, b"not a picture " * 500, "text/plain")
        elif kind == "cut":
            whole = padded_png(64, 48, 9000)
            self.send_body(200, whole[:len(whole) // 2], "image/png")
        elif kind == "bomb":
            self.send_body(200, bomb(), "image/png")
        elif kind == "error":
            self.send_body(500, b"<html>no</html>", "text/html")
        elif kind == "slow":
            time.sleep(2)
            self.send_body(200, padded_png(40, 30), "image/png")
        else:
            self.send_body(404, b"")


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        pass  # clients that give up early (the body cap, a time-out) are expected


def start():
    """The server on a free local port, serving on a thread of its own; returns its base."""
    server = Server(("127.0.0.1", 0), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, "http://127.0.0.1:%d/" % server.server_address[1]

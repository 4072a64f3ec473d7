"""The promotion server as the panel's tests need it: good and broken app lists, pictures of
exact sizes, and failures.

The list kind is the first path segment of the base address (/good/, /empty/, ...). Pictures:
/pic/WxH/BYTES/NAME is a PNG of W x H pixels padded to exactly BYTES bytes, whatever NAME
ends in; /junk/BYTES/NAME is BYTES bytes that are no picture. Prints its port on the first
line of standard output, then serves until killed."""
import json
import os
import struct
import sys
import threading
import time
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../../testsupport"))
import local_http_server  # noqa: E402


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(width, height, size):
    rows = b"".join(b"\x00" + b"\x30\x90\xe0\xff" * width for _ in range(height))
    head = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    tail = chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")
    # A text chunk before the data fills the file to the size asked for.
    pad = size - len(head) - len(tail) - 12 - 4
    if pad < 0:
        raise ValueError("picture too small for its pixels")
    return head + chunk(b"tEXt", b"pad\x00" + b"x" * pad) + tail


def good_list(host):
    def icon(name, width=40, height=30):
        return "http://%s/pic/%dx%d/6000/%s.png" % (host, width, height, name)

    return [
        {"posid": 5, "packagename": "com.example.five", "iconurl": icon("five")},
        {"posid": 25, "packagename": "com.example.twentyfive", "iconurl": icon("twentyfive", 64, 48)},
        {"posid": 6, "packagename": "com.example.six", "iconurl": icon("six")},
        {"posid": 7, "packagename": "com.example.seven", "iconurl": icon("seven")},
        {"posid": 12, "packagename": "com.example.twelve", "iconurl": icon("twelve")},
        {"posid": 35, "packagename": "com.example.thirtyfive", "iconurl": icon("thirtyfive")},
        {"posid": -3, "packagename": "com.example.negative", "iconurl": icon("negative")},
        {"posid": 4294967297, "packagename": "com.example.huge", "iconurl": icon("huge")},
        {"posid": 1, "packagename": "com.example.one", "extra": [1, 2]},
    ]


def many_list(host):
    """A list far longer than the panel shows, under the 8 MB body cap: slots 0 to 31 first,
    then 60,000 items that all want slot 5, each with an address of its own."""
    def icon(name):
        return "http://%s/pic/40x30/6000/%s.png" % (host, name)

    first = [{"posid": i, "packagename": "com.example.p%d" % i, "iconurl": icon("p%d" % i)}
             for i in range(32)]
    rest = ('{"posid": 5, "packagename": "com.example.late", "iconurl": "%s"}' % icon("late%d" % i)
            for i in range(60000))
    return "[" + ",".join([json.dumps(item) for item in first] + list(rest)) + "]"


def close_names_list(host):
    """Addresses the old cache names could not tell apart, and one with no ".png" at all."""
    return [
        {"posid": 0, "packagename": "com.example.a", "iconurl": "http://%s/pic/40x30/6000/good/1.png" % host},
        {"posid": 2, "packagename": "com.example.b", "iconurl": "http://%s/pic/64x48/6000/good1.png" % host},
        {"posid": 3, "packagename": "com.example.c", "iconurl": "http://%s/pic/50x50/6000/img/stars" % host},
    ]


def end_with_parent():
    """Ends the server when whoever started it is gone (a test that crashed, a closed terminal)."""
    parent = os.getppid()

    def watch():
        while os.getppid() == parent:
            time.sleep(0.5)
        os._exit(0)

    threading.Thread(target=watch, daemon=True).start()


class Handler(local_http_server.Handler):
    default_kind = "application/octet-stream"

    def do_GET(self):
        parts = self.path.split("?")[0].split("/")
        first = parts[1] if len(parts) > 1 else ""
        host = self.headers.get("Host", "127.0.0.1")
        if first == "pic" and len(parts) >= 5:
            width, height = (int(v) for v in parts[2].split("x"))
            self.send_body(200, png(width, height, int(parts[3])), "image/png")
        elif first == "junk" and len(parts) >= 4:
            self.send_body(200, b"j" * int(parts[2]))
        elif first == "to-file":
            self.send_body(302, b"", headers=[("Location", "file:///etc/passwd")])
        elif first == "many":
            self.send_body(200, many_list(host).encode(), "application/json")
        elif first == "close":
            self.send_body(200, json.dumps(close_names_list(host)).encode(), "application/json")
        elif first == "good":
            self.send_body(200, json.dumps(good_list(host)).encode(), "application/json")
        elif first == "late":
            time.sleep(0.5)
            self.send_body(200, json.dumps(good_list(host)).encode(), "application/json")
        elif first == "odd":
            # Members of the wrong type, a fraction, items that are no objects.
            odd = [{"posid": "3", "packagename": 7, "iconurl": None},
                   {"posid": 8.9, "packagename": "com.example.float"},
                   [1, 2], "text"]
            self.send_body(200, json.dumps(odd).encode(), "application/json")
        elif first == "object":
            # Items of an object in document order: the later one for slot 2 wins.
            text = '{"z": {"posid": 2, "packagename": "com.example.first"},' \
                   ' "a": {"posid": 2, "packagename": "com.example.second"}}'
            self.send_body(200, text.encode(), "application/json")
        elif first == "empty":
            self.send_body(200, b"")
        elif first == "short":
            self.send_body(200, b"[]")
        elif first == "noitems":
            self.send_body(200, b"[ ]")
        elif first == "notjson":
            self.send_body(200, b"<html>no list here</html>", "text/html")
        elif first == "error":
            self.send_body(500, b"<html><body>Internal Server Error, try later</body></html>", "text/html")
        elif first == "slow":
            time.sleep(5)
            self.send_body(200, json.dumps(good_list(host)).encode())
        else:
            self.send_body(404, b"")


end_with_parent()
local_http_server.serve(Handler)

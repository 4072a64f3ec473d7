"""A small local HTTP server with the misbehaviours the game's HTTP client must survive.

Prints its port on the first line of standard output, then serves until killed."""
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../../testsupport"))
import local_http_server  # noqa: E402


class Handler(local_http_server.Handler):
    def do_GET(self):
        path = self.path
        if path == "/ok":
            self.send_body(200, b"hello")
        elif path == "/missing":
            self.send_body(404, b"no such thing")
        elif path == "/error":
            self.send_body(500, b"broken")
        elif path == "/stall":
            time.sleep(30)
            self.send_body(200, b"late")
        elif path == "/drip":
            self.send_response(200)
            self.send_header("Content-Length", "1000")
            self.end_headers()
            for _ in range(100):
                self.wfile.write(b"x")
                self.wfile.flush()
                time.sleep(0.2)
        elif path == "/to-file":
            self.send_body(302, b"", headers=[("Location", "file:///etc/passwd")])
        elif path == "/to-ok":
            self.send_body(302, b"", headers=[("Location", "/ok")])
        elif path == "/big":
            self.send_body(200, b"y" * (2 * 1024 * 1024))
        elif path == "/big-unsized":
            # No length given, so only counting the bytes can stop it.
            self.send_response(200)
            self.send_header("Connection", "close")
            self.end_headers()
            for _ in range(64):
                self.wfile.write(b"z" * 65536)
            self.close_connection = True
        else:
            self.send_body(404, b"")

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        self.send_body(200, self.rfile.read(length))


local_http_server.serve(Handler)

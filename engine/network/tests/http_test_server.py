"""A small local HTTP server with the misbehaviours the game's HTTP client must survive.

Prints its port on the first line of standard output, then serves until killed."""
import http.server
import sys
import time


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def send_body(self, status, body, headers=()):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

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
            self.send_body(302, b"", [("Location", "file:///etc/passwd")])
        elif path == "/to-ok":
            self.send_body(302, b"", [("Location", "/ok")])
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


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        pass  # clients that give up early (time-outs, the body cap) are expected here


server = Server(("127.0.0.1", 0), Handler)
print(server.server_address[1], flush=True)
server.serve_forever()

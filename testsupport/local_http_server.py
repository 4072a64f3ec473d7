"""What the tests' local HTTP servers share: a quiet handler that answers with a sized body,
a threading server that lets clients give up early, and the start that prints the port.

A test server puts this folder on its module path, subclasses Handler with its do_GET and
calls serve(Handler)."""
import http.server


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    # The Content-Type of answers that name none; None sends no such header.
    default_kind = None

    def log_message(self, *args):
        pass

    def send_body(self, status, body, kind=None, headers=()):
        self.send_response(status)
        kind = kind or self.default_kind
        if kind:
            self.send_header("Content-Type", kind)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        pass  # clients that give up early (time-outs, a body cap) are expected


def serve(handler):
    """Serves on a free local port, printed on the first line of standard output, until killed."""
    server = Server(("127.0.0.1", 0), handler)
    print(server.server_address[1], flush=True)
    server.serve_forever()

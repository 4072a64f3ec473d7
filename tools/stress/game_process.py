"""The lumafield binary as a child process driven over the control protocol."""

import json
import os
import select
import subprocess
import time

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SANITIZER_ERRORS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                    "UndefinedBehaviorSanitizer")


def default_binary(preset):
    return os.path.join(ROOT, "build", preset, "lumafield")


def scene_names(binary):
    """Every name --scene accepts, as the binary lists them for a name it does not know."""
    run = subprocess.run([binary, "--headless", "--control", "--scene", "?"], input="",
                         capture_output=True, text=True, timeout=60)
    for line in run.stderr.splitlines():
        if "known:" in line:
            return line.split("known:", 1)[1].split()
    raise RuntimeError("the binary lists no scenes:\n" + run.stderr)


class GameProcess:
    """One game: commands in, one JSON answer each; stderr kept in a file."""

    def __init__(self, binary, args, stderr_path):
        self.stderr_path = stderr_path
        self._stderr = open(stderr_path, "wb")
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        env.setdefault("ASAN_OPTIONS", "detect_leaks=1:abort_on_error=0")
        self.proc = subprocess.Popen([binary, "--headless", "--control"] + args,
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=self._stderr, env=env)
        self._buffer = b""
        self.sent = []  # every command, to replay a failure

    @property
    def pid(self):
        return self.proc.pid

    def send(self, command, timeout=120):
        """The answer as parsed JSON; None when none came, the raw line when it is not JSON."""
        self.sent.append(command)
        try:
            self.proc.stdin.write((command + "\n").encode())
            self.proc.stdin.flush()
        except (BrokenPipeError, OSError):
            return None
        line = self._read_line(timeout)
        if line is None:
            return None
        try:
            return json.loads(line)
        except ValueError:
            return line

    def _read_line(self, timeout):
        deadline = time.monotonic() + timeout
        while b"\n" not in self._buffer:
            left = deadline - time.monotonic()
            if left <= 0:
                return None
            ready, _, _ = select.select([self.proc.stdout], [], [], left)
            if not ready:
                return None
            chunk = os.read(self.proc.stdout.fileno(), 65536)
            if not chunk:
                return None
            self._buffer += chunk
        line, self._buffer = self._buffer.split(b"\n", 1)
        return line.decode(errors="replace")

    def rss_kib(self):
        with open("/proc/%d/status" % self.proc.pid) as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
        return 0

    def quit(self, timeout=120):
        """The exit status after a quit (or after killing a game that did not stop)."""
        self.send("quit", timeout)
        try:
            self.proc.stdin.close()
        except OSError:
            pass
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            return self.proc.wait()
        finally:
            self._stderr.close()

    def kill(self):
        self.proc.kill()
        self.proc.wait()
        self._stderr.close()

    def sanitizer_report(self):
        with open(self.stderr_path, errors="replace") as log:
            text = log.read()
        return next((text for marker in SANITIZER_ERRORS if marker in text), None)

#!/usr/bin/env python3
"""The more-apps panel against a promotion server that misbehaves: one case per behaviour of
hostile_promo.BEHAVIOURS. Each case starts a game on the home scene with its own data folder
(and its own empty working folder), opens the panel and keeps the game running for a few
seconds of real time while the list and the icons arrive. It fails when a command waits more
than --max-stall seconds for its answer (a frame held by the list or a picture), when the
resident memory passes --max-rss-mib, when the game does not end cleanly or reports a
sanitizer error, when anything is written outside the data folder, or when a cached icon is
not a whole picture.

    tools/stress/hostile.py                          # every behaviour, build/dev/lumafield
    tools/stress/hostile.py --cases slow-drip not-json --binary build/asan/lumafield
"""

import argparse
import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(__file__))
import hostile_promo  # noqa: E402
from game_process import GameProcess, default_binary  # noqa: E402

MORE_APPS = (900, 270)  # the home scene's more-apps button, at 960 x 540


def whole_picture(path):
    """A PNG that reaches its IEND chunk, or a JPEG that ends with its end marker."""
    with open(path, "rb") as f:
        data = f.read()
    if data.startswith(b"\x89PNG\r\n\x1a\n"):
        return data.endswith(b"IEND\xaeB`\x82")
    return data.startswith(b"\xff\xd8") and data.rstrip(b"\x00").endswith(b"\xff\xd9")


def run_case(binary, base, name, seconds, work, limits):
    data = os.path.join(work, name, "data")
    cwd = os.path.join(work, name, "cwd")
    os.makedirs(cwd)
    stderr = os.path.join(work, name, "stderr")
    old = os.getcwd()
    os.chdir(cwd)  # the game's working folder: it must stay empty
    try:
        game = GameProcess(binary, ["--scene", "HomeLayer", "--data-dir", data,
                                    "--promo-base", base + name + "/"], stderr)
    finally:
        os.chdir(old)
    problems = []
    slowest = 0.0
    peak = 0
    commands = ["advance 0.5", "tap %d %d" % MORE_APPS]
    deadline = time.monotonic() + seconds
    while commands or time.monotonic() < deadline:
        command = commands.pop(0) if commands else "advance 0.05"
        started = time.monotonic()
        answer = game.send(command, timeout=limits.max_stall + 5)
        took = time.monotonic() - started
        slowest = max(slowest, took)
        if not isinstance(answer, dict) or not answer.get("ok"):
            problems.append("%s answered %r" % (command, answer))
            break
        if took > limits.max_stall:
            problems.append("%s took %.1f s" % (command, took))
        peak = max(peak, game.rss_kib())
        time.sleep(0.02)
    if peak > limits.max_rss_mib * 1024:
        problems.append("resident memory reached %d MiB" % (peak // 1024))
    status = game.quit()
    if status != 0:
        problems.append("exit status %d" % status)
    report = game.sanitizer_report()
    if report:
        problems.append("sanitizer: " + report[-400:])
    if os.listdir(cwd):
        problems.append("written in the working folder: %s" % os.listdir(cwd))
    for entry in os.listdir(data) if os.path.isdir(data) else []:
        if entry.startswith("icon-") and not whole_picture(os.path.join(data, entry)):
            problems.append("cached icon %s is not a whole picture" % entry)
    return problems, slowest, peak


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", default=default_binary("dev"))
    parser.add_argument("--cases", nargs="*", default=sorted(hostile_promo.BEHAVIOURS))
    parser.add_argument("--seconds", type=float, default=4, help="real time per case")
    parser.add_argument("--rounds", type=int, default=1, help="times through the cases")
    parser.add_argument("--max-stall", type=float, default=2.0)
    parser.add_argument("--max-rss-mib", type=int, default=400)
    args = parser.parse_args()
    if not os.access(args.binary, os.X_OK):
        sys.exit("hostile: no binary at %s" % args.binary)
    unknown = [c for c in args.cases if c not in hostile_promo.BEHAVIOURS]
    if unknown:
        sys.exit("hostile: no behaviour named %s; known: %s" % (
            ", ".join(unknown), ", ".join(sorted(hostile_promo.BEHAVIOURS))))
    server, base = hostile_promo.start()
    failures = runs = 0
    with tempfile.TemporaryDirectory(prefix="lumafield-hostile-") as work:
        for round_number in range(args.rounds):
            for name in args.cases:
                runs += 1
                case_dir = os.path.join(work, "%d" % round_number)
                os.makedirs(case_dir, exist_ok=True)
                problems, slowest, peak = run_case(args.binary, base, name, args.seconds,
                                                   case_dir, args)
                verdict = "FAILED: " + "; ".join(problems) if problems else "ok"
                print("%-32s slowest answer %5.2f s, peak %4d MiB  %s" % (
                    name, slowest, peak // 1024, verdict), flush=True)
                failures += bool(problems)
    server.shutdown()
    print("hostile: %d cases of %d behaviours, %d failed" % (runs, len(args.cases), failures))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Kills the game at random moments while it saves the more-apps panel's icons.

A local server hands out eight 1024 x 1024 noise pictures of 4 MB each, the largest an icon
may be. Each round removes some of the cached icons, starts a game on the home scene over the
same data folder, opens the panel and kills the game with SIGKILL while the icons arrive: in
odd rounds at a random moment, in even rounds the instant a save's temporary file shows in
the folder (a save takes about a millisecond, which random moments seldom meet). After every
kill each cached icon must be exactly the picture its address serves (never a file cut short,
which later runs would take for the picture); at the end a last game must show every icon,
fetched again where needed, and leave no temporary file of the killed games behind.

    tools/stress/icon_kill.py --rounds 300           # build/dev/lumafield
"""

import argparse
import glob
import json
import os
import random
import signal
import sys
import tempfile
import threading
import time
import urllib.parse

sys.path.insert(0, os.path.dirname(__file__))
import hostile_promo  # noqa: E402
from game_process import GameProcess, default_binary  # noqa: E402

SLOTS = [0, 1, 2, 3, 4, 5, 8, 9]  # tab 1's shown slots
MORE_APPS = (900, 270)


class IconList:
    """The list the panel gets: one noise picture per shown slot."""

    @staticmethod
    def items(base):
        return [{"posid": slot, "packagename": "com.example.s%d" % slot,
                 "iconurl": "%sicon/noise/%d.png" % (base, slot)} for slot in SLOTS]


def address_of(name):
    """The address a cache file name stands for: "icon-" + the address escaped + ending."""
    return urllib.parse.unquote(name[len("icon-"):-len(".png")])


def check_cache(data):
    """Each cached icon as its address serves it, or what is wrong."""
    problems = []
    for path in glob.glob(os.path.join(data, "icon-*")):
        name = os.path.basename(path)
        served = hostile_promo.noise_png(address_of(name).rsplit("/", 1)[-1])
        with open(path, "rb") as f:
            kept = f.read()
        if kept != served:
            problems.append("%s holds %d bytes of %d" % (name, len(kept), len(served)))
    return problems


def shown_icons(game, data):
    """How many of the panel's icons show a picture from the cache."""
    shown = 0
    stack = [game.send("dump").get("tree", {})]
    while stack:
        node = stack.pop()
        if node.get("type") == "DtModel" and node.get("texture", "").startswith(data):
            shown += 1
        stack.extend(node.get("children", []))
    return shown


def kill_inside_a_save(game, data):
    """Kills the game as soon as one of its saves has a temporary file in the folder."""
    while game.proc.poll() is None:
        names = os.listdir(data) if os.path.isdir(data) else []
        if any(name.startswith(".icon.tmp-") for name in names):
            os.kill(game.pid, signal.SIGKILL)
            return
        time.sleep(0.00005)


def start_game(binary, data, base, work):
    game = GameProcess(binary, ["--scene", "HomeLayer", "--data-dir", data,
                                "--promo-base", base + "icons/"],
                       os.path.join(work, "game.stderr"))
    game.send("advance 0.5")
    game.send("tap %d %d" % MORE_APPS)
    return game


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rounds", type=int, default=100)
    parser.add_argument("--binary", default=default_binary("dev"))
    parser.add_argument("--max-delay", type=float, default=0.6,
                        help="seconds from opening the panel to the kill, at most")
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    if not os.access(args.binary, os.X_OK):
        sys.exit("icon_kill: no binary at %s" % args.binary)
    hostile_promo.BEHAVIOURS["icons"] = ("the harness's noise icons", IconList.items)
    for slot in SLOTS:
        hostile_promo.noise_png("%d.png" % slot)  # made before the first game asks
    rng = random.Random(args.seed)
    server, base = hostile_promo.start()
    failures = mid_save = unfinished = 0
    with tempfile.TemporaryDirectory(prefix="lumafield-icon-kill-") as work:
        data = os.path.join(work, "data")
        for round_number in range(1, args.rounds + 1):
            for path in glob.glob(os.path.join(data, "icon-*")):
                if rng.random() < 0.5:
                    os.remove(path)
            game = start_game(args.binary, data, base, work)
            watcher = None
            if round_number % 2 == 0:
                watcher = threading.Thread(target=kill_inside_a_save, args=(game, data),
                                           daemon=True)
                watcher.start()
            deadline = time.monotonic() + (2 * args.max_delay if watcher
                                           else rng.uniform(0, args.max_delay))
            while time.monotonic() < deadline and game.proc.poll() is None:
                if game.send("advance 0.02", timeout=10) is None:
                    break
            game.kill()
            if watcher:
                watcher.join()
            mid_save += bool(glob.glob(os.path.join(data, ".icon.tmp-*")))
            unfinished += len(glob.glob(os.path.join(data, "icon-*"))) < len(SLOTS)
            problems = check_cache(data)
            if problems:
                failures += 1
                print("round %d: %s" % (round_number, "; ".join(problems)), flush=True)
        # A last game fetches what is missing and shows all of it; with one icon to fetch at
        # least, it saves, and its first save sweeps what killed games left.
        for path in glob.glob(os.path.join(data, "icon-*"))[:1]:
            os.remove(path)
        game = start_game(args.binary, data, base, work)
        deadline = time.monotonic() + 30
        while shown_icons(game, data) < len(SLOTS) and time.monotonic() < deadline:
            game.send("advance 0.05")
            time.sleep(0.02)
        shown = shown_icons(game, data)
        status = game.quit()
        final = check_cache(data)
        if shown != len(SLOTS):
            final.append("the last game shows %d of %d icons" % (shown, len(SLOTS)))
        if glob.glob(os.path.join(data, ".icon.tmp-*")):
            final.append("temporary files of killed games were left")
        if status != 0:
            final.append("the last game ended with status %d" % status)
        if final:
            failures += 1
            print("last game: %s" % "; ".join(final), flush=True)
    server.shutdown()
    print("icon_kill: %d rounds, %d killed before every icon was kept, %d inside a save, "
          "%d failed" % (args.rounds, unfinished, mid_save, failures))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()

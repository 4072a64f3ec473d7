#!/usr/bin/env python3
"""Kills at random moments while one or two games write their checkpoint and music flag.

Every round starts one or two writers on one data folder: each opens a story scene (which
stores its checkpoint), goes home to the board and presses the music button over and over
(each press stores the flag). At a random moment every writer is killed with SIGKILL; then a
fresh start must find a whole store, never one it sets aside as damaged, holding a checkpoint
that was written (the one read last round, or one a writer of this round stored). With two
writers, a third game also starts while both are saving, and must find a whole store too.

    tools/stress/kill.py --rounds 400                # build/dev/lumafield, one and two writers
    tools/stress/kill.py --rounds 50 --writers 2
"""

import argparse
import glob
import json
import os
import random
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(__file__))
from game_process import GameProcess, default_binary  # noqa: E402

CHECKPOINT_SCENES = {"TaskGongzhu": 0, "GZMogu": 1, "CallLayer": 2, "GZShapeover": 3,
                     "GZRiverOver": 4, "GZKeyOver": 5, "GZFishOver": 6}
MUSIC_TAG = 102


def music_button(binary, work):
    """Where the board's music button is, asked of the game once."""
    game = GameProcess(binary, ["--scene", "NoticeLayer", "--data-dir", os.path.join(work, "probe")],
                       os.path.join(work, "probe.stderr"))
    stack = [game.send("dump")["tree"]]
    game.quit()
    while stack:
        node = stack.pop()
        if node.get("type") == "Button" and node.get("tag") == MUSIC_TAG:
            x, y, w, h = node["world"]
            return x + w / 2, y + h / 2
        stack.extend(node.get("children", []))
    raise RuntimeError("no music button on the board")


def start_writer(binary, data, scene, music):
    script = ["key back", "advance 1"]  # home: the board
    script += ["tap %.1f %.1f" % music, "advance 0.05"] * 400
    writer = subprocess.Popen([binary, "--headless", "--control", "--scene", scene,
                               "--data-dir", data],
                              stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    writer.stdin.write(("\n".join(script) + "\n").encode())
    writer.stdin.flush()
    return writer


def fresh_start(binary, data, work, writer_running=False):
    """What is wrong with the store as a fresh start finds it, or None; and the checkpoint.
    While a writer still runs, its temporary file may be there and the store may change."""
    stderr = os.path.join(work, "check.stderr")
    game = GameProcess(binary, ["--scene", "NoticeLayer", "--data-dir", data], stderr)
    dump = game.send("dump")
    status = game.quit()
    with open(stderr, errors="replace") as log:
        text = log.read()
    if status != 0 or not isinstance(dump, dict) or not dump.get("ok"):
        return "the fresh start failed (status %d)" % status, None
    if "damaged" in text or "cannot read" in text:
        return "the fresh start found a damaged store: " + text[-500:], None
    if not writer_running and glob.glob(os.path.join(data, "settings.json.tmp*")):
        return "temporary files of killed writers were left", None
    try:
        with open(os.path.join(data, "settings.json")) as store:
            values = json.load(store)
    except (OSError, ValueError) as error:
        return "no whole store after the fresh start: %s" % error, None
    if not isinstance(values.get("backGroundMusic"), bool):
        return "the music flag is missing", None
    return None, values.get("gz_task_idx")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rounds", type=int, default=100)
    parser.add_argument("--writers", choices=["1", "2", "both"], default="both")
    parser.add_argument("--binary", default=default_binary("dev"))
    parser.add_argument("--max-delay", type=float, default=0.4,
                        help="seconds from the writers' start to the kill, at most")
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    if not os.access(args.binary, os.X_OK):
        sys.exit("kill: no binary at %s" % args.binary)
    rng = random.Random(args.seed)
    failures = mid_write = 0
    counts = {1: 0, 2: 0}
    with tempfile.TemporaryDirectory(prefix="lumafield-kill-") as work:
        music = music_button(args.binary, work)
        data = os.path.join(work, "data")
        last = None  # the checkpoint the last fresh start read
        for round_number in range(1, args.rounds + 1):
            writers = rng.choice([1, 2]) if args.writers == "both" else int(args.writers)
            counts[writers] += 1
            scenes = [rng.choice(sorted(CHECKPOINT_SCENES)) for _ in range(writers)]
            running = [start_writer(args.binary, data, scene, music) for scene in scenes]
            allowed = {last} | {CHECKPOINT_SCENES[s] for s in scenes}
            if last is None:
                allowed.add(0)  # no write got through yet: the fresh start stores the defaults
            time.sleep(rng.uniform(0, args.max_delay))
            problem = None
            if writers == 2:
                # A third game starts while both are saving.
                problem, _ = fresh_start(args.binary, data, work, writer_running=True)
            for writer in running:
                writer.kill()
            for writer in running:
                writer.wait()
            mid_write += bool(glob.glob(os.path.join(data, "settings.json.tmp*")))
            if problem is None:
                problem, checkpoint = fresh_start(args.binary, data, work)
            if problem is None and checkpoint not in allowed:
                problem = "checkpoint %r was never written (last %r, this round %s)" % (
                    checkpoint, last, scenes)
            if problem:
                failures += 1
                print("round %d (%d writers, %s): %s" % (round_number, writers, scenes, problem),
                      flush=True)
            else:
                last = checkpoint
    print("kill: %d rounds (%d with one writer, %d with two), %d killed inside a write, "
          "%d failed" % (args.rounds, counts[1], counts[2], mid_write, failures))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()

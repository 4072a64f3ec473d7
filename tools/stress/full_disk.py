#!/usr/bin/env python3
"""A full disk under the data folder: the game keeps what it could not save and saves it once
there is room, during play and at its end, and the store stays whole throughout.

The data folder is a small tmpfs of its own (mounting one needs root: without it, or without
tmpfs, the run says so and is skipped). Each round the board's game presses the music button
while the disk is full (the save fails), then the room comes back and the flag must reach the
store: after half a minute of play in one case, at the game's quit in the other.

    tools/stress/full_disk.py --rounds 5             # build/dev/lumafield, as root
"""

import argparse
import errno
import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(__file__))
from game_process import GameProcess, default_binary  # noqa: E402
from kill import music_button  # noqa: E402

TMPFS_SIZE = "512k"


def fill(folder):
    """Fills the file system until a write fails for want of space; returns the filler."""
    filler = os.path.join(folder, "filler")
    fd = os.open(filler, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)
    try:
        while True:
            os.write(fd, b"\0" * 512)
    except OSError as error:
        if error.errno != errno.ENOSPC:
            raise
    finally:
        os.close(fd)
    return filler


def stored(data):
    """The store as a game would read it, or what is wrong with it."""
    try:
        with open(os.path.join(data, "settings.json")) as store:
            return json.load(store), None
    except (OSError, ValueError) as error:
        return None, "the store is not whole: %s" % error


def one_round(binary, data, music, retry_by_playing, stderr):
    game = GameProcess(binary, ["--scene", "NoticeLayer", "--data-dir", data], stderr)
    game.send("advance 0.5")
    before, problem = stored(data)
    if problem:
        game.quit()
        return [problem]
    wanted = not before.get("backGroundMusic")
    filler = fill(data)
    game.send("tap %.1f %.1f" % music)
    game.send("advance 0.1")
    problems = []
    during, problem = stored(data)
    if problem:
        problems.append(problem)
    elif during.get("backGroundMusic") != before.get("backGroundMusic"):
        problems.append("the flag was saved on a full disk?")
    os.remove(filler)
    if retry_by_playing:
        game.send("advance 31")
        after, problem = stored(data)
        game.quit()
    else:
        game.quit()
        after, problem = stored(data)
    if problem:
        problems.append(problem)
    elif after.get("backGroundMusic") != wanted:
        problems.append("the flag did not reach the store %s" % (
            "during play" if retry_by_playing else "at the end"))
    with open(stderr, errors="replace") as log:
        failures = log.read().count("cannot save")
    if failures != 1:
        problems.append("the failed save was logged %d times" % failures)
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--binary", default=default_binary("dev"))
    args = parser.parse_args()
    if not os.access(args.binary, os.X_OK):
        sys.exit("full_disk: no binary at %s" % args.binary)
    failures = 0
    with tempfile.TemporaryDirectory(prefix="lumafield-full-disk-") as work:
        data = os.path.join(work, "data")
        os.makedirs(data)
        mount = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=" + TMPFS_SIZE, "tmpfs", data],
                               capture_output=True, text=True)
        if mount.returncode != 0:
            print("full_disk: skipped: cannot mount a tmpfs here (%s); run as root" %
                  (mount.stderr.strip() or "mount failed"))
            return
        try:
            music = music_button(args.binary, work)
            for round_number in range(1, args.rounds + 1):
                for retry_by_playing in (True, False):
                    problems = one_round(args.binary, data, music, retry_by_playing,
                                         os.path.join(work, "game.stderr"))
                    if problems:
                        failures += 1
                        print("round %d (%s): %s" % (
                            round_number, "during play" if retry_by_playing else "at the end",
                            "; ".join(problems)), flush=True)
        finally:
            subprocess.run(["umount", data])
    print("full_disk: %d rounds of two cases, %d failed" % (args.rounds, failures))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()

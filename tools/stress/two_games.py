#!/usr/bin/env python3
"""Two games on one profile: neither may undo what the other saved.

Each round, a game that was started earlier sits on the chapter board; a second game opens
a random story scene, which stores its checkpoint, and quits; then the first game presses
the music button, which saves its music flag. The store must then hold the second game's
checkpoint and the first game's flag, and a last fresh start must end cleanly. (A game that wrote
its whole copy of the store would put the checkpoint back.)

    tools/stress/two_games.py --rounds 50            # build/dev/lumafield
"""

import argparse
import json
import os
import random
import sys
import tempfile

sys.path.insert(0, os.path.dirname(__file__))
from game_process import GameProcess, default_binary  # noqa: E402
from kill import CHECKPOINT_SCENES, music_button  # noqa: E402


def stored(data):
    with open(os.path.join(data, "settings.json")) as store:
        return json.load(store)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rounds", type=int, default=20)
    parser.add_argument("--binary", default=default_binary("dev"))
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    if not os.access(args.binary, os.X_OK):
        sys.exit("two_games: no binary at %s" % args.binary)
    rng = random.Random(args.seed)
    failures = 0
    with tempfile.TemporaryDirectory(prefix="lumafield-two-games-") as work:
        music = music_button(args.binary, work)
        data = os.path.join(work, "data")
        board = GameProcess(args.binary, ["--scene", "NoticeLayer", "--data-dir", data],
                            os.path.join(work, "board.stderr"))
        board.send("advance 0.5")
        music_on = stored(data).get("backGroundMusic")
        for round_number in range(1, args.rounds + 1):
            scene = rng.choice(sorted(CHECKPOINT_SCENES))
            story = GameProcess(args.binary, ["--scene", scene, "--data-dir", data],
                                os.path.join(work, "story.stderr"))
            story.send("advance 0.2")
            story.quit()
            board.send("tap %.1f %.1f" % music)
            board.send("advance 0.1")
            music_on = not music_on
            values = stored(data)
            problems = []
            if values.get("gz_task_idx") != CHECKPOINT_SCENES[scene]:
                problems.append("checkpoint %r, the other game stored %d" % (
                    values.get("gz_task_idx"), CHECKPOINT_SCENES[scene]))
            if values.get("backGroundMusic") != music_on:
                problems.append("music flag %r, the board's game set %r" % (
                    values.get("backGroundMusic"), music_on))
            if problems:
                failures += 1
                print("round %d (%s): %s" % (round_number, scene, "; ".join(problems)),
                      flush=True)
        status = board.quit()
        fresh = GameProcess(args.binary, ["--scene", "NoticeLayer", "--data-dir", data],
                            os.path.join(work, "fresh.stderr"))
        fresh.send("advance 0.1")
        fresh.quit()
        if status != 0:
            failures += 1
            print("the board's game ended with status %d" % status)
    print("two_games: %d rounds, %d failed" % (args.rounds, failures))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()

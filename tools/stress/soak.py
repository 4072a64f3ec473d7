#!/usr/bin/env python3
"""Back to the board and into the story again, many times in one process, with the resident
memory after every round; it must stay flat once the first rounds have loaded what they keep.

    tools/stress/soak.py --rounds 200                # build/dev/lumafield
    tools/stress/soak.py --rounds 10 --binary build/release/lumafield
"""

import argparse
import os
import random
import sys
import tempfile

sys.path.insert(0, os.path.dirname(__file__))
from game_process import GameProcess, default_binary  # noqa: E402

FRAME_TAGS = {101, 102, 103}  # home and music: the round leaves through the back key instead
WARM_UP_ROUNDS = 3


def buttons(node, found):
    """Centres of the visible buttons, depth first."""
    if node.get("type") == "Button" and node.get("visible") and node.get("tag") not in FRAME_TAGS:
        x, y, w, h = node["world"]
        found.append((node.get("tag"), x + w / 2, y + h / 2))
    if node.get("visible", True):
        for child in node.get("children", []):
            buttons(child, found)
    return found


def press(game, tag):
    for found_tag, x, y in buttons(game.send("dump")["tree"], []):
        if found_tag == tag:
            game.send("tap %.1f %.1f" % (x, y))
            return True
    return False


def play_round(game, seconds, rng, visited):
    """Chapter 1 from the board, the story's own buttons pressed as they come and a few taps
    anywhere (mushrooms, figures), then home."""
    if not press(game, 1):
        return "no chapter 1 button on the board"
    game.send("advance 1")
    for _ in range(int(seconds / 2)):
        game.send("advance 2")
        dump = game.send("dump")
        visited.add(dump.get("scene"))
        for tag, x, y in buttons(dump["tree"], [])[:3]:
            game.send("tap %.1f %.1f" % (x, y))
        for _ in range(3):
            # Below the corner buttons: a stray home press would end the round early.
            game.send("tap %.1f %.1f" % (rng.uniform(0, 960), rng.uniform(0, 460)))
    for _ in range(3):  # the back key leads home from every story scene but the fish pond
        game.send("key back")
        game.send("advance 1.5")
        if game.send("dump").get("scene") == "NoticeLayer":
            return None
    return "could not get back to the board"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rounds", type=int, default=30)
    parser.add_argument("--seconds", type=float, default=16, help="game time per round in the story")
    parser.add_argument("--binary", default=default_binary("dev"))
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--max-growth-kib", type=int, default=4096,
                        help="allowed growth from the last warm-up round to the end")
    args = parser.parse_args()
    if not os.access(args.binary, os.X_OK):
        sys.exit("soak: no binary at %s" % args.binary)
    with tempfile.TemporaryDirectory(prefix="lumafield-soak-") as work:
        game = GameProcess(args.binary, ["--scene", "NoticeLayer", "--data-dir", work,
                                         "--clock", "1767225600"], os.path.join(work, "stderr"))
        game.send("advance 1")
        rss, rng = [], random.Random(args.seed)
        for round_number in range(1, args.rounds + 1):
            visited = set()
            problem = play_round(game, args.seconds, rng, visited)
            game.send("events")  # the trace buffer is the tool's, not the game's
            rss.append(game.rss_kib())
            print("round %3d  rss %7d KiB  %s  %s" % (round_number, rss[-1], " ".join(
                sorted(s for s in visited if s)), problem or ""), flush=True)
            if problem == "could not get back to the board":
                break
        status = game.quit()
    base = rss[min(WARM_UP_ROUNDS, len(rss)) - 1]
    growth = rss[-1] - base
    print("soak: %d rounds, rss %d KiB after round %d, %d KiB at the end (%+d KiB), exit %d" %
          (len(rss), base, min(WARM_UP_ROUNDS, len(rss)), rss[-1], growth, status))
    sys.exit(0 if status == 0 and growth <= args.max_growth_kib and len(rss) == args.rounds else 1)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""The autoplayed game, the whole story from the chapter board and back, many times in one
process, with the resident memory after every round; it must stay flat once the first rounds
have loaded what the game keeps for the rest of the run.

    tools/stress/soak.py --rounds 100                # build/dev/lumafield
    tools/stress/soak.py --rounds 5 --binary build/release/lumafield
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(__file__))
from game_process import default_binary  # noqa: E402

ROUND = re.compile(r"Autoplay: round (\d+) of \d+ done at ([\d.]+) s of game time; "
                   r"resident memory (-?\d+) KiB")
WARM_UP_ROUNDS = 3


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rounds", type=int, default=20)
    parser.add_argument("--binary", default=default_binary("dev"))
    parser.add_argument("--max-growth-kib", type=int, default=2048,
                        help="allowed growth from the last warm-up round to the end")
    args = parser.parse_args()
    if not os.access(args.binary, os.X_OK):
        sys.exit("soak: no binary at %s" % args.binary)
    rss, scenes = [], 0
    with tempfile.TemporaryDirectory(prefix="lumafield-soak-") as work:
        game = subprocess.Popen([args.binary, "--headless", "--autoplay", "--rounds",
                                 str(args.rounds), "--data-dir", work, "--clock", "1767225600"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                                errors="replace", env=dict(os.environ, SDL_AUDIODRIVER="dummy",
                                                           SDL_VIDEODRIVER="dummy"))
        stuck = []
        for line in game.stderr:
            scenes += line.startswith("Autoplay: in ")
            if "did not move on" in line:
                stuck.append(line.strip())
            found = ROUND.search(line)
            if found:
                rss.append(int(found.group(3)))
                print("round %4s  game time %8s s  rss %7d KiB  %d scenes so far" %
                      (found.group(1), found.group(2), rss[-1], scenes), flush=True)
        status = game.wait()
    for line in stuck:
        print(line)
    if not rss:
        sys.exit("soak: the game reported no round (status %d)" % status)
    base = rss[min(WARM_UP_ROUNDS, len(rss)) - 1]
    growth = rss[-1] - base
    print("soak: %d rounds, %d scenes played, rss %d KiB after round %d and %d KiB at the end "
          "(%+d KiB), exit %d" % (len(rss), scenes, base, min(WARM_UP_ROUNDS, len(rss)), rss[-1],
                                  growth, status))
    ok = status == 0 and len(rss) == args.rounds and growth <= args.max_growth_kib and not stuck
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()

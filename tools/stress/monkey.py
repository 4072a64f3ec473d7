#!/usr/bin/env python3
"""Random taps, drags, keys and background/foreground over every scene --scene accepts.

After each step the answer must be one JSON object; every few steps a dump must show exactly
one scene running; at the end the game must quit cleanly with no sanitizer report.

    tools/stress/monkey.py --steps 20000            # the sanitizer build, build/asan/lumafield
    tools/stress/monkey.py --steps 500 --binary build/dev/lumafield --seed 7
    tools/stress/monkey.py --steps 2000 --assets "$(mktemp -d)"   # every asset missing
"""

import argparse
import os
import random
import shutil
import string
import sys
import tempfile

sys.path.insert(0, os.path.dirname(__file__))
from game_process import ROOT, GameProcess, default_binary, scene_names  # noqa: E402

KEYS = ["back", "space", "enter"] + list(string.ascii_lowercase)


def random_step(rng, width, state):
    """One command a child (or a cat) could cause."""
    x, y = round(rng.uniform(-20, width + 20), 1), round(rng.uniform(-20, 560), 1)
    roll = rng.random()
    if state["down"]:
        state["down"] = roll < 0.7
        return "move %s %s" % (x, y) if roll < 0.7 else "up %s %s" % (x, y)
    if roll < 0.40:
        return "tap %s %s" % (x, y)
    if roll < 0.55:
        x2, y2 = round(rng.uniform(0, width), 1), round(rng.uniform(0, 540), 1)
        return "drag %s %s %s %s %s" % (x, y, x2, y2, round(rng.uniform(0.05, 1.0), 2))
    if roll < 0.62:
        state["down"] = True
        return "down %s %s" % (x, y)
    if roll < 0.70:
        return "key " + rng.choice(KEYS)
    if roll < 0.75:
        return rng.choice(["background", "foreground"])
    if roll < 0.76:
        return "screenshot " + state["shot"]
    return "advance %s" % round(rng.choice([0, 0.1, 0.3, 0.5, 1, 2, 4]) * rng.random(), 2)


def check_dump(answer, known):
    """What is wrong with a dump, or None."""
    if not isinstance(answer, dict) or answer.get("ok") is not True:
        return "dump failed: %r" % (answer,)
    if answer.get("scene") not in known:
        return "dump names no known scene: %r" % answer.get("scene")
    tree = answer["tree"]
    if tree.get("type") != "Scene":
        return None  # a transition: its two scenes are not part of the tree
    stack, layers = [tree], 0
    while stack:
        node = stack.pop()
        layers += node.get("type") in known
        stack.extend(node.get("children", []))
    return None if layers == 1 else "%d scene layers run at once" % layers


def run_scene(binary, scene, known, steps, rng, work, window, assets):
    width = int(window.split("x")[0]) * 540 // int(window.split("x")[1])
    data = tempfile.mkdtemp(prefix="data-", dir=work)
    stderr = os.path.join(work, scene + ".stderr")
    args = ["--scene", scene, "--window", window, "--data-dir", data, "--clock", "1767225600"]
    game = GameProcess(binary, args + (["--assets", assets] if assets else []), stderr)
    state = {"down": False, "shot": os.path.join(work, "shot.png")}
    problem = None
    for step in range(steps):
        command = random_step(rng, width, state)
        answer = game.send(command)
        if not isinstance(answer, dict) or "ok" not in answer:
            problem = "step %d '%s' answered %r" % (step, command, answer)
            break
        if step % 10 == 9:
            problem = check_dump(game.send("dump"), known)
            if problem:
                problem = "after step %d '%s': %s" % (step, command, problem)
                break
    status = game.quit()
    report = game.sanitizer_report()
    if not problem and status != 0:
        problem = "exit status %d" % status
    if report:
        problem = (problem or "") + " (sanitizer report)"
    if problem:
        # The whole log, and the commands that led there, for a look later.
        kept = os.path.join(ROOT, "build", "stress")
        os.makedirs(kept, exist_ok=True)
        shutil.copy(stderr, os.path.join(kept, "monkey-%s.stderr" % scene))
        with open(os.path.join(kept, "monkey-%s.commands" % scene), "w") as out:
            out.write("\n".join(game.sent) + "\n")
        problem += "; see build/stress/monkey-%s.*" % scene
    return problem


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--steps", type=int, default=2000, help="steps in all, shared by the scenes")
    parser.add_argument("--binary", default=default_binary("asan"))
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--scenes", nargs="*", help="only these (default: every scene)")
    parser.add_argument("--assets", help="the asset folder (default: the binary's own); an empty "
                        "one has every picture, layout, figure and sound missing")
    args = parser.parse_args()
    if not os.access(args.binary, os.X_OK):
        sys.exit("monkey: no binary at %s (build it: cmake --preset asan && "
                 "cmake --build --preset asan)" % args.binary)
    known = set(scene_names(args.binary))
    scenes = args.scenes or sorted(known)
    rng = random.Random(args.seed)
    per_scene = max(1, args.steps // len(scenes))
    failures = 0
    with tempfile.TemporaryDirectory(prefix="lumafield-monkey-") as work:
        for i, scene in enumerate(scenes):
            window = ["960x540", "1024x768", "1200x540"][i % 3]
            problem = run_scene(args.binary, scene, known, per_scene, rng, work, window,
                                args.assets)
            print("%-16s %-9s %6d steps  %s" % (scene, window, per_scene, problem or "ok"),
                  flush=True)
            failures += problem is not None
    print("monkey: %d steps over %d scenes, seed %d, %d failed" %
          (per_scene * len(scenes), len(scenes), args.seed, failures))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()

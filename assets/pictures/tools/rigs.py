"""The story's figures drawn into pictures from their own rigs and parts, so the opening pages,
the home picture, the chapter cards and the win board show the same chief, princess, T-Rex
and Longneck as the scenes."""
import json
import os
import sys

ARMATURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "armatures")
sys.path.insert(0, os.path.join(ARMATURES, "tools"))
import preview  # noqa: E402  (reads rigs the way the game draws them)

_loaded = {}


def _rig(name):
    if name not in _loaded:
        folder = os.path.join(ARMATURES, name)
        rig = json.load(open(os.path.join(folder, "rig.json")))
        parts = {b["display"]: preview.load_part(os.path.join(folder, "parts", b["display"] + ".svg"))
                 for b in rig["bones"] if b.get("display")}
        _loaded[name] = (rig, parts)
    return _loaded[name]


def figure(name, x, ground, height, mirror=False, anim=None, frame=0):
    """Figure `name`, `height` tall at rest, feet on `ground`, centred on x; at rest, or at
    `frame` of its animation `anim` (placed by its rest pose, so a hop lifts it). At rest the
    T-Rex and the chief look left, Longneck right, the princess at us."""
    rig, parts = _rig(name)
    x0, y0, x1, y1 = preview.bounds(rig, parts)
    scale = height / (y1 - y0)
    motion = next(a for a in rig["animations"] if a["name"] == anim) if anim else None
    body = preview.draw(rig, parts, motion, frame, x - scale * (x0 + x1) / 2, ground + scale * y0, scale)
    if not mirror:
        return body
    return '<g transform="translate(%g,0) scale(-1,1)">%s</g>' % (2 * x, body)


# Heights beside the hero's, as in the cast sheet of docs/assets.md.
SIDEKICK, PRINCESS = 0.5, 0.37


def hero(x, ground, height, mirror=False, anim=None, frame=0):
    return figure("T-Rex", x, ground, height, mirror, anim, frame)


def sidekick(x, ground, hero_height, mirror=False):
    return figure("helonga", x, ground, SIDEKICK * hero_height, mirror)


def princess(x, ground, height):
    return figure("boyb", x, ground, height)


def chief(x, ground, height, mirror=False):
    return figure("maiasaurusa", x, ground, height, mirror)

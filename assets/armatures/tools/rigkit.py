"""Small kit for drawing our figures and writing their rig.json.

A figure is drawn in one "art space": SVG coordinates (x right, y down), the origin between
the feet, 1 unit = 1 picture pixel. Every part is a piece of that drawing cut out by a box,
so all parts line up without hand-computed offsets. The root bone scales art space up to the
figure's size in the game (the scenes show most figures at 0.2 to 0.6), which keeps the
sheets small while the rig stays in readable pixel numbers.

Animations are written as functions of the cycle phase t in [0, 1) and sampled into linear
keyframes; offsets are given in art space and flipped to the y-up armature space here.
"""
import json
import math
import os

# One palette for every figure, so they sit together in a scene.
INK = "#4a3026"          # soft dark-brown outline
INK_W = 4                # outline width in art pixels
WHITE = "#ffffff"
EYE = "#2b1d18"
MOUTH = "#9c2f2f"
TONGUE = "#f07f8a"
BLUSH = "#ff9a9a"
TEAR = "#7fd3ff"

GREEN = "#6cc24a"
GREEN_D = "#4f9c34"
CREAM = "#fbe9a6"
BLUE = "#63bdf2"
BLUE_D = "#3f93d1"
BLUE_L = "#d4f0ff"
ORANGE = "#f29d4b"
ORANGE_D = "#d9772a"
PEACH = "#ffd9a8"
RED = "#ea4b3c"
RED_D = "#c23428"
YELLOW = "#ffd23f"
YELLOW_D = "#f5a623"
PINK = "#f58fb8"
PINK_L = "#ffc7dc"
PURPLE = "#9b6ede"
BROWN = "#8a5a35"
BROWN_L = "#c98b4f"
SKIN = "#f9cfa0"
SKIN_D = "#e9b07c"
JEANS = "#3d72d6"
LEAF = "#46b04a"
GREY = "#e9e6e2"
GREY_D = "#bdb7b0"


def stroke(width=INK_W, color=INK):
    return f'stroke="{color}" stroke-width="{width}" stroke-linejoin="round" stroke-linecap="round"'


def fill(color, width=INK_W):
    """Attributes for a filled, outlined shape."""
    return f'fill="{color}" {stroke(width)}'


def eye(cx, cy, rx, ry, look=(0, 0), pupil=0.62):
    """A big cartoon eye: white, dark pupil, two highlights."""
    px, py = cx + look[0], cy + look[1]
    pr = min(rx, ry) * pupil
    return (f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" {fill(WHITE, 3)}/>'
            f'<ellipse cx="{px}" cy="{py}" rx="{pr}" ry="{pr * 1.1}" fill="{EYE}"/>'
            f'<circle cx="{px - pr * 0.35}" cy="{py - pr * 0.4}" r="{pr * 0.35}" fill="{WHITE}"/>'
            f'<circle cx="{px + pr * 0.35}" cy="{py + pr * 0.35}" r="{pr * 0.15}" fill="{WHITE}"/>')


def open_mouth(cx, top, w, h):
    """An open mouth: flat top, round bottom, tongue. Squashed (bone scaleY ~0.15) it reads
    as a closed smile, so one part serves for rest and for talking."""
    x0, x1 = cx - w / 2, cx + w / 2
    return (f'<path d="M{x0},{top} Q{cx},{top + 2 * h} {x1},{top} Z" {fill(MOUTH, 3)}/>'
            f'<ellipse cx="{cx}" cy="{top + h * 0.72}" rx="{w * 0.22}" ry="{h * 0.2}" fill="{TONGUE}"/>')


def tear(cx, cy, r):
    return (f'<path d="M{cx},{cy - 2.2 * r} Q{cx + r * 1.1},{cy - 0.3 * r} {cx},{cy + r} '
            f'Q{cx - r * 1.1},{cy - 0.3 * r} {cx},{cy - 2.2 * r} Z" fill="{TEAR}" '
            f'stroke="#3f9fd6" stroke-width="2"/>'
            f'<circle cx="{cx - r * 0.3}" cy="{cy - r * 0.2}" r="{r * 0.25}" fill="{WHITE}"/>')


def sweat(cx, cy, r):
    return tear(cx, cy, r)


class Figure:
    def __init__(self, name, prefix, scale, frame_rate=24):
        self.name = name
        self.prefix = prefix   # frame names share the engine's frame cache: keep them unique
        self.scale = scale
        self.frame_rate = frame_rate
        self.parts = {}      # display name -> (box, svg body)
        self.bones = []      # dicts in parent-first order
        self.pivots = {"root": (0.0, 0.0)}
        self.anims = []

    # -- drawing -------------------------------------------------------------------------
    def part(self, name, box, body):
        """A part picture: the piece of art space inside box (x0, y0, x1, y1)."""
        name = f"{self.prefix}_{name}"
        self.parts[name] = (box, body)
        return name

    def root(self, mirror=False, x=0):
        """mirror: the figure is drawn facing left but shown facing right. x: where the
        figure's origin lies from the art's origin, in figure units (for a figure the scenes
        only place inside another one)."""
        self.bones.append({"name": "root", "parent": "", "x": x, "y": 0, "rotation": 0,
                           "scaleX": -self.scale if mirror else self.scale, "scaleY": self.scale,
                           "z": 0, "display": "",
                           "anchorX": 0.5, "anchorY": 0.5})

    def bone(self, name, parent, pivot, part=None, z=0, scale=(1, 1), rotation=0):
        """A bone whose origin is the art-space point pivot. Rest transforms other than
        identity are only used on leaf bones (mouths, tears), so children keep art space."""
        ppx, ppy = self.pivots[parent]
        px, py = pivot
        ax, ay = 0.5, 0.5
        display = ""
        if part:
            (x0, y0, x1, y1), _ = self.parts[part]
            w, h = self.part_size(part)
            ax = (px - x0) / w
            ay = (y0 + h - py) / h
            display = part + ".png"
        self.pivots[name] = (px, py)
        self.bones.append({"name": name, "parent": parent, "x": r2(px - ppx),
                           "y": r2(-(py - ppy)), "rotation": rotation, "scaleX": scale[0],
                           "scaleY": scale[1], "z": z, "display": display,
                           "anchorX": r4(ax), "anchorY": r4(ay)})
        return name

    def part_size(self, part):
        (x0, y0, x1, y1), _ = self.parts[part]
        return int(math.ceil(x1 - x0)), int(math.ceil(y1 - y0))

    def rest_scale(self, bone):
        for b in self.bones:
            if b["name"] == bone:
                return b["scaleX"], b["scaleY"]
        raise KeyError(bone)

    # -- animation -----------------------------------------------------------------------
    def anim(self, name, duration, loop, tracks, step=2):
        """tracks: bone -> function(t) returning a dict of art-space values:
        x, y (offsets, y down), rotation (degrees, clockwise), sx, sy (absolute scale for
        bones with a rest scale, else factors), opacity. t runs 0..1 over the duration."""
        out = {}
        for bone, fn in tracks.items():
            rsx, rsy = self.rest_scale(bone)
            frames = list(range(0, duration, step)) + [duration]
            keys = []
            for f in frames:
                v = fn(f / duration)
                k = {"frame": f}
                if "x" in v:
                    k["x"] = r2(v["x"])
                if "y" in v:
                    k["y"] = r2(-v["y"])
                if "rotation" in v:
                    k["rotation"] = r2(v["rotation"])
                if "sx" in v:
                    k["scaleX"] = r4(v["sx"] / rsx)
                if "sy" in v:
                    k["scaleY"] = r4(v["sy"] / rsy)
                if "opacity" in v:
                    k["opacity"] = int(round(clamp(v["opacity"], 0, 255)))
                keys.append(k)
            out[bone] = keys
        self.anims.append({"name": name, "frameRate": self.frame_rate, "loop": loop,
                           "duration": duration, "tracks": out})

    # -- output --------------------------------------------------------------------------
    def write(self, out_dir):
        parts_dir = os.path.join(out_dir, "parts")
        os.makedirs(parts_dir, exist_ok=True)
        for old in os.listdir(parts_dir):
            if old.endswith(".svg") and old[:-4] not in {p + ".png" for p in self.parts}:
                os.remove(os.path.join(parts_dir, old))
        for name, (box, body) in self.parts.items():
            x0, y0 = box[0], box[1]
            w, h = self.part_size(name)
            svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
                   f'viewBox="{x0} {y0} {w} {h}">\n{body}\n</svg>\n')
            with open(os.path.join(parts_dir, name + ".png.svg"), "w") as fh:
                fh.write(svg.replace("><", ">\n<"))
        with open(os.path.join(out_dir, "rig.json"), "w") as fh:
            fh.write(self.to_json())

    def to_json(self):
        """rig.json with one bone and one keyframe a line: valid JSON that diffs well."""
        j = lambda v: json.dumps(v, separators=(", ", ": "))
        lines = ["{", f' "version": 1,', f' "name": {j(self.name)},', ' "bones": [']
        lines.append(",\n".join("  " + j(b) for b in self.bones))
        lines.append(" ],")
        lines.append(' "animations": [')
        anims = []
        for a in self.anims:
            head = {k: a[k] for k in ("name", "frameRate", "loop", "duration")}
            tracks = []
            for bone, keys in a["tracks"].items():
                tracks.append(f'    {j(bone)}: [\n' + ",\n".join("     " + j(k) for k in keys) + "\n    ]")
            anims.append("  " + j(head)[:-1] + ', "tracks": {\n' + ",\n".join(tracks) + "\n  }}")
        lines.append(",\n".join(anims))
        lines.append(" ]")
        lines.append("}")
        return "\n".join(lines) + "\n"


# -- motion helpers ------------------------------------------------------------------------
def r2(v):
    return round(float(v), 2)


def r4(v):
    return round(float(v), 4)


def clamp(v, lo, hi):
    return max(lo, min(hi, v))


def wave(t, cycles=1.0, phase=0.0):
    """sin over the loop: whole cycles keep a loop seamless."""
    return math.sin(2 * math.pi * (t * cycles + phase))


def bounce(t, cycles=1.0, phase=0.0):
    """|sin|: two bumps per cycle, for steps and hops."""
    return abs(math.sin(math.pi * (t * cycles + phase)))


def smooth(a, b, t):
    """0 before a, 1 after b, eased in between."""
    if t <= a:
        return 0.0
    if t >= b:
        return 1.0
    u = (t - a) / (b - a)
    return u * u * (3 - 2 * u)


def blink(t, at, width=0.04):
    """Eye scaleY: 1, dipping to 0.1 around phase `at`."""
    d = abs(t - at)
    if d >= width:
        return 1.0
    return 0.1 + 0.9 * (d / width)


def talk_mouth(t, syllables, closed=0.15, opened=1.0, seed=0.0):
    """Mouth scaleY for speech: uneven open-close so it doesn't look mechanical."""
    a = abs(math.sin(math.pi * syllables * t + seed))
    b = 0.75 + 0.25 * math.sin(2 * math.pi * (t * 3 + seed))
    return closed + (opened - closed) * a * b


def talk_jaw(t, syllables, open_deg, seed=0.0):
    """Jaw rotation for speech (sign of open_deg opens)."""
    a = abs(math.sin(math.pi * syllables * t + seed))
    b = 0.7 + 0.3 * math.sin(2 * math.pi * (t * 3 + seed))
    return open_deg * a * b

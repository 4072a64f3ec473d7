#!/usr/bin/env python3
"""Contact sheet of a figure's poses, read back from its rig.json and parts the way the game
draws them (bone transforms parent first, clockwise rotation, frame anchor at the bone,
z order), so what we look at is what the runtime will show.

usage: preview.py FIGURE_DIR OUT.png [--frames N] [--anim NAME ...]
"""
import argparse
import json
import math
import os
import re
import subprocess
import sys


def mul(a, b):
    """2x3 affine matrices (a, b, c, d, e, f) as in SVG: x' = a x + c y + e."""
    return (a[0] * b[0] + a[2] * b[1], a[1] * b[0] + a[3] * b[1],
            a[0] * b[2] + a[2] * b[3], a[1] * b[2] + a[3] * b[3],
            a[0] * b[4] + a[2] * b[5] + a[4], a[1] * b[4] + a[3] * b[5] + a[5])


def local(x, y, rot, sx, sy):
    r = math.radians(rot)
    c, s = math.cos(r), math.sin(r)
    # y up, clockwise positive: R = [[c, s], [-s, c]]
    return (c * sx, -s * sx, s * sy, c * sy, x, y)


FIELDS = ("x", "y", "rotation", "scaleX", "scaleY", "opacity")


def sample(keys, frame):
    """Linear keyframes; a missing field keeps the previous keyframe's value."""
    filled, last = [], {"x": 0, "y": 0, "rotation": 0, "scaleX": 1, "scaleY": 1, "opacity": 255}
    for k in keys:
        last = dict(last)
        for f in FIELDS:
            if f in k:
                last[f] = k[f]
        filled.append((k["frame"], last))
    if frame <= filled[0][0]:
        return filled[0][1]
    for (f0, v0), (f1, v1) in zip(filled, filled[1:]):
        if f0 <= frame <= f1:
            u = 0 if f1 == f0 else (frame - f0) / (f1 - f0)
            return {f: v0[f] + (v1[f] - v0[f]) * u for f in FIELDS}
    return filled[-1][1]


def pose(rig, anim, frame):
    """World matrix and opacity of every bone (y up armature space)."""
    tracks = anim["tracks"] if anim else {}
    world, out = {}, []
    for b in rig["bones"]:
        d = {"x": 0, "y": 0, "rotation": 0, "scaleX": 1, "scaleY": 1, "opacity": 255}
        if b["name"] in tracks:
            d = sample(tracks[b["name"]], frame)
        m = local(b.get("x", 0) + d["x"], b.get("y", 0) + d["y"], b.get("rotation", 0) + d["rotation"],
                  b.get("scaleX", 1) * d["scaleX"], b.get("scaleY", 1) * d["scaleY"])
        parent = b.get("parent", "")
        if parent:
            m = mul(world[parent], m)
        world[b["name"]] = m
        out.append((b, m, d["opacity"]))
    return out


def load_part(path):
    text = open(path).read()
    w = float(re.search(r'width="([\d.]+)"', text).group(1))
    h = float(re.search(r'height="([\d.]+)"', text).group(1))
    vb = re.search(r'viewBox="([^"]+)"', text).group(1)
    inner = text[text.index(">", text.index("<svg")) + 1:text.rindex("</svg>")]
    return w, h, vb, inner


def draw(rig, parts, anim, frame, ox, oy, scale):
    """SVG for one pose, figure origin at (ox, oy) of the sheet."""
    items = []
    for b, m, opacity in pose(rig, anim, frame):
        if not b.get("display"):
            continue
        w, h, vb, inner = parts[b["display"]]
        ax, ay = b.get("anchorX", 0.5), b.get("anchorY", 0.5)
        pic = (1, 0, 0, -1, -ax * w, h - ay * h)          # picture pixels -> bone space
        screen = (scale, 0, 0, -scale, ox, oy)            # y up -> sheet pixels
        t = mul(screen, mul(m, pic))
        items.append((b.get("z", 0), len(items),
                      f'<g transform="matrix({",".join(f"{v:.5f}" for v in t)})" opacity="{opacity / 255:.3f}">'
                      f'<svg width="{w}" height="{h}" viewBox="{vb}" overflow="hidden">{inner}</svg></g>'))
    items.sort()
    return "".join(i[2] for i in items)


def bounds(rig, parts):
    xs, ys = [], []
    for b, m, _ in pose(rig, None, 0):
        if not b.get("display"):
            continue
        w, h = parts[b["display"]][:2]
        ax, ay = b.get("anchorX", 0.5), b.get("anchorY", 0.5)
        for u, v in ((0, 0), (w, 0), (0, h), (w, h)):
            px, py = u - ax * w, v - ay * h
            xs.append(m[0] * px + m[2] * py + m[4])
            ys.append(m[1] * px + m[3] * py + m[5])
    return min(xs), min(ys), max(xs), max(ys)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("figure_dir")
    ap.add_argument("out")
    ap.add_argument("--frames", type=int, default=6)
    ap.add_argument("--anim", nargs="*")
    ap.add_argument("--cell", type=int, default=220)
    a = ap.parse_args()
    rig = json.load(open(os.path.join(a.figure_dir, "rig.json")))
    parts = {}
    for b in rig["bones"]:
        if b.get("display"):
            parts[b["display"]] = load_part(os.path.join(a.figure_dir, "parts", b["display"] + ".svg"))
    x0, y0, x1, y1 = bounds(rig, parts)
    size = max(x1 - x0, y1 - y0) * 1.5
    scale = a.cell / size
    anims = [an for an in rig["animations"] if not a.anim or an["name"] in a.anim]
    rows = [("rest", None)] + [(an["name"], an) for an in anims]
    cols = a.frames
    W, H = cols * a.cell, len(rows) * (a.cell + 18)
    body = [f'<rect width="{W}" height="{H}" fill="#cfe8c8"/>']
    for r, (label, an) in enumerate(rows):
        top = r * (a.cell + 18)
        loop = "" if an is None else (" loop" if an["loop"] else " once")
        body.append(f'<text x="4" y="{top + 14}" font-family="sans-serif" font-size="13">{label}{loop}</text>')
        n = 1 if an is None else cols
        for c in range(n):
            frame = 0 if an is None else an["duration"] * c / max(1, cols - 1)
            ox = c * a.cell + a.cell / 2 - (x0 + x1) / 2 * scale
            oy = top + 18 + a.cell * 0.5 + (y0 + y1) / 2 * scale
            body.append(f'<line x1="{c * a.cell}" x2="{(c + 1) * a.cell}" y1="{top + 18 + a.cell * 0.5 + (y0 + y1) / 2 * scale}" '
                        f'y2="{top + 18 + a.cell * 0.5 + (y0 + y1) / 2 * scale}" stroke="#88a" stroke-width="0.5"/>')
            body.append(draw(rig, parts, an, frame, ox, oy, scale))
    svg = f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}">{"".join(body)}</svg>'
    tmp = a.out + ".svg"
    open(tmp, "w").write(svg)
    subprocess.run(["rsvg-convert", "-o", a.out, tmp], check=True)
    os.remove(tmp)


if __name__ == "__main__":
    sys.exit(main())

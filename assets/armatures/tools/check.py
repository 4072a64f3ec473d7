#!/usr/bin/env python3
"""Checks every figure under assets/armatures: rig.json is version 1 with parents before
children, every display has its part picture, keyframes are sorted and within the
duration, and every part renders with rsvg-convert. Exit status 1 on any fault."""
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def check(fig_dir):
    faults = []
    rig = json.load(open(os.path.join(fig_dir, "rig.json")))
    if rig.get("version") != 1:
        faults.append("version is not 1")
    if rig.get("name") != os.path.basename(fig_dir):
        faults.append("name differs from its folder")
    seen = set()
    for b in rig["bones"]:
        if b["name"] in seen:
            faults.append(f"bone {b['name']} twice")
        if b.get("parent") and b["parent"] not in seen:
            faults.append(f"bone {b['name']}: parent {b['parent']} is not an earlier bone")
        seen.add(b["name"])
        if b.get("display"):
            part = os.path.join(fig_dir, "parts", b["display"] + ".svg")
            if not os.path.exists(part):
                faults.append(f"bone {b['name']}: no part {part}")
    names = set()
    for a in rig["animations"]:
        if a["name"] in names:
            faults.append(f"animation {a['name']} twice")
        names.add(a["name"])
        for bone, keys in a["tracks"].items():
            if bone not in seen:
                faults.append(f"{a['name']}: track for unknown bone {bone}")
            frames = [k["frame"] for k in keys]
            if frames != sorted(frames) or frames[-1] > a["duration"]:
                faults.append(f"{a['name']}/{bone}: frames unsorted or past the duration")
    if len(rig["bones"]) > 256 or len(rig["animations"]) > 64:
        faults.append("too many bones or animations")
    out = tempfile.NamedTemporaryFile(suffix=".png", delete=False).name
    for part in sorted(os.listdir(os.path.join(fig_dir, "parts"))):
        r = subprocess.run(["rsvg-convert", "-o", out, os.path.join(fig_dir, "parts", part)],
                           capture_output=True, text=True)
        if r.returncode != 0:
            faults.append(f"part {part} does not render: {r.stderr.strip()}")
    os.remove(out)
    return rig, faults


def main():
    bad = 0
    for name in sorted(os.listdir(ROOT)):
        d = os.path.join(ROOT, name)
        if not os.path.isfile(os.path.join(d, "rig.json")):
            continue
        rig, faults = check(d)
        anims = ", ".join(f"{a['name']}{'' if a['loop'] else '(once)'}" for a in rig["animations"])
        print(f"{name}: {len(rig['bones'])} bones; {anims}")
        for f in faults:
            print(f"  FAULT {f}")
        bad += len(faults)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())

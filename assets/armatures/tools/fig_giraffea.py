"""giraffea: the puzzled giraffe at the key gate. Drawn facing left (toward the hero coming
from the left); about 310 art px tall, 620 units at scale 1, shown at 0.5: the tallest
figure on the board, as a giraffe should be."""
from rigkit import *
from fig_trex import limb

SPOT = "#c77a35"


def build():
    f = Figure("giraffea", "giraffe", 2.0)
    f.root()

    def leg(x, color):
        return (limb(f"M{x},-148 L{x},-14", color, 14)
                + f'<circle cx="{x}" cy="-88" r="4" fill="{SPOT}"/>'
                + f'<rect x="{x - 10}" y="-16" width="20" height="14" rx="5" {fill(BROWN)}/>')
    legs = {}
    for name, x, color in (("legfn", -30, YELLOW), ("legff", -14, YELLOW_D), ("legbn", 54, YELLOW), ("legbf", 70, YELLOW_D)):
        legs[name] = (x, f.part(name, (x - 16, -160, x + 16, 2), leg(x, color)))
    tail = f.part("tail", (80, -180, 112, -112),
                  f'<path d="M86,-172 Q100,-150 98,-128" fill="none" {stroke(4)}/>'
                  f'<ellipse cx="98" cy="-124" rx="7" ry="11" {fill(BROWN)}/>')
    body = f.part("body", (-56, -204, 96, -118),
                  f'<ellipse cx="20" cy="-160" rx="72" ry="38" {fill(YELLOW)}/>'
                  + "".join(f'<ellipse cx="{x}" cy="{y}" rx="{rx}" ry="{ry}" fill="{SPOT}"/>'
                            for x, y, rx, ry in ((-20, -168, 12, 9), (8, -178, 10, 7), (30, -154, 13, 10),
                                                 (58, -170, 11, 8), (0, -146, 8, 6), (70, -148, 7, 6))))
    # The neck tapers up from a wide base hidden in the body, outlined along its two sides
    # only, so it grows out of the body instead of standing on it with a flat end.
    front = "M-64,-262 C-62,-230 -56,-200 -46,-175"
    back = "M-46,-266 C-40,-236 -26,-210 -8,-194"
    neck = f.part("neck", (-82, -284, 14, -146),
                  f'<path d="{front} L-40,-150 L10,-160 L-8,-194 C-26,-210 -40,-236 -46,-266 Z" '
                  f'fill="{YELLOW}"/>'
                  f'<path d="{front} M{back[1:]}" fill="none" {stroke()}/>'
                  f'<path d="M-44,-250 l9,-1 M-36,-229 l9,0 M-25,-210 l8,2" fill="none" stroke="{BROWN}" '
                  f'stroke-width="6" stroke-linecap="round"/>'
                  f'<ellipse cx="-56" cy="-236" rx="6" ry="5" fill="{SPOT}"/>'
                  f'<ellipse cx="-44" cy="-208" rx="7" ry="5" fill="{SPOT}"/>'
                  f'<ellipse cx="-30" cy="-186" rx="6" ry="5" fill="{SPOT}"/>')
    head = f.part("head", (-132, -322, -20, -252),
                  f'<path d="M-64,-294 L-68,-312 M-48,-292 L-50,-310" {stroke(6)}/>'
                  f'<circle cx="-68" cy="-313" r="6" {fill(BROWN, 3)}/>'
                  f'<circle cx="-50" cy="-311" r="6" {fill(BROWN, 3)}/>'
                  f'<ellipse cx="-34" cy="-290" rx="12" ry="6" transform="rotate(20 -34 -290)" {fill(YELLOW, 3)}/>'
                  f'<ellipse cx="-72" cy="-280" rx="34" ry="22" {fill(YELLOW)}/>'
                  f'<ellipse cx="-104" cy="-272" rx="22" ry="16" {fill(PEACH)}/>'
                  f'<ellipse cx="-116" cy="-276" rx="3.5" ry="2.5" fill="{INK}"/>'
                  f'<ellipse cx="-62" cy="-268" rx="9" ry="5" fill="{BLUSH}" opacity="0.8"/>')
    eye_p = f.part("eye", (-88, -302, -58, -272), eye(-73, -287, 11, 12, look=(-2, 1)))
    brow = f.part("brow", (-90, -310, -56, -296), f'<path d="M-86,-300 Q-74,-308 -60,-303" fill="none" {stroke(4)}/>')
    mouth = f.part("mouth", (-112, -266, -88, -252), open_mouth(-100, -264, 16, 10))
    sweat_p = f.part("sweat", (-42, -330, -18, -292), sweat(-30, -304, 8))

    f.bone("body", "root", (20, -150), body, z=4)
    f.bone("legff", "body", legs["legff"][0:1] + (-148,), legs["legff"][1], z=1)
    f.bone("legbf", "body", legs["legbf"][0:1] + (-148,), legs["legbf"][1], z=2)
    f.bone("tail", "body", (86, -172), tail, z=3)
    f.bone("legbn", "body", legs["legbn"][0:1] + (-148,), legs["legbn"][1], z=5)
    f.bone("legfn", "body", legs["legfn"][0:1] + (-148,), legs["legfn"][1], z=6)
    f.bone("neck", "body", (-30, -170), neck, z=7)
    f.bone("head", "neck", (-58, -266), head, z=8, scale=(1.25, 1.25))  # a big friendly head
    f.bone("eye", "head", (-73, -287), eye_p, z=9)
    f.bone("brow", "head", (-73, -303), brow, z=10)
    f.bone("mouth", "head", (-100, -264), mouth, z=11, scale=(1, 0.15))
    f.bone("sweat", "head", (-30, -312), sweat_p, z=12, scale=(0.01, 0.01))

    # Puzzled: the head tilts one way and the other, eyes glance about, a bead of sweat.
    f.anim("puzzled", 72, True, {
        "head": lambda t: {"rotation": 12 * wave(t)},
        "neck": lambda t: {"rotation": 3 * wave(t, 1, 0.1)},
        "eye": lambda t: {"x": 2.5 * wave(t, 2), "sy": min(blink(t, 0.25), blink(t, 0.75))},
        "brow": lambda t: {"y": -3, "rotation": -10 + 6 * wave(t)},
        "mouth": lambda t: {"sy": 0.35},
        "sweat": lambda t: {"sx": 1, "sy": 1, "y": 8 * t, "opacity": 255 * (1 - smooth(0.75, 1, t))},
        "tail": lambda t: {"rotation": 14 * wave(t, 2)},
        "legfn": lambda t: {"rotation": -6 * bounce(t, 1) * (1 if t < 0.5 else 0)},
    })
    f.anim("talk1", 48, True, {
        "mouth": lambda t: {"sy": talk_mouth(t, 6, seed=0.7)},
        "head": lambda t: {"rotation": 4 * wave(t, 2) - 2},
        "neck": lambda t: {"rotation": 2.5 * wave(t)},
        "brow": lambda t: {"y": -2 * bounce(t, 2)},
        "eye": lambda t: {"sy": blink(t, 0.5)},
        "tail": lambda t: {"rotation": 10 * wave(t)},
        "body": lambda t: {"y": 1 * wave(t, 2)},
    })
    return f

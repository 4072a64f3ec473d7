"""helonga: the sidekick, a little blue long-necked dinosaur. Drawn facing RIGHT, unlike the
others: every scene mirrors him inside the mirrored hero (or beside him), and drawn this
way he walks with the hero in the same direction and faces him when they talk side by
side. About 240 art px tall, 480 units at scale 1 (at 0.6 of the hero's scale: 0.45 of his
height; at 0.15 beside the hero's 0.2 in the mushroom wood: 0.56).

The scenes carry him inside the hero, 400 units from the hero's front edge and 100 below
his feet, which would stand him in front of the hero's legs. His origin lies 232 units
ahead of his feet, so there he walks beside the hero under his tail, his head just behind
the hero's back leg. (Ahead of the hero he would stand on the river's first gap, where the
hero stops at the bridge.) The one scene that stands him on his own places him by his box,
not his origin."""

# Figure units from his origin back to the art's: at the hero's 0.6, 139 of the hero's units.
ORIGIN_AHEAD = 232
from rigkit import *
from fig_trex import limb


def stubby_leg(x, color):
    return (f'<rect x="{x - 14}" y="-62" width="28" height="60" rx="12" {fill(color)}/>'
            f'<path d="M{x - 16},-4 h32" {stroke(3)}/>'
            f'<circle cx="{x + 8}" cy="-6" r="3" fill="{WHITE}"/>'
            f'<circle cx="{x - 1}" cy="-6" r="3" fill="{WHITE}"/>')


def build():
    f = Figure("helonga", "helong", 2.0)
    f.root(x=-ORIGIN_AHEAD)
    box_leg = lambda x: (x - 20, -68, x + 20, 2)
    leg_fn = f.part("legfn", box_leg(42), stubby_leg(42, BLUE))
    leg_ff = f.part("legff", box_leg(58), stubby_leg(58, BLUE_D))
    leg_bn = f.part("legbn", box_leg(-42), stubby_leg(-42, BLUE))
    leg_bf = f.part("legbf", box_leg(-26), stubby_leg(-26, BLUE_D))
    tail = f.part("tail", (-170, -120, -50, -52),
                  f'<path d="M-58,-98 Q-110,-96 -150,-112 Q-166,-110 -156,-98 Q-112,-62 -56,-58 Z" {fill(BLUE)}/>'
                  f'<circle cx="-100" cy="-86" r="5" fill="{BLUE_D}"/>')
    body = f.part("body", (-82, -126, 82, -18),
                  f'<ellipse cx="0" cy="-72" rx="76" ry="49" {fill(BLUE)}/>'
                  f'<ellipse cx="8" cy="-52" rx="54" ry="24" {fill(BLUE_L, 3)}/>'
                  f'<circle cx="-30" cy="-100" r="9" fill="{BLUE_D}"/>'
                  f'<circle cx="-6" cy="-108" r="6" fill="{BLUE_D}"/>'
                  f'<circle cx="-48" cy="-80" r="6" fill="{BLUE_D}"/>')
    neck = f.part("neck", (22, -200, 102, -78),
                  limb("M40,-92 Q76,-128 80,-186", BLUE, 30) +
                  f'<path d="M62,-112 q8,4 10,-2 M70,-136 q8,3 10,-3" fill="none" {stroke(2, BLUE_D)}/>')
    head = f.part("head", (56, -238, 136, -174),
                  f'<ellipse cx="96" cy="-206" rx="36" ry="28" {fill(BLUE)}/>'
                  f'<circle cx="78" cy="-230" r="6" {fill(BLUE_D, 3)}/>'
                  f'<circle cx="92" cy="-234" r="5" {fill(BLUE_D, 3)}/>'
                  f'<ellipse cx="112" cy="-192" rx="8" ry="5" fill="{BLUSH}" opacity="0.8"/>'
                  f'<circle cx="126" cy="-210" r="2.5" fill="{INK}"/>')
    eye_p = f.part("eye", (88, -230, 116, -200), eye(102, -215, 12, 13, look=(3, 0)))
    mouth = f.part("mouth", (104, -198, 130, -182), open_mouth(117, -196, 20, 12))

    f.bone("body", "root", (0, -72), body, z=4)
    f.bone("legff", "body", (58, -58), leg_ff, z=1)
    f.bone("legbf", "body", (-26, -58), leg_bf, z=2)
    f.bone("tail", "body", (-60, -78), tail, z=3)
    f.bone("legbn", "body", (-42, -58), leg_bn, z=5)
    f.bone("legfn", "body", (42, -58), leg_fn, z=6)
    f.bone("neck", "body", (40, -92), neck, z=7)
    f.bone("head", "neck", (80, -186), head, z=8)
    f.bone("eye", "head", (102, -215), eye_p, z=9)
    f.bone("mouth", "head", (117, -196), mouth, z=10, scale=(1, 0.15))

    f.anim("walk", 24, True, {
        "body": lambda t: {"y": 5 * math.sin(2 * math.pi * t) ** 2, "rotation": 1.5 * wave(t)},
        "legfn": lambda t: {"rotation": -20 * wave(t)},
        "legbf": lambda t: {"rotation": -20 * wave(t)},
        "legff": lambda t: {"rotation": 20 * wave(t)},
        "legbn": lambda t: {"rotation": 20 * wave(t)},
        "neck": lambda t: {"rotation": 4 * wave(t, 2)},
        "head": lambda t: {"rotation": -5 * wave(t, 2, 0.1)},
        "tail": lambda t: {"rotation": 9 * wave(t, 1, 0.25)},
        "eye": lambda t: {"sy": blink(t, 0.3)},
    })
    f.anim("talk1", 48, True, {
        "mouth": lambda t: {"sy": talk_mouth(t, 6, seed=0.3)},
        "head": lambda t: {"rotation": 5 * wave(t, 2)},
        "neck": lambda t: {"rotation": 2.5 * wave(t, 1)},
        "tail": lambda t: {"rotation": 6 * wave(t, 1, 0.3)},
        "body": lambda t: {"y": 1.5 * wave(t, 2, 0.25)},
        "eye": lambda t: {"sy": blink(t, 0.55)},
    })
    f.anim("talk2", 36, True, {
        "mouth": lambda t: {"sy": talk_mouth(t, 4, opened=1.1, seed=0.8)},
        "head": lambda t: {"rotation": 8 * wave(t, 2)},
        "neck": lambda t: {"rotation": -6 * bounce(t, 2)},
        "body": lambda t: {"y": -4 * bounce(t, 2)},
        "legfn": lambda t: {"rotation": -10 * bounce(t, 2)},
        "tail": lambda t: {"rotation": 12 * wave(t, 2)},
        "eye": lambda t: {"sy": blink(t, 0.8)},
    })
    # Jumping for joy: all four feet off the ground, head up, tail wagging.
    f.anim("happyjump", 16, True, {
        "body": lambda t: {"y": -30 * bounce(t)},
        "legfn": lambda t: {"rotation": -18 * bounce(t)},
        "legff": lambda t: {"rotation": -12 * bounce(t)},
        "legbn": lambda t: {"rotation": 18 * bounce(t)},
        "legbf": lambda t: {"rotation": 12 * bounce(t)},
        "neck": lambda t: {"rotation": -8 * bounce(t)},
        "head": lambda t: {"rotation": -6 * bounce(t)},
        "mouth": lambda t: {"sy": 0.5 + 0.5 * bounce(t)},
        "tail": lambda t: {"rotation": 16 * wave(t)},
    })
    return f

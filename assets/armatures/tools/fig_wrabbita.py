"""wrabbita: the white rabbit by the pond, in a little blue vest. Drawn facing left (toward
the group arriving from the left); about 300 art px tall with its ears, shown at 0.43:
standing on its own at 0.5, 2.5 times the hero's scale, it is half his height, as on the
cast sheet. Walking with the group at 0.8 of his scale it is smaller, as the staging has it."""
from rigkit import *
from fig_trex import limb

FUR = "#f7f4f0"
FUR_D = "#ddd6cf"


def build():
    f = Figure("wrabbita", "rabbit", 0.43)
    f.root()

    def foot(color, x):
        return (f'<ellipse cx="{x}" cy="-30" rx="14" ry="18" {fill(color)}/>'
                f'<ellipse cx="{x - 12}" cy="-8" rx="26" ry="9" {fill(color)}/>')
    leg_f = f.part("legf", (-46, -52, 12, 2), foot(FUR, -8))
    leg_b = f.part("legb", (-26, -52, 32, 2), foot(FUR_D, 12))
    tail = f.part("tail", (26, -92, 62, -56), f'<circle cx="44" cy="-74" r="15" {fill(WHITE)}/>')
    body = f.part("body", (-46, -150, 46, -30),
                  f'<ellipse cx="0" cy="-88" rx="40" ry="54" {fill(FUR)}/>'
                  f'<path d="M-34,-118 Q-38,-70 -24,-48 L24,-48 Q38,-70 34,-118 Q0,-132 -34,-118 Z" {fill(BLUE)}/>'
                  f'<path d="M-10,-126 L-2,-74 L6,-126" {fill(FUR, 3)}/>'
                  f'<circle cx="-14" cy="-92" r="4" fill="{YELLOW}" {stroke(2)}/>'
                  f'<circle cx="-12" cy="-72" r="4" fill="{YELLOW}" {stroke(2)}/>')
    ear_f = f.part("earf", (-42, -300, -2, -196),
                   f'<path d="M-14,-200 C-40,-230 -40,-296 -22,-296 C-6,-296 -2,-236 -4,-200 Z" {fill(FUR)}/>'
                   f'<path d="M-14,-212 C-30,-236 -30,-282 -22,-284 C-12,-284 -10,-240 -10,-212 Z" fill="{PINK_L}"/>')
    ear_b = f.part("earb", (0, -296, 40, -196),
                   f'<path d="M6,-200 C4,-236 8,-292 24,-292 C40,-292 36,-230 16,-200 Z" {fill(FUR_D)}/>'
                   f'<path d="M10,-212 C10,-240 14,-280 24,-280 C32,-280 28,-236 16,-212 Z" fill="{PINK}"/>')
    head = f.part("head", (-56, -214, 42, -126),
                  f'<circle cx="-4" cy="-170" r="38" {fill(FUR)}/>'
                  f'<ellipse cx="-30" cy="-156" rx="18" ry="13" {fill(WHITE, 3)}/>'
                  f'<ellipse cx="-42" cy="-164" rx="6" ry="4.5" fill="{PINK}" {stroke(2)}/>'
                  f'<path d="M-44,-152 l-10,-3 M-44,-148 l-10,2 M-20,-154 l10,-3 M-20,-150 l10,2" {stroke(1.5)}/>'
                  f'<ellipse cx="4" cy="-156" rx="9" ry="5" fill="{BLUSH}" opacity="0.8"/>')
    eyes = f.part("eyes", (-36, -192, 6, -160), eye(-24, -176, 8, 10, look=(-2, 1)) + eye(-4, -176, 9, 11, look=(-2, 1)))
    brows = f.part("brows", (-38, -200, 8, -186),
                   f'<path d="M-32,-192 q6,-4 12,-2 M-10,-194 q6,-3 12,1" fill="none" {stroke(3)}/>')
    mouth = f.part("mouth", (-40, -152, -18, -138), open_mouth(-29, -150, 14, 9))
    sweat_p = f.part("sweat", (18, -220, 42, -182), sweat(30, -194, 8))
    arm_b = f.part("armb", (2, -130, 30, -66),
                   limb("M16,-120 Q18,-96 14,-80", FUR_D, 13) + f'<circle cx="14" cy="-76" r="8" {fill(FUR_D, 3)}/>')
    arm_f = f.part("armf", (-36, -130, -6, -66),
                   limb("M-18,-120 Q-22,-96 -20,-80", FUR, 13) + f'<circle cx="-20" cy="-76" r="8" {fill(WHITE, 3)}/>')

    f.bone("body", "root", (0, -44), body, z=4)
    f.bone("armb", "body", (16, -120), arm_b, z=1)
    f.bone("legb", "body", (12, -40), leg_b, z=2)
    f.bone("tail", "body", (40, -74), tail, z=3)
    f.bone("legf", "body", (-8, -40), leg_f, z=5)
    f.bone("head", "body", (0, -136), head, z=7)
    f.bone("earb", "head", (12, -204), ear_b, z=6)
    f.bone("earf", "head", (-10, -202), ear_f, z=8)
    f.bone("eyes", "head", (-14, -176), eyes, z=9)
    f.bone("brows", "head", (-14, -193), brows, z=10)
    f.bone("mouth", "head", (-29, -150), mouth, z=11, scale=(1, 0.15))
    f.bone("sweat", "head", (30, -202), sweat_p, z=12, scale=(0.01, 0.01))
    f.bone("armf", "body", (-18, -120), arm_f, z=13)

    # Worried: wringing paws, glancing about, ears drooping, a bead of sweat.
    f.anim("worry", 48, True, {
        "armf": lambda t: {"rotation": 55 + 10 * wave(t, 4)},
        "armb": lambda t: {"rotation": 60 - 10 * wave(t, 4)},
        "head": lambda t: {"rotation": 7 * wave(t) - 3},
        "earf": lambda t: {"rotation": 22 + 5 * wave(t, 2)},
        "earb": lambda t: {"rotation": 28 + 5 * wave(t, 2, 0.2)},
        "brows": lambda t: {"y": -2, "rotation": -8},
        "eyes": lambda t: {"x": -2 * wave(t), "sy": blink(t, 0.6)},
        "mouth": lambda t: {"sy": 0.35},
        "sweat": lambda t: {"sx": 1, "sy": 1, "y": 10 * t, "opacity": 255 * (1 - smooth(0.75, 1, t))},
        "body": lambda t: {"y": 1.5 * bounce(t, 4)},
        "legf": lambda t: {"rotation": -6 * bounce(t, 2)},
    })
    f.anim("talk1", 48, True, {
        "mouth": lambda t: {"sy": talk_mouth(t, 6, seed=0.4)},
        "head": lambda t: {"rotation": 4 * wave(t, 2)},
        "earf": lambda t: {"rotation": 6 * wave(t, 2, 0.1)},
        "earb": lambda t: {"rotation": 6 * wave(t, 2, 0.3)},
        "armf": lambda t: {"rotation": 40 + 25 * wave(t)},
        "armb": lambda t: {"rotation": 10 * wave(t, 1, 0.5)},
        "body": lambda t: {"y": 1.5 * wave(t, 2, 0.25)},
        "eyes": lambda t: {"sy": blink(t, 0.35)},
    })
    # A hopping walk; the ears trail each hop.
    f.anim("walk", 24, True, {
        "body": lambda t: {"y": -10 * bounce(t, 2)},
        "legf": lambda t: {"rotation": 22 * wave(t)},
        "legb": lambda t: {"rotation": -22 * wave(t)},
        "armf": lambda t: {"rotation": -18 * wave(t)},
        "armb": lambda t: {"rotation": 18 * wave(t)},
        "earf": lambda t: {"rotation": 10 * bounce(t, 2, 0.15)},
        "earb": lambda t: {"rotation": 12 * bounce(t, 2, 0.25)},
        "head": lambda t: {"rotation": 2 * wave(t, 2)},
        "eyes": lambda t: {"sy": blink(t, 0.7)},
    })
    return f

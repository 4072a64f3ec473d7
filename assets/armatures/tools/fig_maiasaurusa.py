"""maiasaurusa: the village chief, an old duck-billed dinosaur with bushy white brows, a white
beard and a crown of leaves. Drawn facing left; about 360 art px tall, shown at 1.18: the
scenes give him 2 and 2.5 times the hero's scale in the call and at the party, where he is
1.3 and 1.7 of the hero's height (the cast sheet's half again); in the village, at the
hero's own scale, the staging shows him smaller."""
from rigkit import *
from fig_trex import leg, limb


def build():
    f = Figure("maiasaurusa", "maia", 1.18)
    f.root()
    tail = f.part("tail", (50, -175, 222, -34),
                  f'<path d="M58,-160 Q150,-140 214,-54 Q214,-40 198,-42 Q128,-70 50,-92 Z" {fill(ORANGE)}/>'
                  f'<circle cx="118" cy="-128" r="7" fill="{ORANGE_D}"/>'
                  f'<circle cx="160" cy="-98" r="5" fill="{ORANGE_D}"/>')
    body = f.part("body", (-56, -262, 98, -62),
                  f'<ellipse cx="20" cy="-158" rx="62" ry="92" transform="rotate(-8 20 -158)" {fill(ORANGE)}/>'
                  f'<ellipse cx="-6" cy="-142" rx="36" ry="68" transform="rotate(-10 -6 -142)" {fill(PEACH, 3)}/>'
                  f'<circle cx="62" cy="-200" r="8" fill="{ORANGE_D}"/>'
                  f'<circle cx="74" cy="-170" r="6" fill="{ORANGE_D}"/>'
                  + "".join(f'<ellipse cx="{x}" cy="{y}" rx="10" ry="6" transform="rotate({r} {x} {y})" {fill(LEAF, 2.5)}/>'
                            for x, y, r in ((-34, -222, 60), (-20, -214, 30), (-4, -211, 0), (12, -214, -30), (26, -222, -60)))
                  + f'<path d="M-38,-228 Q-4,-204 30,-228" fill="none" {stroke(2.5)}/>')
    leg_f = f.part("legf", (-40, -115, 48, 2), leg(0, 0, ORANGE))
    leg_b = f.part("legb", (-40, -115, 48, 2), leg(0, 0, ORANGE_D))
    mouth_in = f.part("mouthin", (-116, -268, -14, -240),
                      f'<ellipse cx="-64" cy="-256" rx="48" ry="10" {fill(MOUTH, 3)}/>')
    jaw = f.part("jaw", (-120, -266, -12, -226),
                 f'<path d="M-113,-261 L-22,-259 C-16,-250 -26,-243 -40,-242 L-95,-245 '
                 f'C-108,-247 -115,-253 -113,-261 Z" {fill(PEACH)}/>'
                 f'<circle cx="-56" cy="-238" r="6" {fill(WHITE, 2.5)}/>'
                 f'<circle cx="-44" cy="-234" r="7" {fill(WHITE, 2.5)}/>'
                 f'<circle cx="-32" cy="-238" r="6" {fill(WHITE, 2.5)}/>')
    head = f.part("head", (-126, -342, 50, -236),
                  f'<ellipse cx="-4" cy="-332" rx="7" ry="13" transform="rotate(-25 -4 -332)" {fill(LEAF, 3)}/>'
                  f'<ellipse cx="12" cy="-335" rx="7" ry="14" {fill(LEAF, 3)}/>'
                  f'<ellipse cx="28" cy="-330" rx="7" ry="13" transform="rotate(25 28 -330)" {fill(LEAF, 3)}/>'
                  f'<path d="M-8,-298 C-60,-302 -102,-294 -119,-279 C-125,-270 -119,-262 -106,-261 '
                  f'L-16,-259 Z" {fill(PEACH)}/>'
                  f'<ellipse cx="6" cy="-283" rx="40" ry="39" {fill(ORANGE)}/>'
                  f'<path d="M-8,-298 C-20,-290 -22,-270 -16,-259" fill="none" {stroke(3)}/>'
                  f'<ellipse cx="-102" cy="-281" rx="5" ry="3" fill="{INK}"/>'
                  f'<ellipse cx="-2" cy="-262" rx="9" ry="5" fill="{BLUSH}" opacity="0.8"/>'
                  f'<circle cx="24" cy="-300" r="5" fill="{ORANGE_D}"/>')
    eye_p = f.part("eye", (-30, -306, 6, -270), eye(-12, -288, 13, 15, look=(-3, 1)))
    brow = f.part("brow", (-36, -320, 10, -296),
                  f'<circle cx="-26" cy="-307" r="7" {fill(WHITE, 2.5)}/>'
                  f'<circle cx="-13" cy="-311" r="8" {fill(WHITE, 2.5)}/>'
                  f'<circle cx="0" cy="-307" r="7" {fill(WHITE, 2.5)}/>')
    sweat_p = f.part("sweat", (24, -336, 48, -298), sweat(36, -310, 8))
    arm_f = f.part("armf", (-82, -212, -14, -134),
                   limb("M-24,-200 Q-42,-172 -68,-156", ORANGE, 15) +
                   f'<circle cx="-72" cy="-152" r="9" {fill(ORANGE, 3)}/>')
    arm_b = f.part("armb", (-62, -220, 8, -140),
                   limb("M-4,-208 Q-22,-180 -48,-164", ORANGE_D, 14) +
                   f'<circle cx="-52" cy="-160" r="9" {fill(ORANGE_D, 3)}/>')

    f.bone("body", "root", (15, -100), body, z=4)
    f.bone("armb", "body", (-4, -208), arm_b, z=1)
    f.bone("legb", "body", (32, -98), leg_b, z=2)
    f.bone("tail", "body", (62, -128), tail, z=3)
    f.bone("legf", "body", (2, -95), leg_f, z=5)
    f.bone("head", "body", (0, -244), head, z=8, scale=(1.2, 1.2))  # a big friendly head
    f.bone("mouthin", "head", (-64, -256), mouth_in, z=6)
    f.bone("jaw", "head", (-20, -256), jaw, z=7)
    f.bone("eye", "head", (-12, -288), eye_p, z=9)
    f.bone("brow", "head", (-13, -306), brow, z=10)
    f.bone("sweat", "head", (36, -318), sweat_p, z=11, scale=(0.01, 0.01))
    f.bone("armf", "body", (-24, -200), arm_f, z=12)

    # Pacing with worry: head low and shaking, hands wringing, a drop of sweat.
    f.anim("worrywalk", 36, True, {
        "body": lambda t: {"y": 6 * math.sin(2 * math.pi * t) ** 2, "rotation": -4 + 2 * wave(t)},
        "legf": lambda t: {"rotation": 20 * wave(t)},
        "legb": lambda t: {"rotation": -20 * wave(t)},
        "head": lambda t: {"rotation": -7 + 5 * wave(t, 2)},
        "brow": lambda t: {"y": 2, "rotation": 8},
        "armf": lambda t: {"rotation": -28 + 8 * wave(t, 3)},
        "armb": lambda t: {"rotation": -28 - 8 * wave(t, 3)},
        "tail": lambda t: {"rotation": 6 * wave(t, 1, 0.25)},
        "sweat": lambda t: {"sx": 1, "sy": 1, "y": 10 * t, "opacity": 255 * (1 - smooth(0.7, 1.0, t))},
        "eye": lambda t: {"sy": blink(t, 0.5)},
    })
    # One long sigh: breathe in and rise, then slump with the head down; the pose holds.
    f.anim("sigh", 48, False, {
        "body": lambda t: {"y": -6 * smooth(0, 0.35, t) + 12 * smooth(0.4, 0.8, t),
                           "rotation": -6 * smooth(0.4, 0.8, t)},
        "head": lambda t: {"rotation": 6 * smooth(0, 0.35, t) - 18 * smooth(0.4, 0.8, t)},
        "jaw": lambda t: {"rotation": -10 * (smooth(0.4, 0.55, t) - smooth(0.75, 0.95, t))},
        "eye": lambda t: {"sy": 1 - 0.6 * smooth(0.4, 0.6, t)},
        "brow": lambda t: {"y": 3 * smooth(0.4, 0.8, t), "rotation": 10 * smooth(0.4, 0.8, t)},
        "armf": lambda t: {"rotation": 10 * smooth(0, 0.35, t) - 25 * smooth(0.4, 0.8, t)},
        "armb": lambda t: {"rotation": 10 * smooth(0, 0.35, t) - 25 * smooth(0.4, 0.8, t)},
        "tail": lambda t: {"rotation": 8 * smooth(0.4, 0.8, t)},
    })
    f.anim("idle", 48, True, {
        "body": lambda t: {"y": 1.5 * wave(t)},
        "head": lambda t: {"rotation": 2 * wave(t, 1, 0.2)},
        "armf": lambda t: {"rotation": 3 * wave(t, 1, 0.3)},
        "armb": lambda t: {"rotation": 3 * wave(t, 1, 0.5)},
        "tail": lambda t: {"rotation": 4 * wave(t, 1, 0.4)},
        "eye": lambda t: {"sy": blink(t, 0.75)},
    })
    f.anim("talk1", 48, True, {
        "jaw": lambda t: {"rotation": -talk_jaw(t, 6, 12, 0.2)},
        "head": lambda t: {"rotation": 3 * wave(t, 2) - 1},
        "body": lambda t: {"y": 1.5 * wave(t, 2, 0.25)},
        "armf": lambda t: {"rotation": 25 + 20 * wave(t, 1)},
        "armb": lambda t: {"rotation": 6 * wave(t, 1, 0.5)},
        "brow": lambda t: {"y": -2 * bounce(t, 2)},
        "tail": lambda t: {"rotation": 4 * wave(t, 1, 0.3)},
        "eye": lambda t: {"sy": blink(t, 0.4)},
    })
    return f

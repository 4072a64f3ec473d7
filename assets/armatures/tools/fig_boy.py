"""boya, the crying boy, and boyb, the lost little princess he finds. One child rig drawn
twice: facing left, about 280 art px tall, with two-bone arms for rubbing eyes, hugging and
waving."""
from rigkit import *
from fig_trex import limb

# The boy is shown at 0.6 of the hero's scale where he rides with the group and at 0.5 in the
# call: drawn at 1.47 he is 0.38 and 0.32 of the hero there, about the third of the cast
# sheet. Where he stands at the hero's own scale (the crying boy) or at 1.5 times it (the
# hug), the staging makes him larger. The princess is shown only in the hug, at twice his
# scale: drawn at 0.71 she meets him there a little taller than he is.
BOY_SCALE = 1.47
PRINCESS_SCALE = 0.71


def closed_eyes(cx, cy):
    """Squeezed-shut eyes: two arcs, for sobbing and for a happy hug."""
    return (f'<path d="M{cx - 20},{cy + 2} q7,-9 14,0 M{cx + 4},{cy + 2} q7,-9 14,0" '
            f'fill="none" {stroke(4)}/>')


def sobbing_eyes(cx, cy):
    """Eyes screwed up in tears under brows raised in the middle: crying, where the happy
    arcs of the hug would read as laughing."""
    return (f'<path d="M{cx - 20},{cy - 4} l12,5 l-12,5 M{cx + 18},{cy - 4} l-12,5 l12,5" '
            f'fill="none" {stroke(4)}/>'
            f'<path d="M{cx - 21},{cy - 11} l13,-6 M{cx + 5},{cy - 17} l13,6" fill="none" {stroke(3.5)}/>')


def wailing_mouth(cx, bottom, w, h):
    """A wailing mouth, corners down: a round top over a flat lower lip."""
    x0, x1 = cx - w / 2, cx + w / 2
    return (f'<path d="M{x0},{bottom} Q{cx},{bottom - 2 * h} {x1},{bottom} Z" {fill(MOUTH, 3)}/>'
            f'<ellipse cx="{cx}" cy="{bottom - h * 0.3}" rx="{w * 0.2}" ry="{h * 0.18}" fill="{TONGUE}"/>')


def kid(name, prefix, scale, shirt, shirt_d, lower, hair, shoes, princess):
    f = Figure(name, prefix, scale)
    f.root()

    # Each leg is drawn under its own hip, so both show (drawn at one place, one hid the other).
    def leg(color, dx):
        top = (f'<rect x="-12" y="-97" width="24" height="44" rx="9" {fill(lower)}/>' if not princess else
               f'<rect x="-7" y="-90" width="14" height="40" rx="6" {fill(SKIN)}/>')
        return (f'<g transform="translate({dx},0)">'
                f'<rect x="-7" y="-62" width="14" height="50" rx="6" {fill(color)}/>'
                + (f'<rect x="-8" y="-30" width="16" height="16" rx="5" {fill(WHITE, 3)}/>' if princess else "")
                + f'<ellipse cx="-8" cy="-9" rx="17" ry="9" {fill(shoes)}/>' + top + '</g>')

    def upper(color, x):
        return limb(f"M{x},-152 L{x},-128", color, 16)

    def fore(color, x):
        return limb(f"M{x},-128 L{x},-108", color, 12) + f'<circle cx="{x}" cy="-102" r="8" {fill(SKIN, 3)}/>'

    leg_f = f.part("legf", (-38, -102, 8, 2), leg(SKIN, -8))
    leg_b = f.part("legb", (-21, -102, 25, 2), leg(SKIN_D, 9))
    if princess:
        torso = (f'<path d="M-24,-160 L24,-160 L44,-80 Q0,-70 -44,-80 Z" {fill(shirt)}/>'
                 f'<path d="M-42,-84 Q0,-74 42,-84" fill="none" {stroke(3, WHITE)}/>'
                 f'<circle cx="-6" cy="-140" r="5" fill="{YELLOW}" {stroke(2)}/>')
        body_box = (-50, -166, 50, -70)
    else:
        torso = (f'<rect x="-28" y="-162" width="56" height="74" rx="16" {fill(shirt)}/>'
                 f'<path d="M-28,-104 h56" {stroke(3)}/>'
                 f'<circle cx="-10" cy="-130" r="9" fill="{YELLOW}" {stroke(2)}/>')
        body_box = (-34, -168, 34, -84)
    body = f.part("body", body_box, torso)
    arm_fu = f.part("armfu", (-28, -162, 0, -118), upper(shirt, -14))
    arm_bu = f.part("armbu", (0, -162, 28, -118), upper(shirt_d, 14))
    arm_ff = f.part("armff", (-28, -138, 0, -90), fore(SKIN, -14))
    arm_bf = f.part("armbf", (0, -138, 28, -90), fore(SKIN_D, 14))

    if princess:
        back_hair = (f'<circle cx="40" cy="-214" r="17" {fill(hair)}/>'
                     f'<circle cx="-48" cy="-218" r="14" {fill(hair)}/>')
        front_hair = (f'<path d="M-52,-212 C-56,-264 42,-268 50,-206 C36,-228 8,-236 -12,-230 '
                      f'C-26,-238 -46,-232 -52,-212 Z" {fill(hair)}/>'
                      f'<path d="M-22,-256 l6,-22 l10,14 l10,-18 l10,18 l10,-14 l4,24 Z" {fill(YELLOW, 3)}/>'
                      f'<circle cx="8" cy="-262" r="4" fill="{RED}"/>')
        head_box = (-70, -290, 64, -150)
    else:
        back_hair = ""
        front_hair = (f'<path d="M-53,-208 C-58,-266 44,-272 50,-204 C42,-226 14,-236 -8,-230 '
                      f'C-22,-242 -46,-232 -53,-208 Z" {fill(hair)}/>'
                      f'<path d="M-4,-254 q6,-16 20,-14 q-8,6 -6,14" {fill(hair, 3)}/>')
        head_box = (-64, -276, 60, -150)
    head = f.part("head", head_box,
                  back_hair +
                  f'<rect x="-8" y="-168" width="16" height="14" {fill(SKIN, 3)}/>'
                  f'<circle cx="-4" cy="-205" r="48" {fill(SKIN)}/>'
                  f'<circle cx="34" cy="-200" r="9" {fill(SKIN, 3)}/>'
                  f'<ellipse cx="-38" cy="-186" rx="9" ry="6" fill="{BLUSH}" opacity="0.8"/>'
                  f'<ellipse cx="0" cy="-186" rx="9" ry="6" fill="{BLUSH}" opacity="0.8"/>'
                  f'<path d="M-46,-198 q-6,6 -2,10" fill="none" {stroke(3)}/>'
                  + front_hair)
    eyes = f.part("eyes", (-46, -224, 4, -192),
                  eye(-32, -208, 8, 11, look=(-2, 1)) + eye(-8, -208, 9, 12, look=(-2, 1)))
    shut = f.part("shut", (-46, -218, 4, -198), closed_eyes(-22, -206))
    mouth = f.part("mouth", (-36, -184, -4, -168), open_mouth(-20, -182, 22, 13))
    sob = f.part("sob", (-46, -228, 4, -194), sobbing_eyes(-22, -206))
    wail = f.part("wail", (-36, -188, -4, -166), wailing_mouth(-20, -170, 22, 9))
    tear_l = f.part("tearl", (-42, -204, -24, -178), tear(-33, -188, 6))
    tear_r = f.part("tearr", (-18, -204, 0, -178), tear(-9, -188, 6))

    f.bone("body", "root", (0, -95), body, z=4)
    f.bone("armbu", "body", (14, -152), arm_bu, z=1)
    f.bone("armbf", "armbu", (14, -128), arm_bf, z=2)
    f.bone("legb", "body", (9, -92), leg_b, z=3)
    f.bone("legf", "body", (-8, -92), leg_f, z=5)
    f.bone("head", "body", (0, -160), head, z=6)
    f.bone("eyes", "head", (-20, -208), eyes, z=7)
    f.bone("shut", "head", (-22, -206), shut, z=8, scale=(0.01, 0.01))
    f.bone("mouth", "head", (-20, -182), mouth, z=9, scale=(1, 0.15))
    f.bone("tearl", "head", (-33, -196), tear_l, z=10, scale=(0.01, 0.01))
    f.bone("tearr", "head", (-9, -196), tear_r, z=11, scale=(0.01, 0.01))
    f.bone("sob", "head", (-22, -206), sob, z=8, scale=(0.01, 0.01))
    f.bone("wail", "head", (-20, -170), wail, z=9, scale=(0.01, 0.01))
    f.bone("armfu", "body", (-14, -152), arm_fu, z=12)
    f.bone("armff", "armfu", (-14, -128), arm_ff, z=13)
    return f


# Arm angles are clockwise on screen: 0 hangs down, 90 points forward (left), 180 straight up.
def crying_face(t, sobs):
    return {
        "eyes": lambda t: {"sy": 0.02},
        "sob": lambda t: {"sx": 1, "sy": 1},
        "mouth": lambda t: {"sy": 0.01},
        "tearl": lambda t: {"sx": 1, "sy": 1, "y": 34 * (t * 2 % 1), "opacity": 255 * (1 - smooth(0.6, 1, t * 2 % 1))},
        "tearr": lambda t: {"sx": 1, "sy": 1, "y": 34 * ((t * 2 + 0.5) % 1),
                            "opacity": 255 * (1 - smooth(0.6, 1, (t * 2 + 0.5) % 1))},
    }


def add_shared(f):
    """Animations both children play."""
    f.anim("runhug", 16, True, {
        "body": lambda t: {"y": -6 * bounce(t, 2), "rotation": -7},
        "legf": lambda t: {"rotation": 34 * wave(t)},
        "legb": lambda t: {"rotation": -34 * wave(t)},
        "armfu": lambda t: {"rotation": 88 + 8 * wave(t, 2)},
        "armff": lambda t: {"rotation": 8},
        "armbu": lambda t: {"rotation": 98 - 8 * wave(t, 2)},
        "armbf": lambda t: {"rotation": 8},
        "head": lambda t: {"rotation": 6 + 2 * wave(t, 2)},
        "mouth": lambda t: {"sy": 0.75},
    })
    # Arms close around the friend, then a slow happy rocking; the pose holds at the end.
    hold = lambda t: smooth(0, 0.08, t)
    f.anim("hug", 120, False, {
        "armfu": lambda t: {"rotation": 88 - 16 * hold(t)},
        "armff": lambda t: {"rotation": 8 + 55 * hold(t)},
        "armbu": lambda t: {"rotation": 98 - 16 * hold(t)},
        "armbf": lambda t: {"rotation": 8 + 55 * hold(t)},
        "body": lambda t: {"rotation": -5 * hold(t) + 3 * wave(t, 3) * hold(t)},
        "head": lambda t: {"rotation": -10 * hold(t)},
        "eyes": lambda t: {"sy": 1 - 0.98 * hold(t)},
        "shut": lambda t: {"sx": 0.01 + 0.99 * hold(t), "sy": 0.01 + 0.99 * hold(t)},
        "mouth": lambda t: {"sy": 0.15 + 0.3 * hold(t)},
    })
    f.anim("talk1", 48, True, {
        "mouth": lambda t: {"sy": talk_mouth(t, 6, seed=0.5)},
        "head": lambda t: {"rotation": 4 * wave(t, 2)},
        "body": lambda t: {"y": 1.5 * wave(t, 2, 0.25)},
        "armfu": lambda t: {"rotation": 35 + 20 * wave(t)},
        "armff": lambda t: {"rotation": 40 + 15 * wave(t, 2)},
        "armbu": lambda t: {"rotation": 8 * wave(t, 1, 0.5)},
        "eyes": lambda t: {"sy": blink(t, 0.6)},
    })
    f.anim("bye", 24, True, {
        "armfu": lambda t: {"rotation": 75},
        "armff": lambda t: {"rotation": 75 + 25 * wave(t, 2)},
        "armbu": lambda t: {"rotation": 6 * wave(t)},
        "body": lambda t: {"rotation": 3 * wave(t)},
        "head": lambda t: {"rotation": 5 * wave(t)},
        "mouth": lambda t: {"sy": 0.5},
        "eyes": lambda t: {"sy": blink(t, 0.3)},
    })


def build():
    boy = kid("boya", "boya", BOY_SCALE, RED, RED_D, JEANS, BROWN, BROWN, princess=False)
    # Sobbing: shoulders shaking, fists rubbing the eyes, a wailing mouth, tears running.
    cry = {
        "body": lambda t: {"y": -2.5 * bounce(t, 4), "rotation": 1.5 * wave(t, 2)},
        "head": lambda t: {"rotation": -6 + 4 * wave(t, 1), "y": -1.5 * bounce(t, 4)},
        "armfu": lambda t: {"rotation": 120 + 6 * wave(t, 4)},
        "armff": lambda t: {"rotation": 80 + 10 * wave(t, 4, 0.25)},
        "armbu": lambda t: {"rotation": 140 + 6 * wave(t, 4, 0.5)},
        "armbf": lambda t: {"rotation": 60 + 10 * wave(t, 4, 0.75)},
        "wail": lambda t: {"sx": 1, "sy": 0.85 + 0.25 * wave(t, 4)},
    }
    cry.update(crying_face(None, 4))
    boy.anim("cry", 48, True, cry)
    crytalk = {
        "body": lambda t: {"y": -2 * bounce(t, 3)},
        "head": lambda t: {"rotation": -4 + 4 * wave(t, 2), "y": -1 * bounce(t, 3)},
        "armfu": lambda t: {"rotation": 30 + 10 * wave(t)},
        "armff": lambda t: {"rotation": 70 + 30 * smooth(0.4, 0.5, t) - 30 * smooth(0.7, 0.8, t)},
        "armbu": lambda t: {"rotation": 20 + 6 * wave(t, 1, 0.5)},
        "armbf": lambda t: {"rotation": 50},
        "wail": lambda t: {"sx": 1, "sy": talk_mouth(t, 6, closed=0.3, opened=1.0, seed=0.2)},
    }
    crytalk.update(crying_face(None, 3))
    boy.anim("crytalk", 48, True, crytalk)
    boy.anim("walk", 24, True, {
        "body": lambda t: {"y": 4 * math.sin(2 * math.pi * t) ** 2},
        "legf": lambda t: {"rotation": 24 * wave(t)},
        "legb": lambda t: {"rotation": -24 * wave(t)},
        "armfu": lambda t: {"rotation": -22 * wave(t)},
        "armff": lambda t: {"rotation": 12 - 6 * wave(t)},
        "armbu": lambda t: {"rotation": 22 * wave(t)},
        "armbf": lambda t: {"rotation": 12 + 6 * wave(t)},
        "head": lambda t: {"rotation": 2 * wave(t, 2)},
        "eyes": lambda t: {"sy": blink(t, 0.4)},
    })
    add_shared(boy)

    girl = kid("boyb", "boyb", PRINCESS_SCALE, PINK, "#e0709f", PINK, YELLOW, RED, princess=True)
    add_shared(girl)
    return [boy, girl]

"""T-Rex: the hero, a friendly green tyrannosaur. Drawn facing left (the scenes mirror him
to walk right); about 320 art px tall, shown twice that (644 units) at scale 1, so the
walk scenes' 0.2 gives a 129-unit hero. The followers hang inside him from his box's lower
left corner, below his feet: the riding boy by his tail, the sidekick (whose origin lies
ahead of his own feet) under his tail, clear of his legs."""
from rigkit import *


def limb(path, color, width):
    """An outlined tube along a path: the arm and claw style of the dinosaurs."""
    return (f'<path d="{path}" fill="none" {stroke(width + 2 * INK_W)}/>'
            f'<path d="{path}" fill="none" stroke="{color}" stroke-width="{width}" stroke-linecap="round"/>')


def leg(dx, dy, color):
    return (f'<ellipse cx="{-4 + dx}" cy="{-9 + dy}" rx="31" ry="12" {fill(color)}/>'
            f'<circle cx="{-30 + dx}" cy="{-6 + dy}" r="4" fill="{WHITE}" {stroke(2)}/>'
            f'<circle cx="{-20 + dx}" cy="{-1 + dy}" r="4" fill="{WHITE}" {stroke(2)}/>'
            f'<rect x="{-12 + dx}" y="{-58 + dy}" width="32" height="50" rx="14" {fill(color)}/>'
            f'<ellipse cx="{10 + dx}" cy="{-72 + dy}" rx="33" ry="37" {fill(color)}/>')


def build():
    f = Figure("T-Rex", "trex", 2.0)
    f.root()

    tail = f.part("tail", (45, -170, 215, -38),
                  f'<path d="M62,-152 Q150,-138 207,-60 Q208,-46 194,-49 Q128,-74 56,-86 Z" {fill(GREEN)}/>'
                  f'<circle cx="120" cy="-131" r="7" fill="{GREEN_D}"/>'
                  f'<circle cx="160" cy="-103" r="5" fill="{GREEN_D}"/>')
    body = f.part("body", (-55, -228, 110, -60),
                  f'<circle cx="62" cy="-196" r="13" {fill(GREEN_D)}/>'
                  f'<circle cx="86" cy="-166" r="12" {fill(GREEN_D)}/>'
                  f'<circle cx="97" cy="-133" r="10" {fill(GREEN_D)}/>'
                  f'<ellipse cx="22" cy="-140" rx="68" ry="78" transform="rotate(-12 22 -140)" {fill(GREEN)}/>'
                  f'<ellipse cx="-8" cy="-128" rx="40" ry="58" transform="rotate(-15 -8 -128)" {fill(CREAM, 3)}/>'
                  f'<path d="M-30,-150 q12,5 24,0 M-34,-125 q14,5 28,0 M-30,-100 q12,5 24,0" fill="none" {stroke(2, GREEN_D)}/>')
    leg_f = f.part("legf", (-40, -115, 48, 2), leg(0, 0, GREEN))
    leg_b = f.part("legb", (-40, -115, 48, 2), leg(0, 0, GREEN_D))
    mouth_in = f.part("mouthin", (-122, -236, -2, -196),
                      f'<ellipse cx="-62" cy="-220" rx="56" ry="17" {fill(MOUTH, 3)}/>'
                      f'<ellipse cx="-70" cy="-212" rx="26" ry="7" fill="{TONGUE}"/>')
    jaw = f.part("jaw", (-124, -234, 16, -190),
                 f'<path d="M-116,-228 L-14,-228 C6,-228 10,-210 -6,-200 C-32,-192 -82,-194 -106,-205 '
                 f'C-119,-211 -121,-222 -116,-228 Z" {fill(CREAM)}/>')
    head = f.part("head", (-132, -320, 52, -200),
                  f'<path d="M40,-248 C46,-296 8,-316 -36,-313 C-86,-310 -121,-290 -127,-262 '
                  f'C-131,-240 -123,-229 -106,-227 L-20,-225 C6,-224 22,-218 30,-208 '
                  f'C44,-220 42,-234 40,-248 Z" {fill(GREEN)}/>'
                  f'<path d="M-110,-226 l5,9 l5,-9 M-92,-226 l5,9 l5,-9 M-74,-226 l5,9 l5,-9" fill="{WHITE}" {stroke(2)}/>'
                  f'<ellipse cx="-112" cy="-271" rx="5" ry="3.5" fill="{INK}"/>'
                  f'<ellipse cx="-76" cy="-243" rx="13" ry="7" fill="{BLUSH}" opacity="0.8"/>'
                  f'<circle cx="4" cy="-293" r="7" fill="{GREEN_D}"/>'
                  f'<circle cx="22" cy="-276" r="5" fill="{GREEN_D}"/>'
                  f'<path d="M-63,-296 Q-46,-304 -30,-297" fill="none" {stroke(4)}/>')
    eye_p = f.part("eye", (-66, -292, -24, -244), eye(-45, -268, 17, 20, look=(-4, 1)))
    arm_f = f.part("armf", (-76, -176, -20, -136),
                   limb("M-30,-166 Q-48,-148 -63,-152", GREEN, 12) +
                   f'<circle cx="-68" cy="-156" r="3.5" fill="{WHITE}" {stroke(2)}/>'
                   f'<circle cx="-67" cy="-147" r="3.5" fill="{WHITE}" {stroke(2)}/>')
    arm_b = f.part("armb", (-54, -184, 6, -142),
                   limb("M-6,-174 Q-24,-156 -40,-160", GREEN_D, 11))
    think = f.part("think", (26, -420, 150, -306),
                   f'<circle cx="36" cy="-316" r="6" {fill(WHITE, 3)}/>'
                   f'<circle cx="54" cy="-338" r="9" {fill(WHITE, 3)}/>'
                   f'<path d="M70,-372 a18,18 0 0 1 22,-28 a22,22 0 0 1 38,4 a18,18 0 0 1 10,30 '
                   f'a20,20 0 0 1 -32,10 a20,20 0 0 1 -38,-16 Z" {fill(WHITE, 3)}/>'
                   f'<circle cx="88" cy="-376" r="5" fill="{GREEN_D}"/>'
                   f'<circle cx="104" cy="-376" r="5" fill="{GREEN_D}"/>'
                   f'<circle cx="120" cy="-376" r="5" fill="{GREEN_D}"/>')

    f.bone("body", "root", (15, -100), body, z=4)
    f.bone("armb", "body", (-6, -174), arm_b, z=1)
    f.bone("legb", "body", (32, -98), leg_b, z=2)
    f.bone("tail", "body", (70, -120), tail, z=3)
    f.bone("legf", "body", (2, -95), leg_f, z=5)
    f.bone("head", "body", (-10, -208), head, z=8)
    f.bone("mouthin", "head", (-62, -220), mouth_in, z=6)
    f.bone("jaw", "head", (-8, -222), jaw, z=7)
    f.bone("eye", "head", (-45, -268), eye_p, z=9)
    f.bone("think", "head", (34, -314), think, z=11, scale=(0.01, 0.01))
    f.bone("armf", "body", (-30, -166), arm_f, z=10)

    def legs(t, swing=22, phase=0.0):
        s = wave(t, 1, phase)
        return s * swing

    # Walking: legs swing opposite, the body dips when they spread so the feet stay down.
    f.anim("walk", 24, True, {
        "body": lambda t: {"y": 7 * math.sin(2 * math.pi * t) ** 2, "rotation": 2 * wave(t)},
        "legf": lambda t: {"rotation": legs(t)},
        "legb": lambda t: {"rotation": -legs(t)},
        "tail": lambda t: {"rotation": 7 * wave(t, 1, 0.25)},
        "head": lambda t: {"rotation": -3 * wave(t, 2, 0.1)},
        "armf": lambda t: {"rotation": -16 * wave(t)},
        "armb": lambda t: {"rotation": 16 * wave(t)},
        "eye": lambda t: {"sy": blink(t, 0.6)},
    })
    f.anim("stand", 48, True, {
        "body": lambda t: {"y": 1.5 * wave(t)},
        "head": lambda t: {"rotation": 1.5 * wave(t, 1, 0.2)},
        "tail": lambda t: {"rotation": 4 * wave(t, 1, 0.4)},
        "armf": lambda t: {"rotation": 4 * wave(t, 1, 0.3)},
        "armb": lambda t: {"rotation": 4 * wave(t, 1, 0.5)},
        "eye": lambda t: {"sy": blink(t, 0.7)},
    })
    # Speech: the jaw drops (negative turns the front of the jaw down) with a little nod.
    f.anim("talk1", 48, True, {
        "jaw": lambda t: {"rotation": -talk_jaw(t, 6, 18)},
        "head": lambda t: {"rotation": 3 * wave(t, 2) - 1},
        "body": lambda t: {"y": 1.5 * wave(t, 2, 0.25)},
        "armf": lambda t: {"rotation": 12 * wave(t, 1)},
        "armb": lambda t: {"rotation": 8 * wave(t, 1, 0.5)},
        "tail": lambda t: {"rotation": 4 * wave(t, 1, 0.3)},
        "eye": lambda t: {"sy": blink(t, 0.45)},
    })
    f.anim("talk", 24, True, {
        "jaw": lambda t: {"rotation": -talk_jaw(t, 3, 20, 0.4)},
        "head": lambda t: {"rotation": 5 * wave(t, 1) - 2},
        "armf": lambda t: {"rotation": 45 + 15 * wave(t, 2)},
        "armb": lambda t: {"rotation": 10 * wave(t, 1)},
        "body": lambda t: {"y": 2 * wave(t, 2)},
        "tail": lambda t: {"rotation": 6 * wave(t, 1, 0.25)},
    })
    # Lively speech with both arms, for the hero's questions and ideas.
    f.anim("talk2", 36, True, {
        "jaw": lambda t: {"rotation": -talk_jaw(t, 4, 20, 0.9)},
        "head": lambda t: {"rotation": 5 * wave(t, 1), "y": -2 * bounce(t, 2)},
        "body": lambda t: {"y": -3 * bounce(t, 2), "rotation": 2 * wave(t)},
        "armf": lambda t: {"rotation": 30 + 28 * wave(t, 1)},
        "armb": lambda t: {"rotation": 30 - 28 * wave(t, 1)},
        "tail": lambda t: {"rotation": 8 * wave(t, 2)},
        "eye": lambda t: {"sy": blink(t, 0.8)},
    })
    f.anim("think", 48, True, {
        "head": lambda t: {"rotation": 9 + 2 * wave(t)},
        "armf": lambda t: {"rotation": 62 + 4 * wave(t, 2)},
        "body": lambda t: {"rotation": 3, "y": 1 * wave(t)},
        "tail": lambda t: {"rotation": 6 * wave(t, 2)},
        "eye": lambda t: {"y": -2, "sy": blink(t, 0.3)},
        "think": lambda t: {"sx": 1 + 0.05 * wave(t), "sy": 1 + 0.05 * wave(t)},
    })
    # A happy hop: up with arms raised, mouth wide, tail wagging.
    f.anim("happy", 16, True, {
        "body": lambda t: {"y": -24 * bounce(t)},
        "legf": lambda t: {"rotation": -12 * bounce(t)},
        "legb": lambda t: {"rotation": 14 * bounce(t)},
        "armf": lambda t: {"rotation": 60 + 30 * bounce(t)},
        "armb": lambda t: {"rotation": 60 + 30 * bounce(t)},
        "jaw": lambda t: {"rotation": -14},
        "head": lambda t: {"rotation": 6 * bounce(t)},
        "tail": lambda t: {"rotation": 12 * wave(t)},
    })
    return f

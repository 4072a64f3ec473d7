"""fox: the teacher of the shape lesson, standing with a pointer. The lesson board has the
fox at its left and the shapes to its right, so the fox faces right (drawn facing left like
the others, mirrored by its root bone); about 275 art px tall, shown at 0.8.
"go" presents one shape: point at the shapes while speaking, then back to rest."""
from rigkit import *
from fig_trex import limb

FOX = "#f58a2e"
FOX_D = "#d06a18"
SOCK = "#6b3b22"


def build():
    f = Figure("fox", "fox", 1.0)
    f.root(mirror=True)

    def leg(color, x):
        return (f'<rect x="{x - 10}" y="-92" width="20" height="60" rx="9" {fill(color)}/>'
                f'<rect x="{x - 10}" y="-44" width="20" height="36" rx="8" {fill(SOCK)}/>'
                f'<ellipse cx="{x - 7}" cy="-8" rx="15" ry="8" {fill(SOCK)}/>')
    leg_f = f.part("legf", (-30, -98, 16, 2), leg(FOX, -8))
    leg_b = f.part("legb", (-14, -98, 32, 2), leg(FOX_D, 10))
    tail = f.part("tail", (14, -214, 130, -84),
                  f'<path d="M24,-92 C70,-96 120,-130 116,-180 C113,-210 86,-214 76,-196 '
                  f'C90,-160 60,-122 22,-118 Z" {fill(FOX)}/>'
                  f'<path d="M116,-180 C113,-210 86,-214 76,-196 C86,-188 100,-182 116,-180 Z" {fill(WHITE, 3)}/>')
    body = f.part("body", (-46, -190, 46, -76),
                  f'<ellipse cx="0" cy="-132" rx="40" ry="54" {fill(FOX)}/>'
                  f'<ellipse cx="-10" cy="-128" rx="22" ry="40" {fill(WHITE, 3)}/>')
    ear_b = f.part("earb", (-2, -282, 40, -228),
                   f'<path d="M4,-240 L26,-278 L36,-232 Z" {fill(FOX_D)}/>')
    head = f.part("head", (-76, -272, 48, -170),
                  f'<path d="M-40,-240 L-30,-268 L-12,-246 Z" {fill(FOX)}/>'
                  f'<path d="M-34,-245 L-29,-260 L-20,-248 Z" fill="{SOCK}"/>'
                  f'<path d="M40,-214 C40,-246 16,-258 -8,-256 C-36,-254 -46,-232 -70,-206 '
                  f'C-56,-190 -30,-178 -4,-176 C24,-176 40,-190 40,-214 Z" {fill(FOX)}/>'
                  f'<path d="M-70,-206 C-56,-190 -30,-178 -4,-176 C8,-180 6,-196 -14,-200 '
                  f'C-34,-202 -50,-204 -70,-206 Z" {fill(WHITE, 3)}/>'
                  f'<ellipse cx="-69" cy="-207" rx="7" ry="5.5" fill="{INK}"/>'
                  f'<ellipse cx="10" cy="-200" rx="9" ry="5" fill="{BLUSH}" opacity="0.8"/>')
    eyes = f.part("eyes", (-40, -238, 6, -208), eye(-28, -223, 8, 10, look=(-2, 1)) + eye(-6, -223, 9, 11, look=(-2, 1)))
    mouth = f.part("mouth", (-52, -196, -28, -182), open_mouth(-40, -194, 16, 10))
    arm_b = f.part("armb", (-2, -168, 26, -104),
                   limb("M12,-158 Q14,-132 10,-112", FOX_D, 14) + f'<circle cx="10" cy="-110" r="8" {fill(WHITE, 3)}/>')
    arm_f = f.part("armf", (-32, -166, 2, -100),
                   limb("M-16,-156 Q-20,-130 -16,-112", FOX, 14) + f'<circle cx="-16" cy="-108" r="8" {fill(WHITE, 3)}/>')
    stick = f.part("stick", (-30, -112, -2, 0),
                   f'<path d="M-16,-108 L-16,-8" {stroke(10)}/><path d="M-16,-108 L-16,-8" stroke="{BROWN_L}" stroke-width="5" stroke-linecap="round"/>'
                   f'<circle cx="-16" cy="-8" r="6" {fill(RED, 3)}/>')

    f.bone("body", "root", (0, -90), body, z=4)
    f.bone("armb", "body", (12, -158), arm_b, z=1)
    f.bone("tail", "body", (24, -100), tail, z=2)
    f.bone("legb", "body", (10, -88), leg_b, z=3)
    f.bone("legf", "body", (-8, -88), leg_f, z=5)
    f.bone("head", "body", (0, -182), head, z=7)
    f.bone("earb", "head", (20, -238), ear_b, z=6)
    f.bone("eyes", "head", (-17, -223), eyes, z=8)
    f.bone("mouth", "head", (-40, -194), mouth, z=9, scale=(1, 0.15))
    f.bone("armf", "body", (-16, -156), arm_f, z=11)
    f.bone("stick", "armf", (-16, -108), stick, z=10)

    up = lambda t: smooth(0.02, 0.18, t) * (1 - smooth(0.82, 0.97, t))
    talking = lambda t: smooth(0.08, 0.12, t) * (1 - smooth(0.78, 0.82, t))
    f.anim("go", 72, False, {
        "armf": lambda t: {"rotation": 118 * up(t) + 6 * wave(t, 5) * up(t)},
        "stick": lambda t: {"rotation": -20 * up(t)},
        "armb": lambda t: {"rotation": 25 * up(t)},
        "head": lambda t: {"rotation": 4 * wave(t, 4) * talking(t) - 3 * up(t)},
        "mouth": lambda t: {"sy": 0.15 + (talk_mouth(t, 10, seed=0.3) - 0.15) * talking(t)},
        "tail": lambda t: {"rotation": 10 * wave(t, 3)},
        "earb": lambda t: {"rotation": -12 * bounce(t, 3) * talking(t)},
        "body": lambda t: {"rotation": -4 * up(t), "y": 1.5 * wave(t, 4)},
        "eyes": lambda t: {"sy": blink(t, 0.9)},
    })
    return f

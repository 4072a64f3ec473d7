"""mushroom: the mushrooms the hero picks up on the forest walk. A red cap with white spots
on a cream stem with a little face, origin at the foot of the stem. About 100 art px,
300 units at scale 1; the walk shows them at 0.1 to 0.3."""
from rigkit import *


def build():
    f = Figure("mushroom", "mogu", 3.0)
    f.root()
    stem = f.part("stem", (-34, -66, 34, 2),
                  f'<path d="M-24,-2 Q-30,-40 -20,-62 L20,-62 Q30,-40 24,-2 Q0,4 -24,-2 Z" {fill(CREAM)}/>'
                  f'<ellipse cx="-13" cy="-26" rx="6" ry="4" fill="{BLUSH}" opacity="0.8"/>'
                  f'<ellipse cx="13" cy="-26" rx="6" ry="4" fill="{BLUSH}" opacity="0.8"/>')
    face = f.part("face", (-20, -46, 20, -20),
                  f'<ellipse cx="-9" cy="-38" rx="3.5" ry="5" fill="{EYE}"/>'
                  f'<ellipse cx="9" cy="-38" rx="3.5" ry="5" fill="{EYE}"/>'
                  f'<path d="M-6,-28 Q0,-22 6,-28" fill="none" {stroke(3)}/>')
    cap = f.part("cap", (-56, -112, 56, -50),
                 f'<path d="M-52,-58 C-52,-96 -28,-108 0,-108 C28,-108 52,-96 52,-58 Q0,-48 -52,-58 Z" {fill(RED)}/>'
                 f'<circle cx="-24" cy="-86" r="9" fill="{WHITE}"/>'
                 f'<circle cx="8" cy="-96" r="7" fill="{WHITE}"/>'
                 f'<circle cx="30" cy="-76" r="8" fill="{WHITE}"/>'
                 f'<circle cx="-2" cy="-70" r="5" fill="{WHITE}"/>'
                 f'<circle cx="-40" cy="-66" r="4" fill="{WHITE}"/>')
    f.bone("stem", "root", (0, 0), stem, z=1)
    f.bone("face", "stem", (0, -33), face, z=2)
    f.bone("cap", "stem", (0, -60), cap, z=3)
    # A springy wobble: the stem squashes and leans, the cap lags behind it.
    f.anim("go", 36, True, {
        "stem": lambda t: {"sy": 1 + 0.06 * wave(t, 2), "sx": 1 - 0.04 * wave(t, 2), "rotation": 5 * wave(t)},
        "cap": lambda t: {"rotation": 7 * wave(t, 1, -0.1), "y": -2 * wave(t, 2)},
        "face": lambda t: {"sy": min(1.0, blink(t, 0.5, 0.05) + 0.0)},
    })
    return f

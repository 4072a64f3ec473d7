"""sun: the smiling sun of the village opening. Its origin is the centre of the disc (it
hangs in the sky, it has no feet); 330 units across at scale 1, the scale the scene uses."""
from rigkit import *


def ray_ring(count, r0, r1, half_width, color, offset=0.0, rounded=False):
    out = []
    for i in range(count):
        a = 2 * math.pi * (i / count + offset)
        ca, sa = math.cos(a), math.sin(a)
        pa = (ca * r0 - sa * half_width, sa * r0 + ca * half_width)
        pb = (ca * r0 + sa * half_width, sa * r0 - ca * half_width)
        tip = (ca * r1, sa * r1)
        if rounded:
            out.append(f'<path d="M{pa[0]:.1f},{pa[1]:.1f} Q{tip[0] * 1.08:.1f},{tip[1] * 1.08:.1f} '
                       f'{pb[0]:.1f},{pb[1]:.1f} Z" {fill(color, 3)}/>')
        else:
            out.append(f'<path d="M{pa[0]:.1f},{pa[1]:.1f} L{tip[0]:.1f},{tip[1]:.1f} L{pb[0]:.1f},{pb[1]:.1f} Z" '
                       f'{fill(color, 3)}/>')
    return "".join(out)


def build():
    f = Figure("sun", "sun", 1.0)
    f.root()
    rays = f.part("rays", (-170, -170, 170, 170), ray_ring(12, 80, 162, 22, YELLOW_D))
    rays2 = f.part("rays2", (-140, -140, 140, 140), ray_ring(12, 80, 132, 16, YELLOW, offset=1 / 24, rounded=True))
    disc = f.part("disc", (-100, -100, 100, 100),
                  f'<circle cx="0" cy="0" r="96" {fill(YELLOW, 5)}/>'
                  f'<circle cx="0" cy="0" r="78" fill="#ffe066"/>'
                  f'<ellipse cx="-52" cy="18" rx="16" ry="10" fill="{BLUSH}" opacity="0.8"/>'
                  f'<ellipse cx="52" cy="18" rx="16" ry="10" fill="{BLUSH}" opacity="0.8"/>')
    eyes = f.part("eyes", (-52, -42, 52, 2), eye(-30, -20, 14, 18, look=(0, 2)) + eye(30, -20, 14, 18, look=(0, 2)))
    mouth = f.part("mouth", (-30, 14, 30, 50), open_mouth(0, 18, 48, 26))
    f.bone("rays", "root", (0, 0), rays, z=1)
    f.bone("rays2", "root", (0, 0), rays2, z=2)
    f.bone("disc", "root", (0, 0), disc, z=3)
    f.bone("eyes", "disc", (0, -20), eyes, z=4)
    f.bone("mouth", "disc", (0, 18), mouth, z=5, scale=(1, 0.45))
    # Rays turn one twelfth of a turn per loop, so the loop joins without a jump.
    f.anim("go", 96, True, {
        "rays": lambda t: {"rotation": 30 * t},
        "rays2": lambda t: {"rotation": -30 * t, "sx": 1 + 0.04 * wave(t, 2), "sy": 1 + 0.04 * wave(t, 2)},
        "disc": lambda t: {"sx": 1 + 0.02 * wave(t, 2, 0.25), "sy": 1 + 0.02 * wave(t, 2, 0.25),
                           "rotation": 4 * wave(t)},
        "eyes": lambda t: {"sy": min(blink(t, 0.3), blink(t, 0.8))},
        "mouth": lambda t: {"sy": 0.45 + 0.12 * wave(t, 2)},
    })
    return f

"""lihua: the fireworks of every celebration. Five bursts in our colours around the origin
(the figure is centred on the screen at scale 1, about 760 x 480 units across). "go" fires
them one after another and ends with every burst faded out, because the figure stays in the
scene after it has played; "lihua" is the same show as an endless loop."""
from rigkit import *

BURSTS = [  # (bone, colour, centre in art space, size, start frame in "go")
    ("b1", RED, (-210, -90), 1.0, 0),
    ("b2", YELLOW, (190, -130), 1.1, 6),
    ("b3", BLUE, (10, 20), 1.25, 12),
    ("b4", PINK, (-260, 120), 0.8, 18),
    ("b5", LEAF, (250, 110), 0.9, 24),
]


def burst(color, n=16, r0=22, r1=112):
    out = [f'<circle cx="0" cy="0" r="16" fill="{WHITE}" opacity="0.9"/>']
    for i in range(n):
        a = 2 * math.pi * i / n
        ca, sa = math.cos(a), math.sin(a)
        x0, y0, x1, y1 = ca * r0, sa * r0, ca * r1, sa * r1
        out.append(f'<path d="M{x0:.1f},{y0:.1f} L{x1:.1f},{y1:.1f}" stroke="{color}" stroke-width="9" stroke-linecap="round"/>'
                   f'<path d="M{x0:.1f},{y0:.1f} L{x1:.1f},{y1:.1f}" stroke="{WHITE}" stroke-width="3" stroke-linecap="round" opacity="0.8"/>'
                   f'<circle cx="{ca * (r1 + 14):.1f}" cy="{sa * (r1 + 14):.1f}" r="6" fill="{color}"/>')
        b = a + math.pi / n
        out.append(f'<circle cx="{math.cos(b) * r1 * 0.72:.1f}" cy="{math.sin(b) * r1 * 0.72:.1f}" r="4.5" fill="{color}"/>')
    return "".join(out)


def twinkle(color):
    return (f'<path d="M0,-22 Q4,-4 22,0 Q4,4 0,22 Q-4,4 -22,0 Q-4,-4 0,-22 Z" fill="{color}" '
            f'stroke="{WHITE}" stroke-width="2"/>')


def build():
    f = Figure("lihua", "lihua", 1.0)
    f.root()
    for bone, color, (cx, cy), size, _ in BURSTS:
        part = f.part(bone, (cx - 136, cy - 136, cx + 136, cy + 136),
                      f'<g transform="translate({cx} {cy})">{burst(color)}</g>')
        f.bone(bone, "root", (cx, cy), part, z=1, scale=(size, size))
    stars = [("s1", YELLOW, (-60, -170)), ("s2", WHITE, (90, 60)), ("s3", PINK, (-120, 40)),
             ("s4", YELLOW, (300, -30))]
    for bone, color, pos in stars:
        part = f.part(bone, (pos[0] - 24, pos[1] - 24, pos[0] + 24, pos[1] + 24),
                      f'<g transform="translate({pos[0]} {pos[1]})">{twinkle(color)}</g>')
        f.bone(bone, "root", pos, part, z=2)

    def shot(start, size, length=26):
        def fn(t, start=start):
            fr = t * 54
            if fr < start:
                return {"sx": 0.1 * size, "sy": 0.1 * size, "opacity": 0, "y": 0}
            u = (fr - start) / length
            grow = (0.15 + 1.05 * smooth(0, 0.35, u)) * size
            return {"sx": grow, "sy": grow, "y": 18 * smooth(0.3, 1, u),
                    "opacity": 255 * (1 - smooth(0.45, 1.0, u))}
        return fn

    def looped(offset, size):
        def fn(t, offset=offset):
            u = (t + offset) % 1
            grow = (0.15 + 1.05 * smooth(0, 0.3, u)) * size
            return {"sx": grow, "sy": grow, "y": 18 * smooth(0.3, 0.8, u),
                    "opacity": 255 * (1 - smooth(0.4, 0.8, u))}
        return fn

    def star(start):
        def fn(t, start=start):
            fr = t * 54
            u = (fr - start) / 20
            v = smooth(0, 0.3, u) * (1 - smooth(0.6, 1, u))
            return {"sx": 0.2 + v, "sy": 0.2 + v, "rotation": 90 * u, "opacity": 255 * v}
        return fn

    go = {b: shot(s, size) for b, _, _, size, s in BURSTS}
    go.update({b: star(8 + 8 * i) for i, (b, _, _) in enumerate(stars)})
    f.anim("go", 54, False, go, step=1)
    lihua = {b: looped(-i / len(BURSTS), size) for i, (b, _, _, size, _) in enumerate(BURSTS)}
    lihua.update({b: (lambda t, i=i: {"sx": 0.3 + 0.7 * bounce(t, 2, i / 4), "sy": 0.3 + 0.7 * bounce(t, 2, i / 4),
                                      "rotation": 180 * t, "opacity": 255 * bounce(t, 2, i / 4)})
                  for i, (b, _, _) in enumerate(stars)})
    f.anim("lihua", 48, True, lihua, step=1)
    return f

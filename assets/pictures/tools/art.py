"""Shared drawing pieces of Lumafield's flat, bright style.

Every piece returns an SVG fragment. Outlines are one soft brown at one width, corners are
round, colours come from PALETTE, so pictures made from these pieces look like one book.
Coordinates are SVG ones (origin top-left, y down); `ground` arguments are the y of the
bottom edge an object stands on.
"""
import math
import random

INK = "#5b3a24"          # the one outline colour
LINE = 4                 # outline width at 1:1
PALETTE = {
    "sky": "#8fd8ff", "skyLight": "#d8f3ff", "cloud": "#ffffff",
    "grass": "#7cd04f", "grassDark": "#55b03c", "grassLight": "#a9e36b",
    "leaf": "#3fae4a", "leafLight": "#68c95a", "trunk": "#9a6233",
    "dirt": "#e9c58a", "dirtDark": "#d1a466", "water": "#49b6f0", "waterLight": "#8fdcff",
    "sun": "#ffd23f", "orange": "#ff9f1c", "red": "#ff5a5f", "pink": "#ff8fab",
    "purple": "#9b5de5", "blue": "#3a86ff", "teal": "#2ec4b6", "white": "#ffffff",
    "stone": "#b8b2a7", "stoneDark": "#938b80", "wood": "#c98a4b", "woodDark": "#a26a35",
}
P = PALETTE


def svg(width, height, body, background=None):
    bg = '<rect width="%d" height="%d" fill="%s"/>' % (width, height, background) if background else ""
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            '%s%s\n</svg>\n' % (width, height, width, height, bg, body))


def stroke(width=LINE):
    return 'stroke="%s" stroke-width="%g" stroke-linejoin="round" stroke-linecap="round"' % (INK, width)


def sky(width, height, top=P["sky"], bottom=P["skyLight"], name="skyfade"):
    return ('<defs><linearGradient id="%s" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient></defs>'
            '<rect width="%d" height="%d" fill="url(#%s)"/>' % (name, top, bottom, width, height, name))


def sun(x, y, r=54):
    rays = "".join('<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f"/>' % (
        x + math.cos(a) * (r + 14), y + math.sin(a) * (r + 14),
        x + math.cos(a) * (r + 34), y + math.sin(a) * (r + 34))
        for a in [i * math.pi / 6 for i in range(12)])
    return ('<g stroke="%s" stroke-width="9" stroke-linecap="round">%s</g>'
            '<circle cx="%g" cy="%g" r="%g" fill="%s" %s/>' % (P["sun"], rays, x, y, r, P["sun"], stroke()))


def cloud(x, y, s=1.0):
    puffs = [(-40, 6, 30), (-10, -14, 38), (30, -4, 32), (56, 10, 22), (0, 14, 30)]
    body = "".join('<circle cx="%.1f" cy="%.1f" r="%.1f"/>' % (x + dx * s, y + dy * s, r * s) for dx, dy, r in puffs)
    return ('<g fill="%s" %s>%s</g><g fill="%s">%s</g>' % (P["cloud"], stroke(3), body, P["cloud"], body))


def hills(width, base, amp, colour, seed, count=4, height=540, outline=True):
    """A band of soft hills whose top wanders around `base`; ends at the same height on both
    sides so that a picture made of it can be laid end to end."""
    rnd = random.Random(seed)
    step = width / count
    d = "M0,%g" % base
    for i in range(count):
        x0 = i * step
        peak = base - amp * (0.5 + rnd.random() * 0.5)
        d += " C%.1f,%.1f %.1f,%.1f %.1f,%.1f" % (x0 + step * 0.3, peak, x0 + step * 0.7, peak, x0 + step, base)
    d += " L%g,%g L0,%g Z" % (width, height + 10, height + 10)
    return '<path d="%s" fill="%s" %s/>' % (d, colour, stroke(3) if outline else "")


def round_tree(x, ground, s=1.0, leaf=P["leaf"], light=P["leafLight"]):
    t = ('<path d="M%g,%g l%g,%g l%g,0 l%g,%g Z" fill="%s" %s/>' % (
        x - 14 * s, ground, 6 * s, -120 * s, 16 * s, 6 * s, 120 * s, P["trunk"], stroke()))
    crown = "".join('<circle cx="%.1f" cy="%.1f" r="%.1f"/>' % (x + dx * s, ground + dy * s, r * s)
                    for dx, dy, r in [(-38, -140, 46), (34, -142, 48), (0, -186, 56), (0, -128, 44)])
    return (t + '<g fill="%s" %s>%s</g><g fill="%s">%s</g>' % (leaf, stroke(), crown, leaf, crown) +
            '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s"/>' % (x - 18 * s, ground - 200 * s, 18 * s, light))


def pine_tree(x, ground, s=1.0, leaf="#2f9e5a"):
    trunk = '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s" %s/>' % (
        x - 10 * s, ground - 46 * s, 20 * s, 48 * s, 4 * s, P["trunk"], stroke())
    tiers = ""
    for i, (w, top, bot) in enumerate([(80, -120, -36), (64, -180, -96), (46, -232, -156)]):
        tiers += '<path d="M%g,%g L%g,%g L%g,%g Z" fill="%s" %s/>' % (
            x - w * s, ground + bot * s, x, ground + top * s, x + w * s, ground + bot * s, leaf, stroke())
    return trunk + tiers


def bush(x, ground, s=1.0, colour=P["leafLight"], berries=None):
    # the side puffs end on the base line: lower, their outlines showed as bumps under it
    puffs = [(-34, -32, 30), (0, -44, 36), (34, -32, 30)]
    body = "".join('<circle cx="%.1f" cy="%.1f" r="%.1f"/>' % (x + dx * s, ground + dy * s, r * s) for dx, dy, r in puffs)
    out = ('<g fill="%s" %s>%s</g><g fill="%s">%s</g><rect x="%g" y="%g" width="%g" height="%g" fill="%s"/>'
           % (colour, stroke(), body, colour, body, x - 62 * s, ground - 28 * s, 124 * s, 26 * s, colour))
    out += '<path d="M%g,%g L%g,%g" %s/>' % (x - 62 * s, ground - 2 * s, x + 62 * s, ground - 2 * s, stroke())
    if berries:
        for dx, dy in [(-30, -30), (8, -50), (30, -22), (-6, -22)]:
            out += '<circle cx="%g" cy="%g" r="%g" fill="%s" %s/>' % (x + dx * s, ground + dy * s, 6 * s, berries, stroke(2))
    return out


def flower(x, ground, colour=P["pink"], s=1.0):
    stem = '<path d="M%g,%g q%g,%g 0,%g" fill="none" stroke="%s" stroke-width="%g" stroke-linecap="round"/>' % (
        x, ground, 6 * s, -16 * s, -32 * s, P["grassDark"], 4 * s)
    cy = ground - 34 * s
    petals = "".join('<circle cx="%.1f" cy="%.1f" r="%.1f"/>' % (
        x + math.cos(a) * 9 * s, cy + math.sin(a) * 9 * s, 7 * s) for a in [i * math.pi * 2 / 5 for i in range(5)])
    return stem + '<g fill="%s" %s>%s</g><circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (
        colour, stroke(2), petals, x, cy, 5 * s, P["sun"])


def tuft(x, ground, s=1.0, colour=P["grassDark"]):
    return '<path d="M%g,%g q%g,%g %g,%g q%g,%g %g,%g q%g,%g %g,%g" fill="none" stroke="%s" stroke-width="%g" stroke-linecap="round"/>' % (
        x - 10 * s, ground, 2 * s, -10 * s, 0, -18 * s, 6 * s, 8 * s, 10 * s, 18 * s, 4 * s, -14 * s, 10 * s, -22 * s,
        colour, 3.5 * s)


def mushroom(x, ground, s=1.0, cap=P["red"]):
    stem = '<path d="M%g,%g q%g,%g %g,%g h%g q%g,%g %g,%g Z" fill="#fff4dc" %s/>' % (
        x - 18 * s, ground, -4 * s, -24 * s, 2 * s, -46 * s, 32 * s, 6 * s, 22 * s, 2 * s, 46 * s, stroke())
    capd = '<path d="M%g,%g C%g,%g %g,%g %g,%g Q%g,%g %g,%g Z" fill="%s" %s/>' % (
        x - 52 * s, ground - 40 * s, x - 52 * s, ground - 112 * s, x + 52 * s, ground - 112 * s, x + 52 * s, ground - 40 * s,
        x, ground - 30 * s, x - 52 * s, ground - 40 * s, cap, stroke())
    dots = "".join('<circle cx="%g" cy="%g" r="%g" fill="#ffffff"/>' % (x + dx * s, ground + dy * s, r * s)
                   for dx, dy, r in [(-26, -58, 8), (2, -80, 10), (28, -56, 7)])
    return stem + capd + dots


def house(x, ground, s=1.0, wall="#ffe3a3", roof=P["red"], door=P["woodDark"]):
    w, h = 150 * s, 110 * s
    out = '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s" %s/>' % (x - w / 2, ground - h, w, h, 6 * s, wall, stroke())
    out += '<path d="M%g,%g L%g,%g L%g,%g Z" fill="%s" %s/>' % (
        x - w / 2 - 20 * s, ground - h + 6 * s, x, ground - h - 80 * s, x + w / 2 + 20 * s, ground - h + 6 * s, roof, stroke())
    out += '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s" %s/>' % (
        x - 18 * s, ground - 62 * s, 36 * s, 62 * s, 16 * s, door, stroke())
    for dx in (-48, 48):
        out += '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s" %s/>' % (
            x + dx * s - 18 * s, ground - 84 * s, 36 * s, 32 * s, 5 * s, P["waterLight"], stroke(3))
        out += '<path d="M%g,%g v%g M%g,%g h%g" %s/>' % (
            x + dx * s, ground - 84 * s, 32 * s, x + dx * s - 18 * s, ground - 68 * s, 36 * s, stroke(2))
    return out


def castle(x, ground, s=1.0, wall="#f7d9ff", roof=P["purple"]):
    out = ""
    for dx, w, h in [(-80, 50, 150), (80, 50, 150), (0, 90, 200)]:
        out += '<rect x="%g" y="%g" width="%g" height="%g" fill="%s" %s/>' % (
            x + (dx - w / 2) * s, ground - h * s, w * s, h * s, wall, stroke())
        out += '<path d="M%g,%g L%g,%g L%g,%g Z" fill="%s" %s/>' % (
            x + (dx - w / 2 - 8) * s, ground - h * s, x + dx * s, ground - (h + 70) * s, x + (dx + w / 2 + 8) * s,
            ground - h * s, roof, stroke())
    out += '<rect x="%g" y="%g" width="%g" height="%g" fill="%s" %s/>' % (
        x - 80 * s, ground - 100 * s, 160 * s, 100 * s, wall, stroke())
    out += '<path d="M%g,%g v%g a%g,%g 0 0 1 %g,0 v%g Z" fill="%s" %s/>' % (
        x - 22 * s, ground, -40 * s, 22 * s, 22 * s, 44 * s, 40 * s, P["woodDark"], stroke())
    out += '<path d="M%g,%g v%g l%g,%g l%g,%g" fill="%s" %s/>' % (
        x, ground - 270 * s, -40 * s, 30 * s, 10 * s, -30 * s, 10 * s, P["pink"], stroke(3))
    return out


def fence(x0, x1, ground, s=1.0):
    out = '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s" %s/>' % (
        x0, ground - 40 * s, x1 - x0, 12 * s, 4 * s, P["wood"], stroke(3))
    x = x0 + 10 * s
    while x < x1 - 10 * s:
        out += '<path d="M%g,%g v%g l%g,%g l%g,%g v%g Z" fill="%s" %s/>' % (
            x - 8 * s, ground, -54 * s, 8 * s, -10 * s, 8 * s, 10 * s, 54 * s, P["wood"], stroke(3))
        x += 34 * s
    return out


def rock(x, ground, s=1.0, colour=P["stone"]):
    return '<path d="M%g,%g q%g,%g %g,%g q%g,%g %g,%g q%g,%g %g,%g Z" fill="%s" %s/>' % (
        x - 40 * s, ground, -6 * s, -30 * s, 24 * s, -40 * s, 30 * s, -10 * s, 46 * s, 8 * s, 16 * s, 20 * s, 10 * s, 32 * s,
        colour, stroke())


def ripple(x, y, s=1.0):
    return '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="none" stroke="%s" stroke-width="%g" stroke-linecap="round" stroke-dasharray="%g %g"/>' % (
        x, y, 26 * s, 7 * s, P["white"], 3 * s, 18 * s, 10 * s)


def lily_pad(x, y, s=1.0, bloom=None):
    out = '<path d="M%g,%g L%g,%g A%g,%g 0 1 1 %g,%g Z" fill="%s" %s/>' % (
        x, y, x + 30 * s, y - 6 * s, 34 * s, 14 * s, x + 26 * s, y + 8 * s, P["grassDark"], stroke(3))
    if bloom:
        out += '<circle cx="%g" cy="%g" r="%g" fill="%s" %s/><circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (
            x - 6 * s, y - 8 * s, 10 * s, bloom, stroke(2), x - 6 * s, y - 8 * s, 4 * s, P["sun"])
    return out


def reeds(x, ground, s=1.0):
    out = ""
    for dx, h in [(-12, 90), (0, 120), (12, 100)]:
        out += '<path d="M%g,%g q%g,%g %g,%g" fill="none" stroke="%s" stroke-width="%g" stroke-linecap="round"/>' % (
            x + dx * s, ground, 4 * s, -h * 0.5 * s, dx * 0.4 * s, -h * s, P["grassDark"], 4 * s)
        out += '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s" %s/>' % (
            x + (dx * 1.4 - 6) * s, ground - (h + 28) * s, 12 * s, 32 * s, 6 * s, P["woodDark"], stroke(2))
    return out


def bunting(x0, x1, y, sag=30, colours=(P["red"], P["sun"], P["blue"], P["teal"], P["pink"])):
    out = '<path d="M%g,%g Q%g,%g %g,%g" fill="none" %s/>' % (x0, y, (x0 + x1) / 2, y + sag * 2, x1, y, stroke(3))
    n = int((x1 - x0) / 44)
    for i in range(1, n):
        t = i / n
        px = x0 + (x1 - x0) * t
        py = (1 - t) ** 2 * y + 2 * (1 - t) * t * (y + sag * 2) + t * t * y
        out += '<path d="M%g,%g l%g,0 l%g,%g Z" fill="%s" %s/>' % (
            px - 14, py, 28, -14, 30, colours[i % len(colours)], stroke(2.5))
    return out


def balloon(x, y, colour, s=1.0):
    return ('<path d="M%g,%g q%g,%g %g,%g" fill="none" stroke="%s" stroke-width="2"/>'
            '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s" %s/>'
            '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="#ffffff" opacity="0.6"/>') % (
        x, y + 34 * s, 10 * s, 40 * s, 0, 90 * s, INK, x, y, 26 * s, 34 * s, colour, stroke(3),
        x - 9 * s, y - 12 * s, 6 * s, 9 * s)


def butterfly(x, y, colour=P["orange"], s=1.0):
    return ('<g %s><ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s" transform="rotate(-25 %g %g)"/>'
            '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s" transform="rotate(25 %g %g)"/>'
            '<path d="M%g,%g v%g" /></g>') % (
        stroke(2.5), x - 10 * s, y, 11 * s, 16 * s, colour, x - 10 * s, y, x + 10 * s, y, 11 * s, 16 * s, colour,
        x + 10 * s, y, x, y - 12 * s, 24 * s)

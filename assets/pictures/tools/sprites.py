#!/usr/bin/env python3
"""Writes the game's small pictures (buttons, items, puzzle pieces, icons) and the frames of
its sprite sheets as SVG sources under assets/pictures/ and assets/sheets/:

    python3 assets/pictures/tools/sprites.py

Buttons share one look: a round (or pill) face on a darker rim, so they look pressable; the
pressed picture sits on the rim. Icons inside are white with the common outline.
"""
import math
import os

import rigs

from art import P, INK, svg, stroke, mushroom, castle, flower, round_tree

HERE = os.path.dirname(os.path.abspath(__file__))
PICTURES = os.path.join(HERE, "..")
SHEETS = os.path.join(HERE, "..", "..", "sheets")


def save(runtime, text, root=PICTURES):
    path = os.path.join(root, runtime + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def shade(colour, k):
    """Darken (k < 1) or lighten (k > 1) a #rrggbb colour."""
    r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
    if k < 1:
        r, g, b = (int(c * k) for c in (r, g, b))
    else:
        r, g, b = (int(c + (255 - c) * (k - 1)) for c in (r, g, b))
    return "#%02x%02x%02x" % (r, g, b)


def star_path(cx, cy, r_out, r_in, n=5, turn=-90):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(turn + i * 180.0 / n)
        pts.append("%.1f,%.1f" % (cx + r * math.cos(a), cy + r * math.sin(a)))
    return "M" + " L".join(pts) + " Z"


def round_button(size, colour, icon, pressed=False):
    """A round button `size` square; `icon(cx, cy, r)` draws on its face."""
    c = size / 2.0
    r = size / 2.0 - 5
    face = shade(colour, 0.85) if pressed else colour
    body = '<circle cx="%g" cy="%g" r="%g" fill="%s" %s/>' % (c, c + size * 0.03, r - size * 0.03, shade(colour, 0.6), stroke())
    cy = c + (size * 0.03 if pressed else -size * 0.02)
    body += '<circle cx="%g" cy="%g" r="%g" fill="%s" %s/>' % (c, cy, r - size * 0.03, face, stroke())
    body += '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="#ffffff" opacity="0.35"/>' % (c - r * 0.2, cy - r * 0.5, r * 0.5, r * 0.22)
    body += icon(c, cy, r)
    return svg(size, size, body)


def pill_button(w, h, colour, icon, pressed=False):
    rim = '<rect x="4" y="%g" width="%g" height="%g" rx="%g" fill="%s" %s/>' % (8, w - 8, h - 12, (h - 12) / 2, shade(colour, 0.6), stroke())
    top = 4 if not pressed else 8
    face = '<rect x="4" y="%g" width="%g" height="%g" rx="%g" fill="%s" %s/>' % (
        top, w - 8, h - 14, (h - 14) / 2, shade(colour, 0.85) if pressed else colour, stroke())
    shine = '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="#ffffff" opacity="0.3"/>' % (
        h * 0.4, top + 6, w - h * 0.8, (h - 14) * 0.22, (h - 14) * 0.11)
    return svg(w, h, rim + face + shine + icon(w / 2.0, top + (h - 14) / 2.0, (h - 14) / 2.0))


def white(d, width=4):
    return '<path d="%s" fill="#ffffff" %s/>' % (d, stroke(width))


# ---------------------------------------------------------------- icons drawn on button faces

def house_icon(cx, cy, r):
    s = r / 40.0
    return white("M%g,%g L%g,%g L%g,%g L%g,%g L%g,%g L%g,%g Z" % (
        cx - 26 * s, cy, cx, cy - 24 * s, cx + 26 * s, cy, cx + 18 * s, cy, cx + 18 * s, cy + 22 * s,
        cx - 18 * s, cy + 22 * s) + " M%g,%g L%g,%g Z" % (cx - 18 * s, cy, cx - 18 * s, cy + 22 * s)) + \
        '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s" %s/>' % (
            cx - 6 * s, cy + 6 * s, 12 * s, 16 * s, 3 * s, P["orange"], stroke(3)) + \
        '<path d="M%g,%g L%g,%g L%g,%g" fill="none" stroke="%s" stroke-width="%g" stroke-linecap="round" stroke-linejoin="round"/>' % (
            cx - 30 * s, cy + 2 * s, cx, cy - 28 * s, cx + 30 * s, cy + 2 * s, P["red"], 7 * s)


def note_icon(cx, cy, r, off=False):
    s = r / 40.0
    out = '<path d="M%g,%g V%g L%g,%g V%g" fill="none" %s stroke-width="%g"/>' % (
        cx - 8 * s, cy + 14 * s, cy - 22 * s, cx + 18 * s, cy - 28 * s, cy + 8 * s, "stroke=\"%s\"" % INK, 6 * s)
    out += '<path d="M%g,%g V%g L%g,%g V%g" fill="none" stroke="#ffffff" stroke-width="%g" stroke-linecap="round"/>' % (
        cx - 8 * s, cy + 14 * s, cy - 22 * s, cx + 18 * s, cy - 28 * s, cy + 8 * s, 3 * s)
    for x, y in [(cx - 16 * s, cy + 16 * s), (cx + 10 * s, cy + 10 * s)]:
        out += '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="#ffffff" %s/>' % (x, y, 10 * s, 8 * s, stroke(3))
    if off:
        out += '<path d="M%g,%g L%g,%g" stroke="%s" stroke-width="%g" stroke-linecap="round"/>' % (
            cx - 28 * s, cy - 28 * s, cx + 28 * s, cy + 28 * s, INK, 12 * s)
        out += '<path d="M%g,%g L%g,%g" stroke="%s" stroke-width="%g" stroke-linecap="round"/>' % (
            cx - 28 * s, cy - 28 * s, cx + 28 * s, cy + 28 * s, P["red"], 7 * s)
    return out


def exit_icon(cx, cy, r):
    s = r / 40.0
    out = '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="#ffffff" %s/>' % (cx - 24 * s, cy - 24 * s, 28 * s, 48 * s, 4 * s, stroke(4))
    out += '<circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (cx - 2 * s, cy, 3 * s, INK)
    out += '<path d="M%g,%g H%g M%g,%g L%g,%g L%g,%g" fill="none" stroke="%s" stroke-width="%g" stroke-linecap="round" stroke-linejoin="round"/>' % (
        cx + 2 * s, cy, cx + 28 * s, cx + 18 * s, cy - 10 * s, cx + 28 * s, cy, cx + 18 * s, cy + 10 * s, INK, 10 * s)
    out += '<path d="M%g,%g H%g M%g,%g L%g,%g L%g,%g" fill="none" stroke="#ffffff" stroke-width="%g" stroke-linecap="round" stroke-linejoin="round"/>' % (
        cx + 2 * s, cy, cx + 28 * s, cx + 18 * s, cy - 10 * s, cx + 28 * s, cy, cx + 18 * s, cy + 10 * s, 5 * s)
    return out


def play_icon(cx, cy, r):
    s = r / 40.0
    return white("M%g,%g L%g,%g L%g,%g Z" % (cx - 12 * s, cy - 22 * s, cx + 22 * s, cy, cx - 12 * s, cy + 22 * s), 5 * s)


def arrow_icon(cx, cy, r):
    s = r / 40.0
    return white("M%g,%g H%g V%g L%g,%g L%g,%g V%g H%g Z" % (
        cx - 24 * s, cy - 9 * s, cx + 2 * s, cy - 22 * s, cx + 26 * s, cy, cx + 2 * s, cy + 22 * s, cy + 9 * s, cx - 24 * s), 4 * s)


def skip_icon(cx, cy, r):
    s = r / 20.0
    out = white("M%g,%g L%g,%g L%g,%g Z" % (cx - 30 * s, cy - 12 * s, cx - 8 * s, cy, cx - 30 * s, cy + 12 * s), 3)
    out += white("M%g,%g L%g,%g L%g,%g Z" % (cx - 8 * s, cy - 12 * s, cx + 14 * s, cy, cx - 8 * s, cy + 12 * s), 3)
    out += '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="#ffffff" %s/>' % (cx + 16 * s, cy - 12 * s, 7 * s, 24 * s, 3, stroke(3))
    return out


def replay_icon(cx, cy, r):
    s = r / 40.0
    d = "M%g,%g A%g,%g 0 1 1 %g,%g" % (cx - 20 * s, cy - 10 * s, 22 * s, 22 * s, cx - 14 * s, cy + 16 * s)
    out = '<path d="%s" fill="none" stroke="%s" stroke-width="%g" stroke-linecap="round"/>' % (d, INK, 12 * s)
    out += '<path d="%s" fill="none" stroke="#ffffff" stroke-width="%g" stroke-linecap="round"/>' % (d, 6 * s)
    out += white("M%g,%g L%g,%g L%g,%g Z" % (cx - 32 * s, cy - 14 * s, cx - 10 * s, cy - 22 * s, cx - 14 * s, cy), 3)
    return out


def cross_icon(cx, cy, r):
    s = r / 40.0
    d = "M%g,%g L%g,%g M%g,%g L%g,%g" % (cx - 16 * s, cy - 16 * s, cx + 16 * s, cy + 16 * s, cx + 16 * s, cy - 16 * s, cx - 16 * s, cy + 16 * s)
    return '<path d="%s" stroke="%s" stroke-width="%g" stroke-linecap="round"/><path d="%s" stroke="#ffffff" stroke-width="%g" stroke-linecap="round"/>' % (
        d, INK, 16 * s, d, 9 * s)


def apps_icon(cx, cy, r):
    s = r / 40.0
    out = ""
    colours = [P["red"], P["sun"], P["teal"], P["purple"]]
    for i, (dx, dy) in enumerate([(-13, -13), (13, -13), (-13, 13), (13, 13)]):
        out += '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s" %s/>' % (
            cx + (dx - 10) * s, cy + (dy - 10) * s, 20 * s, 20 * s, 5 * s, colours[i], stroke(3))
    return out


def gift_icon(cx, cy, r):
    s = r / 40.0
    out = '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s" %s/>' % (cx - 22 * s, cy - 6 * s, 44 * s, 30 * s, 4 * s, P["red"], stroke(3))
    out += '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s" %s/>' % (cx - 26 * s, cy - 16 * s, 52 * s, 12 * s, 4 * s, P["red"], stroke(3))
    out += '<rect x="%g" y="%g" width="%g" height="%g" fill="%s" %s/>' % (cx - 5 * s, cy - 16 * s, 10 * s, 40 * s, P["sun"], stroke(2))
    out += '<path d="M%g,%g q-18,-18 -18,-2 q4,6 18,2 q18,-18 18,-2 q-4,6 -18,2" fill="%s" %s/>' % (cx, cy - 16 * s, P["sun"], stroke(3))
    return out


def star_icon(cx, cy, r):
    s = r / 40.0
    return '<path d="%s" fill="%s" %s/>' % (star_path(cx, cy, 26 * s, 12 * s), P["sun"], stroke(4))


def shield_icon(cx, cy, r):
    s = r / 20.0
    out = '<path d="M%g,%g L%g,%g Q%g,%g %g,%g Q%g,%g %g,%g Z" fill="#ffffff" %s/>' % (
        cx, cy - 16 * s, cx + 14 * s, cy - 10 * s, cx + 14 * s, cy + 10 * s, cx, cy + 18 * s, cx - 14 * s, cy + 10 * s,
        cx - 14 * s, cy - 10 * s, stroke(3))
    out += '<path d="M%g,%g l%g,%g l%g,%g" fill="none" stroke="%s" stroke-width="%g" stroke-linecap="round" stroke-linejoin="round"/>' % (
        cx - 6 * s, cy, 5 * s, 6 * s, 9 * s, -12 * s, P["teal"], 4 * s)
    return out


def paper_icon(cx, cy, r):
    s = r / 20.0
    out = '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="#ffffff" %s/>' % (cx - 11 * s, cy - 15 * s, 22 * s, 30 * s, 3 * s, stroke(3))
    for i in range(3):
        out += '<path d="M%g,%g h%g" stroke="%s" stroke-width="%g" stroke-linecap="round"/>' % (cx - 6 * s, cy - 7 * s + i * 7 * s, 12 * s, P["stoneDark"], 2.5 * s)
    out += '<path d="M%g,%g l%g,%g" stroke="%s" stroke-width="%g" stroke-linecap="round"/>' % (cx + 6 * s, cy + 14 * s, 10 * s, -14 * s, P["orange"], 5 * s)
    return out


# ---------------------------------------------------------------- frame and menu buttons

def frame_buttons():
    for pressed, name in ((False, "menu_down1"), (True, "menu_down2")):
        save("comm/%s.ruvex" % name, round_button(110, P["orange"], house_icon, pressed))
    save("comm/btn_home.png", round_button(110, P["orange"], house_icon))
    save("comm/musicOn.ruvex", round_button(110, P["teal"], note_icon))
    save("comm/musicOff.ruvex", round_button(110, "#a7a39c", lambda cx, cy, r: note_icon(cx, cy, r, off=True)))
    save("comm/exit.ruvex", round_button(160, P["red"], exit_icon))
    save("comm/exit2.ruvex", round_button(160, P["red"], exit_icon, True))
    save("picLMF/jump.png", pill_button(180, 84, P["purple"], skip_icon))
    save("picLMF/btn/start.png", round_button(180, P["grass"], play_icon))
    save("picLMF/btn/start_p.png", round_button(180, P["grass"], play_icon, True))
    save("picLMF/btn/go.png", round_button(124, P["orange"], arrow_icon))
    save("picLMF/btn/go_p.png", round_button(124, P["orange"], arrow_icon, True))
    save("gmore/pr1.png", pill_button(124, 56, P["teal"], lambda cx, cy, r: shield_icon(31, cy, r)))
    save("gmore/agent0.png", pill_button(96, 56, P["blue"], paper_icon))
    save("gmore/agent1.png", pill_button(96, 56, P["grass"], paper_icon))
    save("gmore/dt/button5.ruvex", round_button(96, P["blue"], apps_icon))
    save("gmore/dt/more.ruvex", round_button(96, P["pink"], gift_icon))
    save("gmore/dt/more_tarn.ruvex", round_button(96, P["purple"], star_icon))
    save("gmore/dt/button3.ruvex", round_button(80, P["red"], cross_icon))
    for pressed, suffix in ((False, ""), (True, "_p")):
        save("picLMF/win/btn_home%s.png" % suffix, round_button(110, P["orange"], house_icon, pressed))
        save("picLMF/win/btn_replay%s.png" % suffix, round_button(110, P["blue"], replay_icon, pressed))
        save("picLMF/win/btn_next%s.png" % suffix, round_button(110, P["grass"], arrow_icon, pressed))


def sparkle():
    body = ('<defs><radialGradient id="glow"><stop offset="0" stop-color="#ffffff"/><stop offset="0.4" stop-color="#fff3a0"/>'
            '<stop offset="1" stop-color="#ffd23f" stop-opacity="0"/></radialGradient></defs>'
            '<circle cx="32" cy="32" r="30" fill="url(#glow)"/>'
            '<path d="%s" fill="#ffffff"/>' % star_path(32, 32, 26, 7, 4, -90))
    save("comm/stars.ruvex", svg(64, 64, body))


def hand():
    body = ('<g transform="rotate(-20 60 70)">'
            '<rect x="44" y="6" width="26" height="70" rx="13" fill="#ffd9b8" %s/>'
            '<path d="M30,60 q-2,-16 14,-14 h58 q16,0 14,16 l-6,44 q-4,18 -22,18 h-36 q-18,0 -22,-18 Z" fill="#ffd9b8" %s/>'
            '<path d="M70,48 v22 M86,50 v20 M100,54 v18" fill="none" %s/>'
            '<rect x="36" y="116" width="72" height="20" rx="6" fill="%s" %s/></g>') % (stroke(), stroke(), stroke(3), P["blue"], stroke())
    save("picLMF/hand.ruvex", svg(130, 150, body))


def phone():
    body = ('<rect x="18" y="8" width="124" height="224" rx="24" fill="%s" %s/>'
            '<rect x="30" y="30" width="100" height="160" rx="10" fill="#bfe9ff" %s/>'
            '<circle cx="80" cy="210" r="10" fill="%s" %s/>'
            '<circle cx="80" cy="110" r="34" fill="%s" %s/>'
            '<path d="M64,96 q-4,10 6,24 q12,14 24,10 l6,-8 l-10,-8 l-6,5 q-10,-4 -14,-14 l5,-6 l-8,-10 Z" fill="#ffffff" %s/>'
            '<path d="M104,70 q14,10 14,30 M112,58 q24,16 24,46" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round"/>') % (
        P["red"], stroke(5), stroke(3), P["white"], stroke(3), P["grass"], stroke(4), stroke(2.5), P["sun"])
    note = ('<!-- The phone hangs from the hero\'s face upwards: it is drawn in the top of a tall, mostly\n'
            '     transparent picture, so that it swings above his head around the picture\'s middle. -->\n')
    save("picLMF/phone.png", svg(100, 400, note + '<g transform="scale(0.625)">\n%s\n</g>' % body))


def mushroom_item():
    save("picLMF/item/mushroom_a1.png", svg(56, 56, mushroom(28, 52, 0.5, P["red"])))


def forest_decorations():
    from art import pine_tree, bush
    save("picLMF/story/gzi0.png", svg(260, 300, round_tree(130, 296, 1.2)))
    save("picLMF/story/gzi1.png", svg(200, 300, pine_tree(100, 296, 1.2)))
    # darker than the hero's green, so he stands out when he walks past it
    save("picLMF/story/gzi2.png", svg(240, 130, bush(120, 124, 1.5, colour=P["leaf"], berries=P["red"])))


# ---------------------------------------------------------------- shapes

SHAPES = [("circle", P["red"]), ("square", P["blue"]), ("triangle", P["sun"]), ("rectangle", P["grass"]), ("star", P["purple"])]


def shape_outline(kind, c, size):
    m = size / 2.0
    if kind == "circle":
        return '<circle cx="%g" cy="%g" r="%g"' % (m, m, m * 0.8)
    if kind == "square":
        return '<rect x="%g" y="%g" width="%g" height="%g" rx="10"' % (m * 0.25, m * 0.25, m * 1.5, m * 1.5)
    if kind == "triangle":
        return '<path d="M%g,%g L%g,%g L%g,%g Z"' % (m, m * 0.2, m * 1.85, m * 1.7, m * 0.15, m * 1.7)
    if kind == "rectangle":
        return '<rect x="%g" y="%g" width="%g" height="%g" rx="10"' % (m * 0.1, m * 0.5, m * 1.8, m * 1.0)
    return '<path d="%s"' % star_path(m, m * 1.06, m * 0.9, m * 0.4)


def shapes():
    for n, (kind, colour) in enumerate(SHAPES, 1):
        body = shape_outline(kind, colour, 240) + ' fill="%s" %s/>' % (colour, stroke(7))
        body += '<ellipse cx="90" cy="86" rx="26" ry="14" fill="#ffffff" opacity="0.45" transform="rotate(-30 90 86)"/>'
        save("picLMF/shape/shape_shape%d.png" % n, svg(240, 240, body))
    # things a child knows with those shapes
    ball = ('<circle cx="100" cy="100" r="80" fill="%s" %s/>' % (P["red"], stroke(6)) +
            '<path d="M100,20 Q60,100 100,180 M20,100 Q100,70 180,100" fill="none" stroke="#ffffff" stroke-width="12"/>'
            '<path d="M100,20 Q60,100 100,180 M20,100 Q100,70 180,100" fill="none" %s/>' % stroke(3) +
            '<circle cx="100" cy="100" r="80" fill="none" %s/>' % stroke(6))
    box = ('<rect x="30" y="40" width="140" height="140" rx="10" fill="%s" %s/>' % (P["blue"], stroke(6)) +
           '<rect x="88" y="40" width="24" height="140" fill="%s" %s/>' % (P["sun"], stroke(3)) +
           '<rect x="30" y="98" width="140" height="24" fill="%s" %s/>' % (P["sun"], stroke(3)) +
           '<path d="M100,40 q-40,-40 -44,-6 q4,10 44,6 q40,-40 44,-6 q-4,10 -44,6" fill="%s" %s/>' % (P["sun"], stroke(4)))
    hat = ('<path d="M100,18 L170,170 Q100,196 30,170 Z" fill="%s" %s/>' % (P["pink"], stroke(6)) +
           '<path d="M70,84 L130,84 M50,130 L150,130" stroke="%s" stroke-width="12"/>' % P["sun"] +
           '<path d="M100,18 L170,170 Q100,196 30,170 Z" fill="none" %s/>' % stroke(6) +
           '<circle cx="100" cy="18" r="14" fill="%s" %s/>' % (P["teal"], stroke(4)) +
           "".join('<circle cx="%d" cy="%d" r="6" fill="%s" %s/>' % (x, y, c, stroke(2)) for x, y, c in [(92, 110, P["blue"]), (118, 154, P["teal"]), (76, 156, P["orange"])]))
    door = ('<rect x="50" y="14" width="100" height="176" rx="8" fill="%s" %s/>' % (P["wood"], stroke(6)) +
            '<rect x="66" y="32" width="68" height="56" rx="6" fill="%s" %s/>' % (P["woodDark"], stroke(3)) +
            '<rect x="66" y="106" width="68" height="66" rx="6" fill="%s" %s/>' % (P["woodDark"], stroke(3)) +
            '<circle cx="134" cy="102" r="7" fill="%s" %s/>' % (P["sun"], stroke(3)))
    night = ('<circle cx="100" cy="100" r="92" fill="#24386e" %s/>' % stroke(6) +
             '<path d="%s" fill="%s" %s/>' % (star_path(100, 106, 62, 28), P["sun"], stroke(5)) +
             "".join('<path d="%s" fill="#ffffff"/>' % star_path(x, y, r, r * 0.3, 4) for x, y, r in [(40, 60, 12), (160, 56, 10), (150, 160, 12), (46, 150, 8)]) +
             '<circle cx="88" cy="100" r="5" fill="%s"/><circle cx="112" cy="100" r="5" fill="%s"/>'
             '<path d="M90,116 q10,8 20,0" fill="none" %s/>' % (INK, INK, stroke(3)))
    for n, body in enumerate([ball, box, hat, door, night], 1):
        save("picLMF/shape/s%d.png" % n, svg(200, 200, body))
    save("picLMF/shape/yx_poin1.png", svg(56, 56, '<path d="%s" fill="#d9d4cc" %s/>' % (star_path(28, 30, 25, 11), stroke(3))))
    save("picLMF/shape/yx_poin2.png", svg(56, 56, '<path d="%s" fill="%s" %s/><circle cx="22" cy="24" r="4" fill="#ffffff"/>' % (
        star_path(28, 30, 25, 11), P["sun"], stroke(3))))


# ---------------------------------------------------------------- river animals

PLANKS = [(P["red"], "circle"), (P["blue"], "triangle"), (P["sun"], "square"), (P["purple"], "heart")]


def plank_sign(kind, cx, cy, colour, extra=""):
    if kind == "circle":
        return '<circle cx="%g" cy="%g" r="13" fill="%s" %s/>' % (cx, cy, colour, extra or stroke(3))
    if kind == "triangle":
        return '<path d="M%g,%g l15,26 h-30 Z" fill="%s" %s/>' % (cx, cy - 15, colour, extra or stroke(3))
    if kind == "square":
        return '<rect x="%g" y="%g" width="24" height="24" rx="4" fill="%s" %s/>' % (cx - 12, cy - 12, colour, extra or stroke(3))
    return ('<path d="M%g,%g C%g,%g %g,%g %g,%g C%g,%g %g,%g %g,%g Z" fill="%s" %s/>' % (
        cx, cy + 13, cx - 22, cy - 2, cx - 8, cy - 20, cx, cy - 8, cx + 8, cy - 20, cx + 22, cy - 2, cx, cy + 13,
        colour, extra or stroke(3)))


def bridge_planks():
    """The broken bridge: planks the child drags, the dashed gaps that match them, and the
    planks still in place. 64 x 124, seen slightly from above like the deck they make."""
    for n, (colour, kind) in enumerate(PLANKS, 1):
        plank = ('<rect x="6" y="6" width="52" height="112" rx="10" fill="%s" %s/>' % (colour, stroke(4)) +
                 '<path d="M18,16 v92 M46,16 v92" stroke="#ffffff" stroke-opacity="0.35" stroke-width="4" stroke-linecap="round"/>'
                 '<circle cx="32" cy="16" r="3.5" fill="%s"/><circle cx="32" cy="108" r="3.5" fill="%s"/>' % (INK, INK) +
                 '<circle cx="32" cy="62" r="20" fill="#ffffff" %s/>' % stroke(3) + plank_sign(kind, 32, 62, colour))
        save("picLMF/river/p%d.png" % n, svg(64, 124, plank))
        gap = ('<rect x="6" y="6" width="52" height="112" rx="10" fill="#ffffff" fill-opacity="0.35" stroke="#ffffff" '
               'stroke-width="4" stroke-dasharray="12 8"/>' +
               '<g opacity="0.75">%s</g>' % plank_sign(kind, 32, 62, colour, 'stroke="#ffffff" stroke-width="3" stroke-dasharray="6 4"'))
        save("picLMF/river/x%d.png" % n, svg(64, 124, gap))
    real = ('<rect x="6" y="6" width="52" height="112" rx="10" fill="%s" %s/>' % (P["wood"], stroke(4)) +
            '<path d="M22,20 q6,30 0,60 M42,40 q-4,30 2,66" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round"/>' % P["woodDark"] +
            '<circle cx="32" cy="16" r="3.5" fill="%s"/><circle cx="32" cy="108" r="3.5" fill="%s"/>' % (INK, INK))
    save("picLMF/river/real.png", svg(64, 124, real))


# ---------------------------------------------------------------- keys and locks

KEYS = [(P["red"], "heart"), (P["blue"], "star"), (P["sun"], "moon")]


def sign(kind, cx, cy, r, colour):
    if kind == "heart":
        d = "M%g,%g C%g,%g %g,%g %g,%g C%g,%g %g,%g %g,%g Z" % (
            cx, cy + r, cx - r * 1.6, cy - r * 0.2, cx - r * 0.6, cy - r * 1.4, cx, cy - r * 0.5,
            cx + r * 0.6, cy - r * 1.4, cx + r * 1.6, cy - r * 0.2, cx, cy + r)
    elif kind == "star":
        d = star_path(cx, cy + r * 0.08, r * 1.1, r * 0.48)
    else:
        d = "M%g,%g A%g,%g 0 1 0 %g,%g A%g,%g 0 1 1 %g,%g Z" % (
            cx + r * 0.3, cy - r, r, r, cx + r * 0.3, cy + r, r * 0.8, r * 0.8, cx + r * 0.3, cy - r)
    return '<path d="%s" fill="%s" %s/>' % (d, colour, stroke(3.5))


def keys_and_locks():
    for n, (colour, kind) in enumerate(KEYS, 1):
        key = ('<rect x="60" y="30" width="88" height="14" rx="6" fill="#ffd23f" %s/>'
               '<path d="M118,42 v16 h10 v-16 M134,42 v12 h10 v-12" fill="#ffd23f" %s/>'
               '<circle cx="38" cy="37" r="32" fill="#ffd23f" %s/>' % (stroke(), stroke(3.5), stroke()))
        key += sign(kind, 38, 37, 18, colour)
        save("picLMF/key/key%d.png" % n, svg(156, 76, key))
        for opened in (False, True):
            shackle = ('M34,92 V52 a26,26 0 0 1 52,0 V92' if not opened else 'M34,92 V40 a26,26 0 0 1 52,0 V52')
            lock = '<path d="%s" fill="none" stroke="%s" stroke-width="20" stroke-linecap="round"/>' % (shackle, INK)
            lock += '<path d="%s" fill="none" stroke="%s" stroke-width="12" stroke-linecap="round"/>' % (shackle, P["stone"])
            lock += '<rect x="8" y="78" width="104" height="116" rx="22" fill="%s" %s/>' % (colour, stroke(5))
            lock += '<rect x="18" y="86" width="84" height="16" rx="8" fill="#ffffff" opacity="0.35"/>'
            if opened:
                lock += '<path d="M40,106 l14,14 l28,-28" fill="none" stroke="#ffffff" stroke-width="10" stroke-linecap="round" stroke-linejoin="round"/>'
            else:
                lock += '<circle cx="60" cy="106" r="10" fill="%s"/><path d="M55,108 h10 l3,18 h-16 Z" fill="%s"/>' % (INK, INK)
            lock += '<circle cx="60" cy="160" r="24" fill="#ffffff" %s/>' % stroke(3)
            lock += sign(kind, 60, 160, 14, colour)
            save("picLMF/key/%s%d.png" % ("l" if opened else "k", n), svg(120, 200, lock))
    tray = ('<rect x="8" y="14" width="464" height="130" rx="40" fill="%s" opacity="0.55"/>' % P["woodDark"] +
            '<rect x="8" y="8" width="464" height="126" rx="40" fill="#fff3d6" %s/>' % stroke(5) +
            '<rect x="24" y="22" width="432" height="98" rx="30" fill="none" stroke="%s" stroke-width="4" stroke-dasharray="14 10"/>' % P["wood"])
    save("picLMF/key/tray.png", svg(480, 150, tray))
    shine = ('<defs><radialGradient id="g"><stop offset="0" stop-color="#fff7b0"/><stop offset="1" stop-color="#ffd23f" stop-opacity="0"/></radialGradient></defs>'
             '<circle cx="80" cy="80" r="78" fill="url(#g)"/>')
    save("picLMF/key/shine.png", svg(160, 160, shine))


# ---------------------------------------------------------------- chapter board

def chapter_cards():
    def card(n, inner, dim=False):
        body = '<rect x="6" y="10" width="188" height="244" rx="26" fill="%s" %s/>' % (shade(P["wood"], 0.7), stroke())
        body += '<rect x="6" y="4" width="188" height="240" rx="26" fill="%s" %s/>' % ("#fff6e0", stroke(5))
        body += '<rect x="20" y="18" width="160" height="170" rx="16" fill="%s" %s/>' % (P["sky"], stroke(3))
        body += '<g clip-path="url(#c%d)">%s</g>' % (n, inner)
        body = '<defs><clipPath id="c%d"><rect x="20" y="18" width="160" height="170" rx="16"/></clipPath></defs>' % n + body
        # the chapter's number as dots, right of the badge the board lays over the bottom middle
        for i in range(n):
            body += '<circle cx="%g" cy="216" r="7" fill="%s" %s/>' % (162 - (n - 1) * 7.5 + i * 15, P["orange"], stroke(2.5))
        if dim:
            body += '<rect x="6" y="4" width="188" height="240" rx="26" fill="#7d8a99" opacity="0.45"/>'
        return svg(200, 260, body)
    # the story's own T-Rex and princess, she at her height beside him in the cast sheet
    one = ('<rect x="20" y="140" width="160" height="50" fill="%s"/>' % P["grass"] + castle(140, 150, 0.35) +
           rigs.hero(62, 186, 128, mirror=True) + rigs.princess(152, 184, rigs.PRINCESS * 128))
    two = ('<rect x="20" y="120" width="160" height="70" fill="%s"/>' % P["water"] +
           '<path d="M60,120 l30,-60 v60 Z" fill="#ffffff" %s/><path d="M40,120 h90 l-14,22 h-62 Z" fill="%s" %s/>' % (
               stroke(3), P["red"], stroke(3)))
    three = ('<rect x="20" y="18" width="160" height="170" fill="#24386e"/>' +
             '<circle cx="140" cy="50" r="16" fill="#fff6c2" %s/>' % stroke(3) +
             '<path d="M90,150 q-10,-50 10,-90 q20,40 10,90 Z" fill="#ffffff" %s/>' % stroke(3) +
             '<path d="M84,150 l-14,16 l20,-4 M116,150 l14,16 l-20,-4" fill="%s" %s/>' % (P["red"], stroke(3)) +
             '<circle cx="100" cy="96" r="8" fill="%s" %s/>' % (P["sky"], stroke(2.5)))
    save("picLMF/task/t1.png", card(1, one))
    save("picLMF/task/t2.png", card(2, two, dim=True))
    save("picLMF/task/t3.png", card(3, three, dim=True))
    lock = ('<circle cx="32" cy="32" r="29" fill="%s" %s/>' % ("#7d8a99", stroke(3)) +
            '<path d="M22,30 v-6 a10,10 0 0 1 20,0 v6" fill="none" stroke="#ffffff" stroke-width="5"/>'
            '<rect x="17" y="29" width="30" height="22" rx="5" fill="#ffffff" %s/>' % stroke(2.5) +
            '<circle cx="32" cy="39" r="3.5" fill="%s"/>' % INK)
    save("picLMF/task/go.png", svg(64, 64, lock))
    save("picLMF/task/play.png", svg(64, 64, '<circle cx="32" cy="32" r="29" fill="%s" %s/>' % (P["grass"], stroke(3)) +
                                    play_icon(34, 32, 22)))
    save("picLMF/task/done.png", svg(64, 64, '<path d="%s" fill="%s" %s/>' % (star_path(32, 34, 30, 14), P["sun"], stroke(3)) +
                                    '<path d="M22,34 l7,7 l14,-14" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>' % P["grassDark"]))


def notices():
    """Floating notices of the locked chapters: the only pictures with words in them."""
    def bubble(words, icon):
        body = ('<path d="M20,10 h340 a16,16 0 0 1 16,16 v62 a16,16 0 0 1 -16,16 h-150 l-20,20 l-20,-20 h-150 '
                'a16,16 0 0 1 -16,-16 v-62 a16,16 0 0 1 16,-16 Z" fill="#ffffff" %s/>' % stroke(5))
        body += icon
        body += ('<text x="226" y="68" text-anchor="middle" font-family="DejaVu Sans" font-weight="bold" font-size="26" '
                 'fill="%s">%s</text>' % (P["orange"], words))
        return svg(380, 130, body)
    hourglass = ('<path d="M30,28 h36 M30,86 h36" %s/>' % stroke(6) +
                 '<path d="M34,30 q0,22 14,28 q-14,6 -14,26 h28 q0,-20 -14,-26 q14,-6 14,-28 Z" fill="#bfe9ff" %s/>' % stroke(3) +
                 '<path d="M40,80 q8,-12 16,0 Z" fill="%s"/>' % P["sun"])
    padlock = ('<path d="M36,52 v-10 a12,12 0 0 1 24,0 v10" fill="none" %s/>' % stroke(6) +
               '<rect x="28" y="50" width="40" height="34" rx="8" fill="%s" %s/>' % (P["sun"], stroke(3)) +
               '<circle cx="48" cy="66" r="5" fill="%s"/>' % INK)
    save("picLMF/task_kuang1.png", bubble("Coming soon!", hourglass))
    save("picLMF/task_kuang2.png", bubble("Finish chapter 1!", padlock))


# ---------------------------------------------------------------- win and lose panels

def panels():
    def board(colour, inner):
        body = '<rect x="10" y="40" width="500" height="350" rx="40" fill="%s" %s/>' % (shade(colour, 0.7), stroke())
        body += '<rect x="10" y="30" width="500" height="350" rx="40" fill="%s" %s/>' % (colour, stroke(6))
        body += '<rect x="34" y="54" width="452" height="230" rx="26" fill="#fff8e6" %s/>' % stroke(3)
        return svg(520, 400, body + inner)
    stars = "".join('<path d="%s" fill="%s" %s/>' % (star_path(x, y, r, r * 0.45), P["sun"], stroke(5))
                    for x, y, r in [(160, 170, 50), (260, 130, 66), (360, 170, 50)])
    save("picLMF/win/win_board.png", board(P["grass"], stars + rigs.hero(260, 278, 92, anim="happy")))
    # the cloud's puffs are outlined first and filled over, so only its outer edge shows; the
    # level number stands under the rain
    puffs = '<circle cx="220" cy="120" r="40"/><circle cx="280" cy="110" r="50"/><circle cx="330" cy="126" r="34"/>'
    base = '<rect x="200" y="120" width="150" height="40"/>'
    cloud_sad = ('<g fill="#d8e2ee" %s>%s%s</g><g fill="#d8e2ee">%s%s</g>' % (stroke(), puffs, base, puffs, base) +
                 '<path d="M200,160 h150" %s/>' % stroke())
    drops = "".join('<path d="M%d,180 q-8,14 0,18 q8,-4 0,-18 Z" fill="%s" %s/>' % (x, P["water"], stroke(2.5)) for x in (230, 270, 310))
    save("picLMF/win/lose_board.png", board(P["blue"], cloud_sad + drops))
    digits = ""
    for i in range(10):
        digits += ('<text x="%d" y="46" text-anchor="middle" font-family="DejaVu Sans" font-weight="bold" font-size="46" '
                   'fill="%s" stroke="%s" stroke-width="5" paint-order="stroke" stroke-linejoin="round">%d</text>') % (20 + 40 * i, P["orange"], INK, i)
    save("picLMF/win/num.png", svg(400, 56, digits))


# ---------------------------------------------------------------- more-apps panel

def more_apps():
    # the tabs sit in the top band (panel y 408 from the bottom), the icons in the light box
    # a JPEG has no transparent corners: the frame fills the picture to its edges
    bg = ('<rect width="700" height="450" fill="%s"/>' % P["sky"] +
          '<rect x="3" y="3" width="694" height="444" rx="10" fill="none" %s/>' % stroke(6) +
          '<rect x="24" y="84" width="652" height="344" rx="24" fill="#e8f7ff" %s/>' % stroke(3))
    for x in range(420, 620, 40):
        bg += '<circle cx="%d" cy="44" r="6" fill="#ffffff" opacity="0.8"/>' % x
    save("gmore/dt/bg.rxjpg", svg(700, 450, bg))

    def tab(icon, shown):
        colour = P["orange"] if shown else "#c7b9a6"
        return pill_button(170, 64, colour, icon, pressed=not shown)

    def controller(cx, cy, r):
        s = r / 19.0
        return ('<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="#ffffff" %s/>' % (cx - 30 * s, cy - 14 * s, 60 * s, 28 * s, 14 * s, stroke(3)) +
                '<path d="M%g,%g h%g M%g,%g v%g" stroke="%s" stroke-width="%g" stroke-linecap="round"/>' % (
                    cx - 24 * s, cy, 14 * s, cx - 17 * s, cy - 7 * s, 14 * s, INK, 4 * s) +
                '<circle cx="%g" cy="%g" r="%g" fill="%s"/><circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (
                    cx + 14 * s, cy - 3 * s, 4 * s, P["red"], cx + 22 * s, cy + 4 * s, 4 * s, P["blue"]))

    def book(cx, cy, r):
        s = r / 19.0
        return ('<path d="M%g,%g q%g,%g %g,0 v%g q%g,%g %g,0 Z" fill="#ffffff" %s/>' % (
            cx - 28 * s, cy - 12 * s, 14 * s, -8 * s, 28 * s, 28 * s, -14 * s, -8 * s, -28 * s, stroke(3)) +
                '<path d="M%g,%g q%g,%g %g,0 v%g q%g,%g %g,0 Z" fill="#ffffff" %s/>' % (
            cx, cy - 12 * s, 14 * s, -8 * s, 28 * s, 28 * s, -14 * s, -8 * s, -28 * s, stroke(3)))
    save("gmore/dt/button1_1.ruvex", tab(controller, False))
    save("gmore/dt/button1_2.ruvex", tab(controller, True))
    save("gmore/dt/button2_1.ruvex", tab(book, False))
    save("gmore/dt/button2_2.ruvex", tab(book, True))

    def icon(colour, art):
        return svg(140, 140, '<rect width="140" height="140" fill="%s"/>' % colour +
                   '<rect x="6" y="6" width="128" height="128" rx="28" fill="%s" opacity="0.35"/>' % "#ffffff" + art)
    games = [
        (P["red"], '<path d="M40,40 h24 a10,10 0 1 1 12,0 h24 v24 a10,10 0 1 0 0,12 v24 h-60 Z" fill="%s" %s/>' % (P["sun"], stroke(4))),
        (P["blue"], '<rect x="28" y="60" width="84" height="30" rx="12" fill="%s" %s/><path d="M44,60 l10,-20 h32 l10,20" fill="#bfe9ff" %s/>'
                    '<circle cx="48" cy="92" r="11" fill="%s" %s/><circle cx="92" cy="92" r="11" fill="%s" %s/>' % (
                        P["red"], stroke(4), stroke(4), INK, stroke(3), INK, stroke(3))),
        (P["grass"], '<circle cx="70" cy="70" r="38" fill="#ffffff" %s/><path d="%s" fill="%s"/>' % (stroke(4), star_path(70, 70, 16, 8), INK)),
        (P["purple"], balloon_art()),
        (P["teal"], '<path d="M70,22 q24,24 20,66 h-40 q-4,-42 20,-66 Z" fill="#ffffff" %s/><circle cx="70" cy="56" r="9" fill="%s" %s/>'
                    '<path d="M50,88 l-12,20 l18,-8 M90,88 l12,20 l-18,-8" fill="%s" %s/><path d="M60,92 l10,24 l10,-24" fill="%s" %s/>' % (
                        stroke(4), P["sky"], stroke(3), P["red"], stroke(3), P["orange"], stroke(3))),
        (P["orange"], '<path d="M26,70 q30,-34 70,0 q-40,34 -70,0 Z" fill="%s" %s/><path d="M96,70 l22,-16 v32 Z" fill="%s" %s/>'
                      '<circle cx="44" cy="64" r="5" fill="%s"/>' % (P["blue"], stroke(4), P["blue"], stroke(4), INK)),
        (P["pink"], '<rect x="24" y="54" width="56" height="40" rx="8" fill="%s" %s/><rect x="80" y="66" width="36" height="28" rx="6" fill="%s" %s/>'
                    '<rect x="34" y="40" width="14" height="16" fill="%s" %s/><circle cx="44" cy="100" r="10" fill="%s" %s/><circle cx="98" cy="100" r="10" fill="%s" %s/>' % (
                        P["red"], stroke(4), P["sun"], stroke(4), INK, stroke(3), INK, stroke(3), INK, stroke(3))),
        (P["sun"], '<ellipse cx="70" cy="84" rx="38" ry="16" fill="%s" %s/><rect x="32" y="60" width="76" height="24" fill="%s"/>'
                   '<ellipse cx="70" cy="60" rx="38" ry="16" fill="%s" %s/><path d="M32,60 v24 M108,60 v24" %s/>'
                   '<path d="M40,20 l22,34 M100,20 l-22,34" stroke="%s" stroke-width="7" stroke-linecap="round"/>' % (
                       P["red"], stroke(4), P["red"], "#ffe0a8", stroke(4), stroke(4), P["woodDark"])),
    ]
    learning = [
        (P["blue"], '<path d="M30,44 q20,-10 40,0 v56 q-20,-10 -40,0 Z M70,44 q20,-10 40,0 v56 q-20,-10 -40,0 Z" fill="#ffffff" %s/>' % stroke(4)),
        (P["teal"], '<ellipse cx="70" cy="72" rx="42" ry="34" fill="#ffffff" %s/>' % stroke(4) +
                    "".join('<circle cx="%d" cy="%d" r="9" fill="%s" %s/>' % (x, y, c, stroke(2.5))
                            for x, y, c in [(50, 58, P["red"]), (72, 50, P["blue"]), (94, 60, P["sun"]), (56, 86, P["grass"])])),
        (P["purple"], '<path d="M60,96 V40 L100,30 V86" fill="none" stroke="#ffffff" stroke-width="8"/><ellipse cx="50" cy="96" rx="14" ry="11" fill="#ffffff" %s/>'
                      '<ellipse cx="90" cy="86" rx="14" ry="11" fill="#ffffff" %s/>' % (stroke(3), stroke(3))),
        (P["grass"], '<circle cx="70" cy="70" r="40" fill="%s" %s/><path d="M46,50 q16,6 18,20 q-8,14 4,24 M84,36 q-6,16 8,22 q14,4 12,22" fill="none" stroke="%s" stroke-width="8" stroke-linecap="round"/>' % (
            P["water"], stroke(4), P["grassDark"])),
        (P["orange"], '<rect x="30" y="30" width="80" height="80" rx="10" fill="#ffffff" %s/>' % stroke(4) +
                      "".join('<path d="M36,%d h68" %s/>' % (y, stroke(3)) for y in (50, 70, 90)) +
                      "".join('<circle cx="%d" cy="%d" r="7" fill="%s" %s/>' % (x, y, c, stroke(2))
                              for x, y, c in [(50, 50, P["red"]), (64, 50, P["red"]), (80, 70, P["blue"]), (56, 90, P["sun"]), (90, 90, P["sun"])])),
        (P["red"], '<circle cx="70" cy="72" r="40" fill="#ffffff" %s/><path d="M70,72 V46 M70,72 L88,82" %s/>' % (stroke(4), stroke(5))),
        (P["sun"], '<path d="M40,36 v40 a30,30 0 0 0 60,0 v-40 h-18 v40 a12,12 0 0 1 -24,0 v-40 Z" fill="%s" %s/>'
                   '<rect x="40" y="30" width="18" height="16" fill="#ffffff" %s/><rect x="82" y="30" width="18" height="16" fill="#ffffff" %s/>' % (
                       P["red"], stroke(4), stroke(3), stroke(3))),
        (P["pink"], '<path d="M70,110 V70" stroke="%s" stroke-width="8" stroke-linecap="round"/><path d="M70,80 q-30,0 -30,-26 q26,0 30,26 Z M70,70 q30,0 30,-30 q-28,0 -30,30 Z" fill="%s" %s/>'
                    '<rect x="44" y="104" width="52" height="20" rx="6" fill="%s" %s/>' % (P["grassDark"], P["grass"], stroke(3), P["woodDark"], stroke(3))),
    ]
    for i, (c, art) in enumerate(games, 1):
        save("gmore/dt/x%d.rxjpg" % i, icon(c, art))
    for i, (c, art) in enumerate(learning, 1):
        save("gmore/dt/p%d.rxjpg" % i, icon(c, art))


def balloon_art():
    return ('<path d="M70,96 q10,14 0,30" fill="none" stroke="#ffffff" stroke-width="4"/>'
            '<ellipse cx="70" cy="60" rx="30" ry="38" fill="%s" %s/><ellipse cx="58" cy="46" rx="7" ry="11" fill="#ffffff" opacity="0.6"/>'
            '<path d="M64,98 h12 l-6,-8 Z" fill="%s" %s/>' % (P["red"], stroke(4), P["red"], stroke(2.5)))


# ---------------------------------------------------------------- sprite sheets

FISH = ["bimuyu", "fancheyu", "feiyu", "haima", "haitun", "haixing", "pangxie", "shanjingyu", "shayu", "shuimu", "xiaochouyu"]


def eye(x, y, r=6):
    return '<circle cx="%g" cy="%g" r="%g" fill="#ffffff" %s/><circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (
        x, y, r, stroke(2.5), x - r * 0.3, y, r * 0.5, INK)


def fish_art():
    """Eleven sea animals, all facing left (the way the stream carries them), drawn in 130 x 90."""
    s = stroke(3.5)
    return {
        # flounder: flat oval with both eyes on top
        "bimuyu": '<path d="M12,46 q40,-40 90,-16 l20,-14 v60 l-20,-14 q-50,24 -90,-16 Z" fill="#d9a066" %s/>' % s +
                  '<circle cx="50" cy="52" r="5" fill="#b67a3e"/><circle cx="72" cy="42" r="4" fill="#b67a3e"/>' + eye(30, 34) + eye(42, 28),
        # ocean sunfish: tall round body, long fins up and down
        "fancheyu": '<path d="M70,24 l16,-20 l10,26 Z M70,66 l16,20 l10,-26 Z" fill="#9fb2c9" %s/>' % s +
                    '<ellipse cx="60" cy="45" rx="44" ry="30" fill="#c4d3e6" %s/><path d="M100,28 q10,17 0,34" fill="#9fb2c9" %s/>' % (s, s) +
                    eye(30, 38, 7) + '<path d="M18,52 q6,4 12,0" fill="none" %s/>' % stroke(3),
        # flying fish: slim blue body with big wing fins
        "feiyu": '<path d="M40,40 q30,-40 60,-30 q-20,20 -30,30 Z" fill="#9fd8ff" %s/>' % s +
                 '<path d="M10,48 q40,-22 96,-4 l18,-12 v32 l-18,-12 q-56,16 -96,-4 Z" fill="%s" %s/>' % (P["blue"], s) + eye(26, 44),
        # seahorse: upright, a tube snout, a curled tail below and a small fan fin on its back
        "haima": '<path d="M68,52 q9,14 1,23 q-8,7 -13,0 q-3,-6 5,-7" fill="none" stroke="%s" stroke-width="13" stroke-linecap="round"/>' % INK +
                 '<path d="M68,52 q9,14 1,23 q-8,7 -13,0 q-3,-6 5,-7" fill="none" stroke="%s" stroke-width="7" stroke-linecap="round"/>' % P["orange"] +
                 '<path d="M79,34 q10,-4 11,7 q-5,6 -11,2 Z" fill="%s" %s/>' % (P["sun"], stroke(2.5)) +
                 '<path d="M58,22 q-12,14 -4,30 q6,10 14,8 q12,-6 12,-20 q0,-16 -10,-22 Z" fill="%s" %s/>' % (P["orange"], s) +
                 '<path d="M55,34 l7,2 M54,42 l8,1 M57,50 l7,-1" fill="none" stroke="#ffd9a0" stroke-width="3" stroke-linecap="round"/>' +
                 '<path d="M56,12 h-18 q-5,4 0,8 h18 Z" fill="%s" %s/>' % (P["orange"], s) +
                 '<path d="M58,7 l3,-5 l3,4 l3,-4 l2,6" fill="%s" %s/>' % (P["sun"], stroke(2.5)) +
                 '<ellipse cx="65" cy="16" rx="12" ry="10" fill="%s" %s/>' % (P["orange"], s) + eye(64, 15, 5),
        # dolphin: grey-blue, smiling, fin on top
        "haitun": '<path d="M56,26 l14,-18 l8,22 Z" fill="#6fa8dc" %s/>' % s +
                  '<path d="M8,50 q6,-10 20,-10 q40,-26 80,4 l14,-14 l0,40 l-14,-12 q-40,24 -86,2 q-10,-2 -14,-10 Z" fill="#8fbfe8" %s/>' % s +
                  '<path d="M16,52 q30,14 70,4" fill="none" stroke="#e8f4ff" stroke-width="6" stroke-linecap="round"/>' + eye(36, 42, 5),
        # starfish
        "haixing": '<path d="%s" fill="%s" %s/>' % (star_path(65, 48, 42, 18), "#ff7b54", s) + eye(58, 44, 5) + eye(72, 44, 5) +
                   '<path d="M58,56 q7,6 14,0" fill="none" %s/>' % stroke(3),
        # crab: red with claws and legs
        "pangxie": '<path d="M26,62 l-14,10 M30,70 l-10,14 M104,62 l14,10 M100,70 l10,14" %s/>' % stroke(5) +
                   '<ellipse cx="65" cy="58" rx="40" ry="24" fill="%s" %s/>' % (P["red"], s) +
                   '<path d="M30,40 q-20,-16 -8,-30 q6,10 16,6 q-2,14 -8,24 Z M100,40 q20,-16 8,-30 q-6,10 -16,6 q2,14 8,24 Z" fill="%s" %s/>' % (P["red"], s) +
                   eye(54, 40, 6) + eye(76, 40, 6) + '<path d="M56,64 q9,6 18,0" fill="none" %s/>' % stroke(3),
        # a small whale with a spout
        "shanjingyu": '<path d="M34,20 q-4,-12 6,-14 M34,20 q4,-12 14,-8" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % P["water"] +
                      '<path d="M8,54 q0,-32 46,-32 q40,0 56,24 l12,-14 v34 l-12,-8 q-20,22 -58,20 q-44,-2 -44,-24 Z" fill="#5b8def" %s/>' % s +
                      '<path d="M10,60 q40,20 90,0" fill="none" stroke="#cfe0ff" stroke-width="8" stroke-linecap="round"/>' + eye(28, 44),
        # shark: grey with a tall fin and a friendly grin
        "shayu": '<path d="M56,26 l18,-22 l6,26 Z" fill="#8a9bb0" %s/>' % s +
                 '<path d="M6,50 q30,-28 96,-10 l20,-18 l-4,28 l4,28 l-20,-18 q-60,24 -96,-10 Z" fill="#a9b8cb" %s/>' % s +
                 '<path d="M14,56 q12,6 24,0" fill="#ffffff" %s/>' % stroke(2.5) + eye(28, 42, 5),
        # jellyfish
        "shuimu": '<path d="M30,50 q0,-40 35,-40 q35,0 35,40 q-8,6 -14,0 q-8,6 -14,0 q-8,6 -14,0 q-8,6 -14,0 q-6,6 -14,0 Z" fill="%s" %s/>' % ("#f7a6e0", s) +
                  "".join('<path d="M%d,54 q-6,12 0,22 q6,8 0,14" fill="none" stroke="#d46ab8" stroke-width="4" stroke-linecap="round"/>' % x for x in (40, 54, 68, 82, 94)) +
                  eye(54, 34, 5) + eye(76, 34, 5),
        # clownfish: orange with white stripes
        "xiaochouyu": '<path d="M10,46 q30,-34 86,-10 l22,-14 v48 l-22,-14 q-56,24 -86,-10 Z" fill="%s" %s/>' % (P["orange"], s) +
                      '<path d="M40,22 q-8,24 0,48 M72,22 q-8,24 0,48" fill="none" stroke="#ffffff" stroke-width="10"/>'
                      '<path d="M10,46 q30,-34 86,-10 l22,-14 v48 l-22,-14 q-56,24 -86,-10 Z" fill="none" %s/>' % s + eye(24, 42),
    }


def sheets():
    arts = fish_art()
    for i, name in enumerate(FISH, 1):
        # Drawn at 130 x 90 and shrunk to 100 x 70: a fish comes every 1.1 s and crosses the
        # screen in 10 s, so on a 4:3 screen they swim 107 apart and wider ones would overlap.
        fish = '<g transform="scale(%g)">%s</g>' % (100 / 130, arts[name])
        save("picLMF/plist/daren.plist/%s1.png" % name, svg(100, 70, fish), SHEETS)
        target = ('<circle cx="75" cy="75" r="68" fill="#ffffff" fill-opacity="0.55" stroke="#ffffff" stroke-width="6" stroke-dasharray="16 10"/>'
                  '<circle cx="75" cy="75" r="72" fill="none" %s/>' % stroke(3) +
                  '<g transform="translate(10,30)" opacity="0.9">%s</g>' % arts[name])
        save("picLMF/plist/daren.plist/x%d.png" % i, svg(150, 150, target), SHEETS)
    with open(os.path.join(SHEETS, "picLMF/plist/daren.plist/sheet.json"), "w") as f:
        f.write('{"picture": "daren.png"}\n')
    leaf = '<path d="M8,56 Q8,8 56,8 Q56,56 8,56 Z" fill="%s" %s/><path d="M12,52 L44,20" %s/>' % (P["leaf"], stroke(3), stroke(3))
    little = {
        "leaf.png": svg(64, 64, leaf),
        "flower.png": svg(64, 64, flower(32, 62, P["pink"], 1.4)),
        "star.png": svg(64, 64, '<path d="%s" fill="%s" %s/>' % (star_path(32, 34, 28, 12), P["sun"], stroke(3))),
        "mushroom.png": svg(64, 64, mushroom(32, 60, 0.55, P["orange"])),
    }
    for name, text in little.items():
        save("pics/plist/lezhilist.plist/%s" % name, text, SHEETS)
    with open(os.path.join(SHEETS, "pics/plist/lezhilist.plist/sheet.json"), "w") as f:
        f.write('{"picture": "lezhilist.ruvex"}\n')


def main():
    frame_buttons()
    sparkle()
    hand()
    phone()
    mushroom_item()
    forest_decorations()
    shapes()
    bridge_planks()
    keys_and_locks()
    chapter_cards()
    notices()
    panels()
    more_apps()
    sheets()


if __name__ == "__main__":
    main()

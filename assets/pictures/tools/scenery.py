#!/usr/bin/env python3
"""Writes the scenery pictures (scene backgrounds, story pages, pond backgrounds, the forest
ground) as SVG sources under assets/pictures/. Run it after changing art.py:

    python3 assets/pictures/tools/scenery.py

Scenery is 1280 x 540 so that it still fills a 21:9 phone; a 960-wide layout centres it, so
picture x = design x + 160. What a child must see lies between picture x 290 and 990.
"""
import os
import random

import rigs

from art import (P, INK, svg, stroke, sky, sun, cloud, hills, round_tree, pine_tree, bush, flower, tuft,
                 mushroom, house, castle, fence, rock, ripple, lily_pad, reeds, bunting, balloon, butterfly)

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
W, H = 1280, 540


def save(runtime, text):
    path = os.path.join(ROOT, runtime + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def flowers(rnd, x0, x1, y0, y1, n):
    colours = [P["pink"], P["sun"], P["white"], P["purple"], P["orange"]]
    return "".join(flower(rnd.uniform(x0, x1), rnd.uniform(y0, y1), rnd.choice(colours), rnd.uniform(0.8, 1.2))
                   for _ in range(n))


def tufts(rnd, x0, x1, y0, y1, n, colour=P["grassDark"]):
    return "".join(tuft(rnd.uniform(x0, x1), rnd.uniform(y0, y1), rnd.uniform(0.8, 1.3), colour) for _ in range(n))


def meadow(seed, horizon=300, far=P["grassLight"], near=P["grass"]):
    """Sky, clouds, two bands of hills and a meadow: the base of most outdoor scenes."""
    rnd = random.Random(seed)
    b = sky(W, H)
    for _ in range(4):
        b += cloud(rnd.uniform(80, 1200), rnd.uniform(50, 150), rnd.uniform(0.8, 1.2))
    b += hills(W, horizon - 40, 70, "#9bd97a", seed, 5)
    b += hills(W, horizon, 40, far, seed + 1, 3)
    b += '<rect x="0" y="%d" width="%d" height="%d" fill="%s"/>' % (horizon + 60, W, H, near)
    b += hills(W, horizon + 60, 20, near, seed + 2, 4, outline=False)
    return b


def tree_row(rnd, y, xs, scale=0.8):
    out = ""
    for x in xs:
        out += rnd.choice([round_tree, pine_tree])(x, y, scale * rnd.uniform(0.85, 1.1))
    return out


# ---------------------------------------------------------------- menus

def home():
    rnd = random.Random(1)
    # the sun on the left: the music button takes the top right corner on every screen shape
    b = meadow(1, 320) + sun(250, 85, 50)
    b += castle(1010, 280, 0.7)
    b += house(180, 300, 0.55, roof=P["orange"]) + house(300, 310, 0.5, roof=P["blue"])
    b += round_tree(90, 360, 0.8) + pine_tree(1200, 380, 0.8)
    # the title sign: a rounded board on two posts with a crown, a magnifier and paw prints
    b += '<rect x="500" y="120" width="24" height="250" rx="8" fill="%s" %s/>' % (P["woodDark"], stroke())
    b += '<rect x="756" y="120" width="24" height="250" rx="8" fill="%s" %s/>' % (P["woodDark"], stroke())
    b += '<rect x="400" y="40" width="480" height="250" rx="40" fill="%s" %s/>' % (P["wood"], stroke(6))
    b += '<rect x="424" y="62" width="432" height="206" rx="28" fill="#ffe9c2" %s/>' % stroke(3)
    b += '<path d="M560,150 l20,-60 l30,36 l30,-50 l30,50 l30,-36 l20,60 Z" fill="%s" %s/>' % (P["sun"], stroke(5))
    b += '<rect x="556" y="148" width="168" height="30" rx="10" fill="%s" %s/>' % (P["sun"], stroke(5))
    for cx, c in [(600, P["red"]), (640, P["blue"]), (680, P["teal"])]:
        b += '<circle cx="%d" cy="163" r="8" fill="%s" %s/>' % (cx, c, stroke(2.5))
    b += '<circle cx="508" cy="200" r="34" fill="%s" %s/>' % (P["waterLight"], stroke(7))
    b += '<path d="M532,224 l30,30" %s/>' % stroke(14)
    for i, (px, py) in enumerate([(740, 240), (780, 214), (812, 236)]):
        b += '<ellipse cx="%d" cy="%d" rx="11" ry="14" fill="%s"/>' % (px, py, P["leaf"])
    b += flowers(rnd, 60, 1240, 430, 530, 26) + tufts(rnd, 0, 1280, 420, 540, 30)
    # the T-Rex and his friend stand left of the start button inside a 4:3 screen's middle,
    # in front of the flowers
    b += rigs.hero(392, 470, 150, mirror=True) + rigs.sidekick(478, 494, 150)
    # the princess stands left of the agreement and more-apps buttons on every screen shape
    b += rigs.princess(850, 480, rigs.PRINCESS * 150)
    return svg(W, H, b)


def task_board():
    rnd = random.Random(2)
    b = meadow(2, 300)
    b += tree_row(rnd, 330, [60, 170, 1120, 1230], 0.9)
    b += '<rect x="300" y="380" width="30" height="160" fill="%s" %s/><rect x="950" y="380" width="30" height="160" fill="%s" %s/>' % (
        P["woodDark"], stroke(), P["woodDark"], stroke())
    b += '<rect x="270" y="70" width="740" height="360" rx="36" fill="%s" %s/>' % (P["wood"], stroke(6))
    b += '<rect x="292" y="92" width="696" height="316" rx="24" fill="#f6d7a7" %s/>' % stroke(3)
    for x in range(330, 980, 90):
        b += '<path d="M%d,100 v300" stroke="#e9c58f" stroke-width="6"/>' % x
    b += '<path d="M250,78 q390,-60 780,0" fill="none" stroke="%s" stroke-width="10" stroke-linecap="round"/>' % P["leaf"]
    for x in range(280, 1010, 60):
        b += flower(x, 74 - 12 * (1 - ((x - 640) / 370.0) ** 2) * 2, rnd.choice([P["pink"], P["sun"], P["red"]]), 0.9)
    b += flowers(rnd, 20, 1260, 450, 530, 20) + tufts(rnd, 0, 1280, 440, 540, 20)
    return svg(W, H, b)


# ---------------------------------------------------------------- story scenes

def morning_sky():
    rnd = random.Random(3)
    b = sky(W, H, "#7cc8ff", P["skyLight"])
    for x, y, s in [(170, 110, 1.2), (420, 210, 0.9), (860, 130, 1.1), (1130, 260, 0.8), (640, 420, 1.0), (260, 380, 0.8)]:
        b += cloud(x, y, s)
    for _ in range(6):
        b += '<path d="M%d,%d q10,-10 20,0 q10,-10 20,0" fill="none" %s/>' % (rnd.uniform(100, 1180), rnd.uniform(60, 320), stroke(3))
    return svg(W, H, b)


def village(party=False):
    rnd = random.Random(4 + party)
    # The morning village rises into the morning sky picture behind it: its own sky is left
    # clear, so the two meet without a seam. The party village is shown alone.
    b = sky(W, H, P["skyLight"], "#f0fbff", "villagesky") if party else ""
    for x, y in [(240, 70), (760, 50), (1120, 90)]:
        b += cloud(x, y, 0.9)
    b += hills(W, 250, 60, "#a8de86", 40, 4)
    b += tree_row(rnd, 260, [40, 140, 1180, 1250], 0.6)
    b += house(520, 300, 0.75, roof=P["blue"]) + house(760, 300, 0.7, roof=P["orange"]) + house(990, 300, 0.75, roof=P["purple"])
    b += '<rect x="0" y="290" width="%d" height="%d" fill="%s"/>' % (W, H, P["grass"])
    # the chief's big house on the left
    b += house(250, 330, 1.2, wall="#fff0c9", roof=P["red"])
    b += '<rect x="236" y="190" width="28" height="40" fill="%s" %s/>' % (P["stoneDark"], stroke())
    b += fence(600, 1100, 340, 0.9)
    b += '<path d="M0,540 L0,400 Q640,360 1280,400 L1280,540 Z" fill="%s" %s/>' % (P["dirt"], stroke(3))
    for _ in range(18):
        b += '<ellipse cx="%d" cy="%d" rx="%d" ry="5" fill="%s"/>' % (rnd.uniform(20, 1260), rnd.uniform(420, 530), rnd.uniform(8, 16), P["dirtDark"])
    # the well
    b += '<rect x="1150" y="320" width="90" height="60" rx="8" fill="%s" %s/>' % (P["stone"], stroke())
    b += '<path d="M1140,280 L1195,240 L1250,280 Z" fill="%s" %s/><path d="M1160,282 v40 M1230,282 v40" %s/>' % (P["red"], stroke(), stroke(5))
    b += flowers(rnd, 380, 1120, 350, 390, 14) + tufts(rnd, 0, 1280, 300, 390, 16)
    if party:
        b += bunting(100, 640, 120, 30) + bunting(640, 1180, 120, 30)
        for x, c in [(420, P["red"]), (460, P["sun"]), (880, P["blue"]), (920, P["pink"]), (1080, P["teal"])]:
            b += balloon(x, 200 + rnd.uniform(-30, 30), c, 0.9)
        for _ in range(40):
            cx, cy = rnd.uniform(0, 1280), rnd.uniform(0, 380)
            b += '<rect x="%d" y="%d" width="12" height="7" rx="2" fill="%s" transform="rotate(%d %d %d)"/>' % (
                cx - 6, cy - 3, rnd.choice([P["red"], P["sun"], P["blue"], P["pink"]]), rnd.uniform(0, 180), cx, cy)
    return svg(W, H, b)


def mushroom_glade():
    rnd = random.Random(5)
    b = meadow(5, 240, "#8fd46a", "#74c84a")
    b += tree_row(rnd, 300, [40, 150, 260, 1020, 1130, 1240], 0.9)
    b += mushroom(330, 360, 2.6, P["red"]) + mushroom(960, 360, 3.0, P["orange"]) + mushroom(1120, 380, 1.8, P["purple"])
    b += mushroom(170, 390, 1.6, P["pink"])
    # the path where the friends stand (picture y 360 = design y 180)
    b += '<path d="M0,540 L0,350 Q640,320 1280,350 L1280,540 Z" fill="#8fd46a" %s/>' % stroke(3)
    for x, s, c in [(430, 0.7, P["red"]), (560, 0.5, P["orange"]), (760, 0.6, P["red"]), (880, 0.5, P["purple"]),
                    (300, 0.5, P["orange"]), (1010, 0.6, P["pink"])]:
        b += mushroom(x, 470 + rnd.uniform(-20, 30), s, c)
    b += flowers(rnd, 0, 1280, 380, 530, 18) + tufts(rnd, 0, 1280, 360, 540, 24)
    return svg(W, H, b)


def call_home():
    rnd = random.Random(6)
    b = '<rect width="%d" height="%d" fill="#ffe6b8"/>' % (W, H)
    for x in range(0, W, 80):                                                      # wallpaper stripes
        b += '<rect x="%d" y="0" width="40" height="400" fill="#ffd99a"/>' % x
    for x in range(40, W, 80):
        for y in range(40, 400, 80):
            b += '<circle cx="%d" cy="%d" r="6" fill="#ffc46b"/>' % (x, y)
    b += '<rect x="0" y="390" width="%d" height="150" fill="%s" %s/>' % (W, P["wood"], stroke(3))
    for x in range(0, W, 120):
        b += '<path d="M%d,390 v150" stroke="%s" stroke-width="3"/>' % (x, P["woodDark"])
    b += '<ellipse cx="400" cy="470" rx="220" ry="46" fill="%s" %s/>' % (P["red"], stroke())
    b += '<ellipse cx="400" cy="470" rx="170" ry="32" fill="none" stroke="#ffd23f" stroke-width="6" stroke-dasharray="14 10"/>'
    # A 4:3 screen shows picture x 280 to 1000: the chief stands at its left, the call at its
    # right, so the window sits mostly left of it and the princess's picture above the chief.
    b += '<rect x="180" y="70" width="190" height="200" rx="16" fill="%s" %s/>' % (P["sky"], stroke(6))
    b += house(235, 270, 0.5, roof=P["blue"]) + round_tree(335, 270, 0.45)
    b += '<path d="M275,70 v200 M180,170 h190" %s/>' % stroke(8)
    b += '<path d="M160,60 q40,120 0,230 l-30,0 l0,-230 Z M390,60 q-40,120 0,230 l30,0 l0,-230 Z" fill="%s" %s/>' % (P["pink"], stroke())
    # the red telephone on the wall by the chief's hand, ringing
    b += '<rect x="522" y="250" width="44" height="86" rx="10" fill="%s" %s/>' % (P["red"], stroke())
    b += '<circle cx="544" cy="300" r="14" fill="#ffffff" %s/><circle cx="544" cy="300" r="4" fill="%s"/>' % (stroke(3), INK)
    b += '<rect x="514" y="238" width="60" height="20" rx="10" fill="%s" %s/>' % ("#cc484c", stroke())
    b += '<path d="M530,228 q14,-12 28,0 M523,218 q21,-18 42,0" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % P["orange"]
    # a picture frame showing the princess, above the chief's head
    b += '<rect x="430" y="16" width="100" height="120" rx="10" fill="%s" %s/><rect x="441" y="27" width="78" height="98" rx="6" fill="#c8ecff"/>' % (
        P["sun"], stroke())
    b += rigs.princess(480, 122, 90)
    return svg(W, H, b)


def call_forest():
    rnd = random.Random(7)
    w, h = 404, 340   # narrow enough to stand beside the whole chief on a 4:3 screen
    b = '<defs><clipPath id="win"><rect x="8" y="8" width="%d" height="324" rx="30"/></clipPath></defs>' % (w - 16)
    inner = sky(w, h, P["sky"], P["skyLight"], "callsky") + cloud(290, 60, 0.7)
    inner += hills(w, 180, 40, P["grassLight"], 70, 2)
    inner += round_tree(60, 220, 0.55) + pine_tree(346, 230, 0.6) + round_tree(308, 220, 0.45)
    inner += '<rect x="0" y="240" width="%d" height="100" fill="%s"/>' % (w, P["grass"])
    inner += mushroom(60, 300, 0.4, P["red"]) + flowers(rnd, 10, w - 10, 250, 330, 8) + tufts(rnd, 0, w, 250, 340, 8)
    b += '<g clip-path="url(#win)">%s</g>' % inner
    b += '<rect x="8" y="8" width="%d" height="324" rx="30" fill="none" stroke="#ffffff" stroke-width="12"/>' % (w - 16)
    b += '<rect x="2" y="2" width="%d" height="336" rx="34" fill="none" %s/>' % (w - 4, stroke(4))
    return svg(w, h, b)


def shape_class():
    rnd = random.Random(8)
    b = meadow(8, 330)
    b += tree_row(rnd, 380, [60, 180, 1110, 1230], 1.0)
    # a big easel board: its face holds the shape and the thing with that shape; it ends left
    # of the more-apps button, which a 4:3 screen brings in over the board's right end
    b += '<path d="M500,300 L460,520 M850,300 L890,520" %s/>' % stroke(18)
    b += '<path d="M500,300 L460,520 M850,300 L890,520" stroke="%s" stroke-width="10" stroke-linecap="round"/>' % P["woodDark"]
    b += '<rect x="420" y="100" width="510" height="320" rx="30" fill="%s" %s/>' % (P["wood"], stroke(6))
    b += '<rect x="442" y="122" width="466" height="276" rx="20" fill="#3f8f6a" %s/>' % stroke(3)
    b += '<path d="M675,140 v240" stroke="#5fae88" stroke-width="4" stroke-dasharray="12 12"/>'
    b += '<rect x="535" y="412" width="280" height="16" rx="8" fill="%s" %s/>' % (P["woodDark"], stroke(3))
    for x, c in [(575, "#ffffff"), (625, P["sun"]), (675, P["pink"])]:
        b += '<rect x="%d" y="400" width="34" height="12" rx="5" fill="%s" %s/>' % (x, c, stroke(2))
    b += flowers(rnd, 0, 1280, 460, 530, 20) + tufts(rnd, 0, 1280, 440, 540, 24)
    b += rock(250, 500, 0.8) + bush(1180, 500, 0.9, berries=P["red"])
    return svg(W, H, b)


def river(seed=9):
    rnd = random.Random(seed)
    b = sky(W, H) + cloud(300, 70) + cloud(1000, 100, 0.8)
    b += hills(W, 170, 60, "#9bd97a", seed, 4)
    b += '<rect x="0" y="160" width="%d" height="%d" fill="%s"/>' % (W, H, P["grass"])
    # the river flows from the far hills (top) towards us (bottom), between the two banks
    b += '<path d="M540,150 Q470,230 430,300 Q390,400 400,540 L920,540 Q920,400 890,300 Q840,230 760,150 Z" fill="%s" %s/>' % (P["water"], stroke(5))
    for x, y in [(650, 190), (520, 480), (800, 480), (660, 515)]:
        b += ripple(x, y, 1.0)
    b += tree_row(rnd, 190, [80, 210, 360, 960, 1100, 1230], 0.7)
    # the broken bridge: posts on both banks and its rope; the deck planks are widgets on top
    for x in (410, 918):
        b += '<rect x="%d" y="250" width="22" height="176" rx="8" fill="%s" %s/>' % (x - 11, P["woodDark"], stroke())
    b += '<path d="M410,258 Q664,320 918,258" fill="none" stroke="%s" stroke-width="9" stroke-linecap="round"/>' % P["wood"]
    b += '<path d="M410,258 Q664,320 918,258" fill="none" %s/>' % stroke(2)
    b += '<rect x="424" y="402" width="480" height="14" rx="6" fill="%s" %s/>' % (P["woodDark"], stroke(3))
    b += reeds(340, 330, 0.8) + reeds(985, 330, 0.8) + rock(960, 520, 0.9) + rock(330, 540, 0.7)
    b += flowers(rnd, 0, 360, 240, 530, 10) + flowers(rnd, 940, 1280, 240, 530, 10)
    b += tufts(rnd, 0, 380, 220, 540, 14) + tufts(rnd, 920, 1280, 220, 540, 14)
    return svg(W, H, b)


def river_end():
    rnd = random.Random(10)
    b = meadow(10, 300)
    # the river just crossed, on the left; a path leads to the right into the trees
    b += '<path d="M0,300 Q120,300 170,360 Q210,430 150,540 L0,540 Z" fill="%s" %s/>' % (P["water"], stroke(5))
    b += ripple(60, 360) + ripple(90, 500) + reeds(230, 380, 0.7)
    # the end of the bridge just crossed: the group walks in over it, not through the water
    b += '<path d="M0,376 Q110,396 204,368" fill="none" stroke="%s" stroke-width="7" stroke-linecap="round"/>' % P["wood"]
    b += '<path d="M0,376 Q110,396 204,368" fill="none" %s/>' % stroke(2)
    for x in range(-12, 226, 26):
        b += '<rect x="%d" y="418" width="24" height="52" rx="5" fill="%s" %s/>' % (x, P["wood"], stroke(3))
    for x in (36, 196):
        b += '<rect x="%d" y="360" width="16" height="62" rx="6" fill="%s" %s/>' % (x, P["woodDark"], stroke(3))
    b += '<path d="M170,540 Q400,420 800,440 Q1100,450 1280,400 L1280,540 Z" fill="%s" %s/>' % (P["dirt"], stroke(3))
    b += tree_row(rnd, 330, [320, 470, 900, 1050, 1200], 0.85)
    b += bush(640, 380, 0.9, berries=P["red"]) + mushroom(760, 400, 0.6, P["red"])
    b += flowers(rnd, 250, 1280, 360, 420, 14) + tufts(rnd, 200, 1280, 340, 540, 18)
    return svg(W, H, b)


def gate(opened=False):
    rnd = random.Random(11 + opened)
    b = meadow(11, 280)
    b += tree_row(rnd, 290, [60, 1220], 0.8)
    # a garden wall of stones across the picture with a big wooden gate
    b += '<rect x="0" y="150" width="%d" height="250" fill="%s" %s/>' % (W, P["stone"], stroke(4))
    for row, y in enumerate(range(150, 400, 50)):
        for x in range(-40 + (row % 2) * 40, W, 80):
            b += '<rect x="%d" y="%d" width="80" height="50" rx="10" fill="%s" %s/>' % (x, y, P["stone"] if (x // 80 + row) % 3 else "#c8c2b8", stroke(3))
    b += '<rect x="0" y="130" width="%d" height="30" rx="10" fill="%s" %s/>' % (W, P["stoneDark"], stroke())
    # The gate stands left of the middle, so that the giraffe fits beside its padlocks on a
    # 4:3 screen.
    b += '<g transform="translate(-100,0)">'
    b += '<path d="M400,410 V170 Q640,30 880,170 V410 Z" fill="%s" %s/>' % (P["stoneDark"], stroke(5))
    if opened:
        b += '<path d="M420,410 V180 Q640,60 860,180 V410 Z" fill="#bff0ff"/>'
        b += '<path d="M420,410 Q640,300 860,410 Z" fill="%s"/>' % P["grassLight"]
        b += '<ellipse cx="640" cy="330" rx="150" ry="26" fill="%s" %s/>' % (P["water"], stroke(3))
        b += round_tree(500, 300, 0.5) + pine_tree(780, 310, 0.5)
        b += '<path d="M420,410 L360,430 V170 L420,180 Z" fill="%s" %s/>' % (P["wood"], stroke(5))
        b += '<path d="M860,410 L920,430 V170 L860,180 Z" fill="%s" %s/>' % (P["wood"], stroke(5))
        b += '<path d="M560,540 Q600,460 640,410 Q680,460 720,540 Z" fill="%s" %s/>' % (P["dirt"], stroke(3))
    else:
        b += '<path d="M420,410 V180 Q640,60 860,180 V410 Z" fill="%s" %s/>' % (P["wood"], stroke(5))
        for x in range(470, 860, 50):
            b += '<path d="M%d,%d V410" stroke="%s" stroke-width="4"/>' % (x, 120 if 560 < x < 720 else 170, P["woodDark"])
        b += '<path d="M640,100 V410" %s/>' % stroke(6)
        b += '<rect x="430" y="222" width="420" height="20" rx="6" fill="%s" %s/>' % (P["woodDark"], stroke(3))
    b += '</g>'
    b += '<rect x="0" y="400" width="%d" height="%d" fill="%s"/>' % (W, H, P["grass"])
    b += '<path d="M0,400 H%d" %s/>' % (W, stroke(3))
    b += bush(200, 420, 1.0, berries=P["red"]) + bush(1080, 420, 1.0, berries=P["purple"])
    b += flowers(rnd, 0, 1280, 440, 530, 18) + tufts(rnd, 0, 1280, 420, 540, 20)
    return svg(W, H, b)


def rabbit_garden():
    rnd = random.Random(13)
    b = meadow(13, 290)
    b += tree_row(rnd, 320, [60, 180, 1200], 0.85)
    # the rabbit's burrow in a little hill on the far bank, behind the pond
    b += '<path d="M860,324 Q930,180 1000,324 Z" fill="%s" %s/>' % (P["grassLight"], stroke(4))
    b += '<ellipse cx="930" cy="298" rx="30" ry="24" fill="#6b4a2b" %s/>' % stroke(4)
    b += '<ellipse cx="1060" cy="380" rx="200" ry="50" fill="%s" %s/>' % (P["water"], stroke(5))
    b += lily_pad(1000, 380, 1.0, P["pink"]) + lily_pad(1120, 370, 0.8) + reeds(1250, 390, 0.8) + ripple(1080, 395)
    # the carrot patch lies back from the path, so the group stands in front of it, not in it
    b += '<rect x="320" y="292" width="420" height="74" rx="28" fill="#b77a44" %s/>' % stroke(4)
    for i in range(6):
        x = 360 + i * 68
        b += '<path d="M%d,326 l-10,-24 M%d,326 l0,-28 M%d,326 l10,-24" fill="none" stroke="%s" stroke-width="7" stroke-linecap="round"/>' % (x, x, x, P["leaf"])
        b += '<path d="M%d,326 l-10,0 l10,28 l10,-28 Z" fill="%s" %s/>' % (x, P["orange"], stroke(3))
    b += fence(780, 880, 420, 0.8) + fence(180, 320, 420, 0.8)
    b += flowers(rnd, 0, 1280, 440, 530, 18) + tufts(rnd, 0, 1280, 420, 540, 20)
    return svg(W, H, b)


def meet_meadow():
    rnd = random.Random(14)
    b = meadow(14, 270)
    b += sun(1150, 80, 44)
    b += house(1050, 300, 0.55, wall="#fff0f6", roof=P["pink"]) + castle(250, 260, 0.45)
    b += round_tree(880, 360, 1.2, leaf="#4fbf5a") + pine_tree(120, 350, 0.8)
    b += '<path d="M0,500 Q640,380 1280,480 L1280,540 L0,540 Z" fill="%s"/>' % P["grassLight"]
    b += flowers(rnd, 0, 1280, 340, 530, 60) + tufts(rnd, 0, 1280, 340, 540, 20)
    for x, y, c in [(420, 180, P["orange"]), (760, 140, P["pink"]), (980, 220, P["purple"])]:
        b += butterfly(x, y, c)
    return svg(W, H, b)


# ---------------------------------------------------------------- walk set

def forest_ground():
    """1600 wide, laid end to end: nothing crosses the left or right edge, and the hills meet."""
    w = 1600
    rnd = random.Random(15)
    b = sky(w, H, P["sky"], P["skyLight"], "groundsky")
    for x in (200, 700, 1250):
        b += cloud(x, 60, 0.9)
    b += hills(w, 150, 50, "#9bd97a", 150, 4)
    xs = [90, 250, 420, 560, 730, 900, 1060, 1230, 1380, 1510]
    b += "".join((round_tree if i % 2 else pine_tree)(x, 170, 0.7) for i, x in enumerate(xs))
    b += '<rect x="0" y="160" width="%d" height="%d" fill="%s"/>' % (w, H, P["grass"])
    for y, c in [(200, "#86d658"), (300, "#7cd04f"), (420, "#72c648")]:
        b += '<rect x="0" y="%d" width="%d" height="%d" fill="%s"/>' % (y, w, H, c)
    b += '<path d="M0,160 H%d" %s/>' % (w, stroke(3))
    # a winding forest path; one full wave per 800 so both ends meet at the same height
    top = "M0,330 C200,290 600,290 800,330 C1000,370 1400,370 1600,330"
    b += '<path d="%s L1600,390 C1400,430 1000,430 800,390 C600,350 200,350 0,390 Z" fill="%s"/>' % (top, P["dirt"])
    b += '<path d="%s" fill="none" stroke="%s" stroke-width="4"/>' % (top, P["dirtDark"])
    for _ in range(40):
        b += tuft(rnd.uniform(30, w - 30), rnd.uniform(190, 530), rnd.uniform(0.8, 1.3))
    for _ in range(30):
        b += flower(rnd.uniform(30, w - 30), rnd.uniform(200, 530), rnd.choice([P["pink"], P["sun"], P["white"]]), 0.8)
    for x in (300, 980, 1400):
        b += rock(x, rnd.uniform(460, 520), 0.6)
    return svg(w, H, b)


# ---------------------------------------------------------------- story pages

def story(n):
    """The four pages of the opening narration."""
    rnd = random.Random(20 + n)
    if n == 1:   # a little green T-Rex and his friend Longneck in a happy village
        b = meadow(21, 300) + sun(730, 90, 50)  # clear of the skip button at the top right
        b += house(230, 330, 0.8, roof=P["red"]) + house(430, 320, 0.65, roof=P["blue"]) + house(950, 330, 0.75, roof=P["orange"])
        b += round_tree(1150, 380, 0.9) + fence(60, 360, 400, 0.8)
        front = rigs.hero(560, 480, 210, mirror=True) + rigs.sidekick(780, 490, 210, mirror=True)
        b += '<path d="M640,250 q12,-14 24,0 q12,-14 24,0 q0,20 -24,34 q-24,-14 -24,-34 Z" fill="%s" %s/>' % (P["red"], stroke(3))
    elif n == 2:  # the princess got lost among the big trees of the forest
        b = sky(W, H, "#7cc8ff", P["skyLight"], "forestsky")
        b += hills(W, 260, 60, "#7fcf62", 22, 4)
        b += '<rect x="0" y="300" width="%d" height="%d" fill="%s"/>' % (W, H, "#6cc24a")
        b += tree_row(rnd, 330, [60, 200, 340, 940, 1080, 1220], 1.2)
        b += tree_row(rnd, 470, [120, 1160], 1.5)
        front = rigs.princess(640, 470, 240)
        b += '<path d="M700,250 q30,-20 40,10 q6,20 -20,30 v14" fill="none" %s/><circle cx="720" cy="328" r="6" fill="%s"/>' % (stroke(8), INK)
        b += '<path d="M550,250 q-30,-20 -40,10 q-6,20 20,30 v14" fill="none" %s/><circle cx="530" cy="328" r="6" fill="%s"/>' % (stroke(8), INK)
        b += flowers(rnd, 380, 900, 440, 530, 10)
    elif n == 3:  # the village chief is very, very worried
        b = meadow(23, 300)
        b += castle(960, 330, 1.0) + house(260, 340, 0.8, roof=P["red"])
        front = rigs.chief(560, 480, 260, mirror=True)
        # the thought bubble stays below and left of the skip button on every screen shape
        b += '<ellipse cx="800" cy="138" rx="130" ry="74" fill="#ffffff" %s/>' % stroke(5)
        b += '<circle cx="690" cy="232" r="15" fill="#ffffff" %s/><circle cx="662" cy="266" r="9" fill="#ffffff" %s/>' % (stroke(4), stroke(4))
        b += rigs.princess(765, 205, 120)
        b += '<path d="M835,100 q30,-20 40,10 q6,20 -20,30 v14" fill="none" %s/><circle cx="855" cy="178" r="6" fill="%s"/>' % (stroke(8), INK)
        for x in (500, 520):   # worried drops beside his head
            b += '<path d="M%d,250 q-6,14 0,18 q6,-4 0,-18 Z" fill="%s" %s/>' % (x, P["waterLight"], stroke(2.5))
    else:         # come on, little friend: off on an adventure to the forest
        b = meadow(24, 300) + sun(160, 100, 50)
        b += '<path d="M0,540 Q500,380 1280,400 L1280,460 Q600,460 200,540 Z" fill="%s" %s/>' % (P["dirt"], stroke(3))
        b += tree_row(rnd, 360, [900, 1040, 1180], 1.0)
        b += mushroom(1000, 470, 0.7, P["red"]) + mushroom(1100, 490, 0.5, P["orange"])
        front = rigs.hero(560, 470, 210, mirror=True) + rigs.sidekick(360, 480, 210)
    # the figures stand in front of the flowers
    b += flowers(rnd, 0, 1280, 460, 530, 14) + front
    return svg(W, H, b)


# ---------------------------------------------------------------- pond backgrounds of the fish puzzle

def pond(n):
    """Six ponds and shores; the stream of fish crosses the water at picture y 380 to 540."""
    rnd = random.Random(30 + n)
    water = [P["water"], "#3fb0e8", "#4cc3d9", "#5aa2e6", "#2f9ed8", "#2c5f9e"][n - 1]
    if n == 4:
        b = sky(W, H, "#ff9e6d", "#ffe1a8", "pondsky") + sun(640, 300, 70)
    elif n == 6:
        b = sky(W, H, "#24386e", "#5a6fb8", "pondsky")
        b += '<circle cx="1040" cy="110" r="50" fill="#fff6c2" %s/>' % stroke()
        for _ in range(30):
            b += '<circle cx="%d" cy="%d" r="%g" fill="#fff6c2"/>' % (rnd.uniform(0, 1280), rnd.uniform(0, 280), rnd.uniform(1.5, 3.5))
    else:
        b = sky(W, H, P["sky"], P["skyLight"], "pondsky")
        for _ in range(3):
            b += cloud(rnd.uniform(100, 1180), rnd.uniform(50, 140), 0.9)
    if n == 2:   # the seaside
        b += '<rect x="0" y="250" width="%d" height="%d" fill="#f7dfa5"/>' % (W, H)
        b += '<path d="M0,300 Q640,260 1280,300" fill="none" %s/>' % stroke(3)
        for x in (300, 980):   # whole palms on every screen shape, not fronds at the edges
            b += '<path d="M%d,300 q10,-120 0,-170" fill="none" stroke="%s" stroke-width="16" stroke-linecap="round"/>' % (x, P["trunk"])
            for a in (-60, -20, 20, 60):
                b += '<path d="M%d,130 q%d,-30 %d,30" fill="none" stroke="%s" stroke-width="14" stroke-linecap="round"/>' % (x, a, a * 1.6, P["leaf"])
    elif n == 5:  # under the sea
        b = '<rect width="%d" height="%d" fill="#2f9ed8"/>' % (W, H)
        for _ in range(30):
            b += '<circle cx="%d" cy="%d" r="%g" fill="none" stroke="#bfe9ff" stroke-width="3"/>' % (rnd.uniform(0, 1280), rnd.uniform(0, 360), rnd.uniform(5, 14))
        # corals grow from the sea floor at the bottom; the fish swim in front of them
        for x in range(60, 1280, 160):
            c = rnd.choice([P["pink"], P["orange"], P["purple"], P["red"]])
            coral = "M%d,520 q-30,-60 -10,-120 M%d,520 q0,-80 20,-140 M%d,520 q30,-50 40,-100" % (x, x, x)
            b += '<path d="%s" fill="none" stroke="%s" stroke-width="22" stroke-linecap="round"/>' % (coral, INK)
            b += '<path d="%s" fill="none" stroke="%s" stroke-width="15" stroke-linecap="round"/>' % (coral, c)
        b += '<path d="M0,520 Q320,505 640,515 Q960,525 1280,510 L1280,540 L0,540 Z" fill="#f7dfa5" %s/>' % stroke(3)
    else:
        b += hills(W, 260, 50, "#9bd97a" if n != 6 else "#3a6b5a", 30 + n, 4)
        b += tree_row(rnd, 280, [70, 200, 1080, 1220], 0.8)
        b += '<rect x="0" y="280" width="%d" height="%d" fill="%s"/>' % (W, H, P["grass"] if n != 6 else "#3f7f54")
    # the water band where the fish swim; under the sea it is all water already
    if n != 5:
        b += '<path d="M0,350 Q320,330 640,350 Q960,370 1280,350 L1280,540 L0,540 Z" fill="%s" %s/>' % (water, stroke(5))
        for _ in range(10):
            b += ripple(rnd.uniform(40, 1240), rnd.uniform(390, 530), rnd.uniform(0.8, 1.3))
    if n in (1, 3):
        for x in (60, 1220):
            b += reeds(x, 360, 0.8)
        if n == 3:   # afloat at the water's edge, above the stream
            for x in (300, 980):
                b += lily_pad(x, 392, 1.0, P["pink"])
    # the two pictures of the fish asked for hang over these bowls (bubbles under the sea),
    # where caught fish land
    for x in BOWLS_X:
        b += fish_bubble(x, BOWLS_Y) if n == 5 else fish_bowl(x, BOWLS_Y, water)
    return svg(W, H, b)


# Picture places of the pond's two pictures: the layout puts them at (330, 340) and (630, 340)
# in a 960 x 540 frame (y up) centred on this 1280 x 540 picture.
BOWLS_X = (490, 790)
BOWLS_Y = 200


def fish_bubble(x, y, r=84):
    """Under the sea the bowl is a big air bubble: nothing to stand on, nothing to fill."""
    out = '<circle cx="%g" cy="%g" r="%g" fill="#eefaff" fill-opacity="0.35" stroke="#ffffff" stroke-width="5"/>' % (x, y, r)
    out += '<path d="M%g,%g a%g,%g 0 0 1 %g,%g" fill="none" stroke="#ffffff" stroke-width="8" stroke-linecap="round" opacity="0.9"/>' % (
        x - r * 0.62, y - r * 0.3, r * 0.7, r * 0.7, r * 0.3, -r * 0.38)
    return out + '<circle cx="%g" cy="%g" r="%g" fill="#ffffff" opacity="0.9"/>' % (x + r * 0.5, y + r * 0.45, r * 0.07)


def fish_bowl(x, y, water, r=84):
    """A round glass bowl standing on the ground, two thirds full."""
    level = y - 0.2 * r
    half = (r * r - (0.2 * r) ** 2) ** 0.5
    mouth = (r * r - (0.82 * r) ** 2) ** 0.5
    out = '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="#000000" opacity="0.15"/>' % (x, y + r, r * 0.8, r * 0.12)
    out += '<circle cx="%g" cy="%g" r="%g" fill="#eefaff" fill-opacity="0.75"/>' % (x, y, r)
    out += '<path d="M%g,%g A%g,%g 0 1 0 %g,%g Z" fill="%s" opacity="0.85"/>' % (x - half, level, r, r, x + half, level, water)
    out += '<path d="M%g,%g q%g,-8 %g,0 t%g,0" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round"/>' % (
        x - half * 0.8, level, half * 0.4, half * 0.8, half * 0.8)
    out += '<path d="M%g,%g a%g,%g 0 0 1 %g,%g" fill="none" stroke="#ffffff" stroke-width="7" stroke-linecap="round" opacity="0.8"/>' % (
        x - r * 0.62, y - r * 0.3, r * 0.7, r * 0.7, r * 0.3, -r * 0.38)
    out += '<circle cx="%g" cy="%g" r="%g" fill="none" %s/>' % (x, y, r, stroke(4))
    out += '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="#eefaff" %s/>' % (x, y - 0.82 * r, mouth, r * 0.09, stroke(3.5))
    return out


def main():
    save("picLMF/bg/home.png", home())
    save("picLMF/bg/task_board.png", task_board())
    save("picLMF/bg/sky.png", morning_sky())
    save("picLMF/bg/village.png", village())
    save("picLMF/bg/village_party.png", village(party=True))
    save("picLMF/bg/mushroom.png", mushroom_glade())
    save("picLMF/bg/call.png", call_home())
    save("picLMF/bg/call_forest.png", call_forest())
    save("picLMF/bg/shape.png", shape_class())
    save("picLMF/bg/river.png", river())
    save("picLMF/bg/river_end.png", river_end())
    save("picLMF/bg/gate.png", gate())
    save("picLMF/bg/gate_open.png", gate(opened=True))
    save("picLMF/bg/rabbit.png", rabbit_garden())
    save("picLMF/bg/findgz.png", meet_meadow())
    save("picLMF/story/gzbg.png", forest_ground())
    for n in range(1, 5):
        save("picLMF/story/story%d.jpg" % n, story(n))
    for n in range(1, 7):
        save("images/puzzlebg%d.jpg" % n, pond(n))


if __name__ == "__main__":
    main()

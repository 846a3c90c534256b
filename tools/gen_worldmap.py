#!/usr/bin/python3
"""Draws the world map and writes where its pins and friends' piles stand.

From assets/worldmap/worlds.json (the road of each world as stretches of points) it
  - lays one smooth road through the points and puts each world's pins at equal steps
    along it, a gap left at every gate (the end of a stretch);
  - writes Menu/MapConfig/LevelPinsPositions_w<n>.xml and AvatarsOnMapPositions_w<n>.xml
    (a pile beside each pin);
  - draws the whole world (meadows, hills, water, trees, houses and the road) as one SVG
    and cuts it into the 14 tiles Menu/MapBackground/World<n>/part1..14.jpg;
  - does the same for each bonus location of its "bonus" entries: LevelPinsPositions_b<n>.xml,
    AvatarsOnMapPositions_b<n>.xml and one picture Menu/MapBackground/Bonus<n>/ca_map_bg.jpg.
It checks what the map relies on: pins numbered 1..n without gaps, every pin on the road,
inside the map and apart from its neighbours, and 14 tiles that cover the map exactly.
"""
import argparse
import hashlib
import json
import math
import os
import random
import subprocess
import sys
import tempfile

from PIL import Image

MAP_W, MAP_H = 1024, 1792
TILE_W, TILE_H = 512, 256
ZOOM = 2
MARGIN = 24
MIN_PIN_GAP = 22


def fail(message):
    sys.stderr.write("gen_worldmap: %s\n" % message)
    sys.exit(1)


def catmull(points, steps=48):
    """A dense polyline through every point of the list."""
    out = []
    pts = [points[0]] + points + [points[-1]]
    for i in range(1, len(pts) - 2):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[i + 1], pts[i + 2]
        for s in range(steps):
            t = s / steps
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * ((2 * p1[k]) + (-p0[k] + p2[k]) * t + (2 * p0[k] - 5 * p1[k] + 4 * p2[k] - p3[k]) * t2
                                    + (-p0[k] + 3 * p1[k] - 3 * p2[k] + p3[k]) * t3) for k in (0, 1)))
    out.append(tuple(points[-1]))
    return out


def lengths(line):
    acc = [0.0]
    for a, b in zip(line, line[1:]):
        acc.append(acc[-1] + math.dist(a, b))
    return acc


def point_at(line, acc, s):
    s = max(0.0, min(s, acc[-1]))
    for i in range(1, len(acc)):
        if acc[i] >= s:
            seg = acc[i] - acc[i - 1] or 1.0
            u = (s - acc[i - 1]) / seg
            a, b = line[i - 1], line[i]
            return (a[0] + (b[0] - a[0]) * u, a[1] + (b[1] - a[1]) * u), (b[0] - a[0], b[1] - a[1])
    return line[-1], (1.0, 0.0)


def distance_to(line, p):
    best = float("inf")
    for a, b in zip(line, line[1:]):
        dx, dy = b[0] - a[0], b[1] - a[1]
        n = dx * dx + dy * dy
        u = 0.0 if n == 0 else max(0.0, min(1.0, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / n))
        best = min(best, math.dist(p, (a[0] + u * dx, a[1] + u * dy)))
    return best


def layout(world):
    """The road's polylines and the pins with their road directions."""
    stretches = world["stretches"]
    pins, road = [], []
    for k, stretch in enumerate(stretches):
        line = catmull([tuple(p) for p in stretch["points"]])
        acc = lengths(line)
        n = stretch["pins"]
        a = 0 if k == 0 else 1
        b = 0 if (k == len(stretches) - 1 and "extend" not in world) or (k == len(stretches) - 1 and world.get("pinsEndRoad", True)) else 1
        for i in range(n):
            s = (i + a) / (n - 1 + a + b) * acc[-1]
            p, d = point_at(line, acc, s)
            pins.append((p, d))
        road.append(line)
    extra = catmull([tuple(p) for p in world["extend"]]) if "extend" in world else None
    return pins, road, extra


def anchors(pins, width=MAP_W, reach=22):
    out = []
    for (p, d) in pins:
        length = math.hypot(*d) or 1.0
        nx, ny = -d[1] / length, d[0] / length
        if ny > 0:
            nx, ny = -nx, -ny
        ax, ay = p[0] + nx * reach, p[1] + ny * reach - 6
        out.append((ax, ay, "top", "left" if ax > width / 2 else "right"))
    return out


def check(name, pins, road, size=(MAP_W, MAP_H), tiles=True):
    w, h = size
    if not pins:
        fail("%s: no pins" % name)
    for i, (p, _) in enumerate(pins):
        if not (MARGIN <= p[0] <= w - MARGIN and MARGIN <= p[1] <= h - MARGIN):
            fail("%s: pin %d at (%.1f, %.1f) lies outside the tiles" % (name, i + 1, p[0], p[1]))
        if min(distance_to(line, p) for line in road) > 1.0:
            fail("%s: pin %d is off the road" % (name, i + 1))
        if i and math.dist(p, pins[i - 1][0]) < MIN_PIN_GAP:
            fail("%s: pins %d and %d overlap" % (name, i, i + 1))
    if not tiles:
        return
    corners = [(0 if k < 7 else TILE_W, TILE_H * (k % 7)) for k in range(14)]
    area = sum(TILE_W * TILE_H for _ in corners)
    if area != MAP_W * MAP_H or len(set(corners)) != 14:
        fail("%s: the tiles do not cover the map" % name)


def write_if_changed(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if isinstance(data, str):
        data = data.encode("utf-8")
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return
    with open(path, "wb") as f:
        f.write(data)


def pins_xml(pins, decimals=1):
    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<Pins>"]
    for i, (p, _) in enumerate(pins):
        lines.append('\t<Pin level="%d" x="%s" y="%s"/>' % (i + 1, round(p[0], decimals), round(p[1], decimals)))
    lines.append("</Pins>")
    return "\n".join(lines) + "\n"


def friends_xml(entries):
    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<friends>"]
    for i, (x, y, position, expand) in enumerate(entries):
        lines.append('\t<friend friends_position="%s" friends_expand="%s" level="%d" x="%.1f" y="%.1f"/>'
                     % (position, expand, i + 1, x, y))
    lines.append("</friends>")
    return "\n".join(lines) + "\n"


# ---- drawing ----

def path_d(line):
    return "M" + " L".join("%.1f %.1f" % p for p in line)


def tree(x, y, r, pal, rnd, kind):
    trunk = '<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="2" fill="#6E3F17"/>' % (x - r * 0.14, y - r * 0.1, r * 0.28, r * 0.7)
    shadow = '<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#000" opacity="0.2" filter="url(#blur)"/>' % (x + r * 0.3, y + r * 0.55, r * 0.9, r * 0.3)
    if kind == "pine":
        crown = ''.join('<path d="M%.1f %.1f L%.1f %.1f L%.1f %.1f Z" fill="url(#treeG)" stroke="%s" stroke-width="1.5"/>'
                        % (x - r * w, y - r * h0, x, y - r * h1, x + r * w, y - r * h0, pal["treeDark"])
                        for w, h0, h1 in ((0.9, 0.2, 1.3), (0.75, 0.8, 1.8), (0.55, 1.35, 2.3)))
        snow = '<path d="M%.1f %.1f L%.1f %.1f L%.1f %.1f Z" fill="#FFFFFF" opacity="0.85"/>' % (x - r * 0.25, y - r * 1.9, x, y - r * 2.3, x + r * 0.25, y - r * 1.9) if pal.get("snow") else ""
        return shadow + trunk + crown + snow
    cy = y - r * 0.75
    blobs = ''.join('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="url(#treeG)" stroke="%s" stroke-width="1.5"/>'
                    % (x + dx * r, cy + dy * r, rr * r, pal["treeDark"])
                    for dx, dy, rr in ((-0.45, 0.15, 0.62), (0.45, 0.15, 0.62), (0, -0.25, 0.75)))
    shine = '<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#FFF" opacity="0.35"/>' % (x - r * 0.3, cy - r * 0.5, r * 0.3, r * 0.17)
    fruit = ''.join('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" stroke="#8C0F22" stroke-width="0.8"/>'
                    % (x + rnd.uniform(-0.6, 0.6) * r, cy + rnd.uniform(-0.5, 0.4) * r, max(1.8, r * 0.1), pal["fruit"])
                    for _ in range(rnd.randint(0, 4)))
    return shadow + trunk + blobs + shine + fruit


def house(x, y, snow=False):
    # The chimney top stands at (x, y): the scenery's smoke rises from it.
    bx, by = x - 34, y + 8
    cap = ('<path d="M%.1f %.1f L%.1f %.1f L%.1f %.1f q-5 5 -10 1 q-6 5 -12 0 q-6 5 -12 0 q-6 5 -12 0 q-6 5 -12 0 q-5 4 -9 -1 Z" fill="url(#snowG)" stroke="#9CCFE8" stroke-width="1.2" stroke-linejoin="round"/>'
           % (bx - 4, by + 13, bx + 30, by - 8, bx + 64, by + 13)) if snow else ""
    return ('<ellipse cx="%.1f" cy="%.1f" rx="42" ry="9" fill="#000" opacity="0.2" filter="url(#blur)"/>' % (bx + 30, by + 44) +
            '<rect x="%.1f" y="%.1f" width="8" height="18" fill="#8C0F22" stroke="#4A301A" stroke-width="1.5"/>' % (x - 4, y) +
            '<rect x="%.1f" y="%.1f" width="52" height="30" rx="2" fill="#F4F1EA" stroke="#9C9486" stroke-width="1.5"/>' % (bx + 4, by + 14) +
            '<path d="M%.1f %.1f L%.1f %.1f L%.1f %.1f Z" fill="#E8283A" stroke="#8C0F22" stroke-width="2" stroke-linejoin="round"/>' % (bx - 3, by + 16, bx + 30, by - 6, bx + 63, by + 16) +
            '<rect x="%.1f" y="%.1f" width="11" height="16" rx="2" fill="#B9763A" stroke="#6E3F17" stroke-width="1.2"/>' % (bx + 24, by + 28) +
            '<rect x="%.1f" y="%.1f" width="9" height="9" fill="#8CC4FF" stroke="#6E3F17" stroke-width="1.2"/>' % (bx + 10, by + 22) +
            '<rect x="%.1f" y="%.1f" width="9" height="9" fill="#8CC4FF" stroke="#6E3F17" stroke-width="1.2"/>' % (bx + 40, by + 22) + cap)


EARTH_ROAD = ("#6E3F17", "#C99A64", "#E8C890", "#FFF6D8")


def road_svg(lines, colours=EARTH_ROAD):
    """The road as a shadowed band with an edge, a worn middle and a dotted line."""
    edge, body, middle, dots = colours
    out = []
    for line in lines:
        d = path_d(line)
        out.append('<path d="%s" stroke="#000" stroke-opacity="0.18" stroke-width="34" fill="none" stroke-linecap="round" stroke-linejoin="round" transform="translate(2 4)" filter="url(#blur)"/>' % d)
        out.append('<path d="%s" stroke="%s" stroke-width="30" fill="none" stroke-linecap="round" stroke-linejoin="round"/>' % (d, edge))
        out.append('<path d="%s" stroke="%s" stroke-width="25" fill="none" stroke-linecap="round" stroke-linejoin="round"/>' % (d, body))
        out.append('<path d="%s" stroke="%s" stroke-width="12" fill="none" stroke-linecap="round" stroke-linejoin="round" opacity="0.7"/>' % (d, middle))
        out.append('<path d="%s" stroke="%s" stroke-width="3" fill="none" stroke-dasharray="2 16" stroke-linecap="round" opacity="0.9"/>' % (d, dots))
    return out


def render_svg(world, pal, pins, road, extra, seed):
    rnd = random.Random(seed)
    parts = []
    parts.append('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % (MAP_W, MAP_H, MAP_W, MAP_H))
    parts.append('<defs><filter id="blur" x="-50%%" y="-50%%" width="200%%" height="200%%"><feGaussianBlur stdDeviation="3"/></filter>'
                 '<linearGradient id="ground" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/><stop offset="0.5" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
                 '<radialGradient id="treeG" cx="0.35" cy="0.3" r="0.8"><stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></radialGradient>'
                 '<radialGradient id="hillG" cx="0.4" cy="0.3" r="0.8"><stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient>'
                 '<radialGradient id="waterG" cx="0.4" cy="0.35" r="0.8"><stop offset="0" stop-color="%s"/><stop offset="0.6" stop-color="%s"/><stop offset="1" stop-color="%s"/></radialGradient>'
                 '</defs>' % (pal["top"], pal["mid"], pal["bottom"], pal["treeLight"], pal["tree"], pal["hill"], pal["hill"],
                              pal["waterLight"], pal["water"], pal["waterDark"]))
    parts.append('<rect width="%d" height="%d" fill="url(#ground)"/>' % (MAP_W, MAP_H))
    for _ in range(38):
        x, y = rnd.uniform(-60, MAP_W + 60), rnd.uniform(-60, MAP_H + 60)
        parts.append('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="url(#hillG)" opacity="0.55"/>' % (x, y, rnd.uniform(90, 190), rnd.uniform(50, 110)))
    for _ in range(900):
        x, y = rnd.uniform(0, MAP_W), rnd.uniform(0, MAP_H)
        parts.append('<path d="M%.1f %.1f q1.5 -5 3 0 M%.1f %.1f q1.5 -6 3.5 -1" stroke="%s" stroke-width="1.2" fill="none" opacity="0.5"/>'
                     % (x, y, x + 3, y, pal["hillDark"]))
    if world.get("lake"):
        parts.append('<path d="M-10 1352 C 80 1340 190 1380 226 1450 C 260 1520 200 1560 110 1556 C 40 1552 -10 1540 -10 1540 Z" fill="#7A5230" opacity="0.35" transform="translate(4 6)" filter="url(#blur)"/>')
        parts.append('<path d="M-10 1352 C 80 1340 190 1380 226 1450 C 260 1520 200 1560 110 1556 C 40 1552 -10 1540 -10 1540 Z" fill="url(#waterG)" stroke="%s" stroke-width="4"/>' % pal["waterDark"])
        parts.append('<path d="M20 1400 q30 -8 60 0 M70 1470 q30 -8 60 0 M30 1520 q25 -6 50 0" stroke="#FFF" stroke-width="2" fill="none" opacity="0.6"/>')
        parts.append('<path d="M0 1300 C 40 1290 70 1330 60 1372 L 24 1372 C 30 1340 14 1322 0 1320 Z" fill="#9C9486" stroke="#5F6D75" stroke-width="2"/>')
    x0, y0, w0, h0 = world["carrots"]
    parts.append('<rect x="%d" y="%d" width="%d" height="%d" rx="14" fill="#7A5230" stroke="#4A301A" stroke-width="2"/>' % (x0, y0, w0, h0))
    for row in range(int(h0 / 16)):
        parts.append('<path d="M%d %d h%d" stroke="#A87A4E" stroke-width="4" stroke-linecap="round"/>' % (x0 + 10, y0 + 12 + row * 16, w0 - 20))
    x0, y0, w0, h0 = world["sheep"]
    parts.append('<rect x="%d" y="%d" width="%d" height="%d" rx="20" fill="%s" opacity="0.5"/>' % (x0, y0, w0, h0, pal["hill"]))
    for px in range(x0, x0 + w0 + 1, 22):
        parts.append('<rect x="%d" y="%d" width="4" height="16" fill="#B9763A" stroke="#6E3F17" stroke-width="1"/>' % (px, y0 + h0 - 10))
    parts.append('<path d="M%d %d h%d M%d %d h%d" stroke="#E8B070" stroke-width="3"/>' % (x0, y0 + h0 - 4, w0 + 4, x0, y0 + h0 + 2, w0 + 4))
    parts.extend(road_svg(([extra] if extra else []) + road))
    lines = road + ([extra] if extra else [])
    sprinkles, trees = [], []
    houses = [tuple(h) for h in world.get("houses", [])]
    zones = [tuple(world["carrots"]), tuple(world["sheep"])]

    def free(x, y, gap):
        if any(distance_to(line, (x, y)) < gap for line in lines):
            return False
        if any(abs(x - hx) < 60 and -20 < y - hy < 70 for hx, hy in houses):
            return False
        if any(zx - 10 < x < zx + zw + 10 and zy - 10 < y < zy + zh + 10 for zx, zy, zw, zh in zones):
            return False
        if world.get("lake") and x < 250 and 1290 < y < 1575:
            return False
        return True

    tries = 0
    while len(trees) < 170 and tries < 20000:
        tries += 1
        x, y = rnd.uniform(-10, MAP_W + 10), rnd.uniform(10, MAP_H + 10)
        r = rnd.uniform(13, 24)
        if free(x, y, r + 24) and all(math.dist((x, y), (t[0], t[1])) > (r + t[2]) * 0.9 for t in trees):
            trees.append((x, y, r))
    for _ in range(700):
        x, y = rnd.uniform(0, MAP_W), rnd.uniform(0, MAP_H)
        if free(x, y, 20):
            c = rnd.choice(pal["flowers"])
            sprinkles.append('<circle cx="%.1f" cy="%.1f" r="2.2" fill="%s" stroke="#2D6B1A" stroke-width="0.5"/><circle cx="%.1f" cy="%.1f" r="0.9" fill="#FFC21A"/>' % (x, y, c, x, y))
    for _ in range(40):
        x, y = rnd.uniform(0, MAP_W), rnd.uniform(0, MAP_H)
        if free(x, y, 22):
            r = rnd.uniform(4, 8)
            sprinkles.append('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#9AA7AE" stroke="#5F6D75" stroke-width="1.2"/><ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#FFF" opacity="0.4"/>' % (x, y, r, r * 0.7, x - r * 0.3, y - r * 0.3, r * 0.35, r * 0.2))
    parts.extend(sprinkles)
    kind = "pine" if pal.get("snow") else "round"
    items = [(t[1], tree(t[0], t[1], t[2], pal, rnd, kind if rnd.random() < 0.7 else "round")) for t in trees]
    items += [(hy + 40, house(hx, hy)) for hx, hy in houses]
    for _, svg in sorted(items, key=lambda item: item[0]):
        parts.append(svg)
    parts.append("</svg>")
    return "\n".join(parts)


def cut_tiles(svg, out_dir, cache_dir):
    digest = hashlib.sha256(svg.encode("utf-8")).hexdigest()
    stamp = os.path.join(cache_dir, "stamp")
    names = [os.path.join(out_dir, "part%d.jpg" % (k + 1)) for k in range(14)]
    if os.path.exists(stamp) and open(stamp).read() == digest and all(os.path.exists(n) for n in names):
        return
    os.makedirs(cache_dir, exist_ok=True)
    os.makedirs(out_dir, exist_ok=True)
    source = os.path.join(cache_dir, "world.svg")
    picture = os.path.join(cache_dir, "world.png")
    with open(source, "w") as f:
        f.write(svg)
    subprocess.run(["rsvg-convert", "-z", str(ZOOM), "-o", picture, source], check=True)
    image = Image.open(picture).convert("RGB")
    if image.size != (MAP_W * ZOOM, MAP_H * ZOOM):
        fail("the world picture is %dx%d" % image.size)
    for k in range(14):
        x = 0 if k < 7 else TILE_W
        y = TILE_H * (k % 7)
        tile = image.crop((x * ZOOM, y * ZOOM, (x + TILE_W) * ZOOM, (y + TILE_H) * ZOOM))
        tile.save(names[k], "JPEG", quality=88)
    with open(stamp, "w") as f:
        f.write(digest)


def snowman(x, y):
    # (x, y) is where it stands; it looks towards the light.
    return ('<ellipse cx="%.1f" cy="%.1f" rx="20" ry="6" fill="#000" opacity="0.2" filter="url(#blur)"/>' % (x + 6, y) +
            '<circle cx="%.1f" cy="%.1f" r="15" fill="url(#snowG)" stroke="#9CCFE8" stroke-width="1.5"/>' % (x, y - 14) +
            '<circle cx="%.1f" cy="%.1f" r="10.5" fill="url(#snowG)" stroke="#9CCFE8" stroke-width="1.5"/>' % (x, y - 36) +
            '<path d="M%.1f %.1f q10 4 20 0 l-2 4 q-8 3 -16 0 z" fill="#E8283A" stroke="#8C0F22" stroke-width="1.2"/>' % (x - 10, y - 29) +
            '<path d="M%.1f %.1f l4 12 l4 -1 z" fill="#E8283A" stroke="#8C0F22" stroke-width="1"/>' % (x + 4, y - 27) +
            '<circle cx="%.1f" cy="%.1f" r="1.6" fill="#4A301A"/><circle cx="%.1f" cy="%.1f" r="1.6" fill="#4A301A"/>' % (x - 4, y - 39, x + 3, y - 39) +
            '<path d="M%.1f %.1f l8 2 l-8 2 z" fill="#FF9A1F" stroke="#B0520A" stroke-width="0.8"/>' % (x, y - 36) +
            '<path d="M%.1f %.1f h18 M%.1f %.1f h12 v-9 h-12 z" stroke="#4A301A" stroke-width="2" fill="#4A301A"/>' % (x - 9, y - 45, x - 6, y - 46) +
            '<path d="M%.1f %.1f l-14 -10 M%.1f %.1f l14 -12" stroke="#6E3F17" stroke-width="2" stroke-linecap="round"/>' % (x - 10, y - 18, x + 10, y - 18) +
            ''.join('<circle cx="%.1f" cy="%.1f" r="1.4" fill="#4A301A"/>' % (x, y - 22 + 6 * k) for k in range(3)) +
            '<ellipse cx="%.1f" cy="%.1f" rx="4" ry="2.4" fill="#FFF" opacity="0.8"/>' % (x - 6, y - 20))


def fir(x, y, r):
    """The location's decorated fir: garlands, baubles and a gold star."""
    out = [tree(x, y, r, {"treeDark": "#1E5A44", "snow": True}, random.Random(0), "pine")]
    for k, (h, w) in enumerate(((0.55, 0.75), (1.05, 0.6), (1.6, 0.42))):
        out.append('<path d="M%.1f %.1f q%.1f %.1f %.1f 0" stroke="#FFC21A" stroke-width="2" fill="none"/>'
                   % (x - r * w, y - r * h, r * w, r * 0.25, 2 * r * w))
        for j, c in enumerate(("#E8283A", "#2F7BEA", "#FFC21A")):
            out.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" stroke="#FFF" stroke-width="0.8"/>'
                       % (x - r * w * 0.6 + j * r * w * 0.6, y - r * h + r * 0.22 - (j == 1) * r * 0.05, max(2.2, r * 0.09), c))
    s = r * 0.28
    star = " ".join("%.1f %.1f" % (x + math.cos(a) * (s if i % 2 == 0 else s * 0.45), y - r * 2.35 + math.sin(a) * (s if i % 2 == 0 else s * 0.45))
                    for i, a in enumerate(-math.pi / 2 + k * math.pi / 5 for k in range(10)))
    out.append('<path d="M%s Z" fill="#FFC21A" stroke="#B07300" stroke-width="1.5" stroke-linejoin="round"/>' % star)
    return "".join(out)


def render_bonus_svg(place, pal, road, seed):
    """The winter location's picture: a snowy clearing with frozen ponds around its road."""
    rnd = random.Random(seed)
    w, h = place["size"]
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % (w, h, w, h),
             '<defs><filter id="blur" x="-50%%" y="-50%%" width="200%%" height="200%%"><feGaussianBlur stdDeviation="3"/></filter>'
             '<radialGradient id="ground" cx="0.5" cy="0.5" r="0.7"><stop offset="0" stop-color="%s"/><stop offset="0.6" stop-color="%s"/><stop offset="1" stop-color="%s"/></radialGradient>'
             '<radialGradient id="treeG" cx="0.35" cy="0.3" r="0.8"><stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></radialGradient>'
             '<radialGradient id="hillG" cx="0.4" cy="0.3" r="0.8"><stop offset="0" stop-color="#FFFFFF"/><stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></radialGradient>'
             '<radialGradient id="snowG" cx="0.35" cy="0.3" r="0.8"><stop offset="0" stop-color="#FFFFFF"/><stop offset="1" stop-color="#DDF1FA"/></radialGradient>'
             '<radialGradient id="waterG" cx="0.4" cy="0.35" r="0.8"><stop offset="0" stop-color="%s"/><stop offset="0.6" stop-color="%s"/><stop offset="1" stop-color="%s"/></radialGradient>'
             '</defs>' % (pal["top"], pal["mid"], pal["bottom"], pal["treeLight"], pal["tree"], pal["waterLight"], pal["water"], pal["waterDark"]),
             '<rect width="%d" height="%d" fill="url(#ground)"/>' % (w, h)]
    for _ in range(30):
        parts.append('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="url(#hillG)" opacity="0.7"/>'
                     % (rnd.uniform(0, w), rnd.uniform(0, h), rnd.uniform(60, 140), rnd.uniform(30, 70)))
    for _ in range(500):
        x, y = rnd.uniform(0, w), rnd.uniform(0, h)
        parts.append('<path d="M%.1f %.1f q4 -3 8 0" stroke="%s" stroke-width="1.2" fill="none" opacity="0.45"/>' % (x, y, pal["hillDark"]))
    ponds = [tuple(p) for p in place.get("ponds", [])]
    for cx, cy, rx, ry in ponds:
        parts.append('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#5FAFD8" opacity="0.35" filter="url(#blur)"/>' % (cx + 4, cy + 6, rx, ry))
        parts.append('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="url(#waterG)" stroke="%s" stroke-width="4"/>' % (cx, cy, rx, ry, pal["waterDark"]))
        parts.append('<path d="M%.1f %.1f l%.1f %.1f M%.1f %.1f l%.1f %.1f" stroke="#FFF" stroke-width="2.5" stroke-linecap="round" opacity="0.8"/>'
                     % (cx - rx * 0.5, cy - ry * 0.2, rx * 0.35, -ry * 0.25, cx - rx * 0.1, cy + ry * 0.3, rx * 0.45, -ry * 0.3))
    # One band from edge to edge, so that no cap shows where the checkpoints' stretch begins and ends.
    lines = [catmull([tuple(p) for p in place["lead_in"]])[:-1] + road[0] + catmull([tuple(p) for p in place["lead_out"]])[1:]]
    parts.extend(road_svg(lines, tuple(place["road"])))
    features = [tuple(f) for f in place.get("houses", [])] + [tuple(f) for f in place.get("snowmen", [])] + [tuple(place["fir"][:2])]

    def free(x, y, gap):
        if any(distance_to(line, (x, y)) < gap for line in lines):
            return False
        if any(abs(x - fx) < 60 and -70 < y - fy < 70 for fx, fy in features):
            return False
        return not any(((x - cx) / (rx + 14)) ** 2 + ((y - cy) / (ry + 14)) ** 2 < 1 for cx, cy, rx, ry in ponds)

    trees = []
    tries = 0
    while len(trees) < 120 * w * h // 1000000 and tries < 20000:
        tries += 1
        x, y, r = rnd.uniform(-10, w + 10), rnd.uniform(10, h + 10), rnd.uniform(13, 24)
        if free(x, y, r + 24) and all(math.dist((x, y), (t[0], t[1])) > (r + t[2]) * 0.9 for t in trees):
            trees.append((x, y, r))
    for _ in range(400):
        x, y = rnd.uniform(0, w), rnd.uniform(0, h)
        if free(x, y, 20):
            parts.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#FFFFFF" opacity="0.9"/>' % (x, y, rnd.uniform(1.2, 2.6)))
    items = [(t[1], tree(t[0], t[1], t[2], pal, rnd, "pine" if rnd.random() < 0.85 else "round")) for t in trees]
    items += [(hy + 40, house(hx, hy, snow=True)) for hx, hy in place.get("houses", [])]
    items += [(sy, snowman(sx, sy)) for sx, sy in place.get("snowmen", [])]
    fx, fy, fr = place["fir"]
    items.append((fy, fir(fx, fy, fr)))
    for _, svg in sorted(items, key=lambda item: item[0]):
        parts.append(svg)
    parts.append("</svg>")
    return "\n".join(parts)


def render_picture(svg, path, zoom, cache_dir):
    digest = hashlib.sha256(("%s|%s" % (zoom, svg)).encode("utf-8")).hexdigest()
    stamp = os.path.join(cache_dir, "stamp")
    if os.path.exists(stamp) and open(stamp).read() == digest and os.path.exists(path):
        return
    os.makedirs(cache_dir, exist_ok=True)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    source, picture = os.path.join(cache_dir, "picture.svg"), os.path.join(cache_dir, "picture.png")
    with open(source, "w") as f:
        f.write(svg)
    subprocess.run(["rsvg-convert", "-z", str(zoom), "-o", picture, source], check=True)
    Image.open(picture).convert("RGB").save(path, "JPEG", quality=88)
    with open(stamp, "w") as f:
        f.write(digest)


def bonus_location(number, place, pal, out, cache):
    """A bonus location's checkpoints and friends' piles, and its picture ca_map_bg."""
    w, h = place["size"]
    world = {"stretches": [{"pins": place["pins"], "points": place["points"]}]}
    pins, road, _ = layout(world)
    name = "bonus location %s" % number
    if len(pins) != place["pins"]:
        fail("%s: %d pins, %d expected" % (name, len(pins), place["pins"]))
    check(name, pins, road, (w, h), tiles=False)
    # Every checkpoint must show on any stage: the location fits its middle square to the short side.
    lo, hi = (w - place["safe"]) / 2, (w + place["safe"]) / 2
    for i, (p, _) in enumerate(pins):
        if not (lo + MARGIN <= p[0] <= hi - MARGIN and (h - place["safe"]) / 2 + MARGIN <= p[1] <= (h + place["safe"]) / 2 - MARGIN):
            fail("%s: checkpoint %d at (%.1f, %.1f) lies outside the middle square" % (name, i + 1, p[0], p[1]))
    write_if_changed(os.path.join(out, "Menu/MapConfig/LevelPinsPositions_b%s.xml" % number), pins_xml(pins))
    write_if_changed(os.path.join(out, "Menu/MapConfig/AvatarsOnMapPositions_b%s.xml" % number), friends_xml(anchors(pins, w, place["reach"])))
    svg = render_bonus_svg(place, pal, road, seed=int(number) * 104729)
    return svg, os.path.join(out, "Menu/MapBackground/Bonus%s/ca_map_bg.jpg" % number), place["zoom"], os.path.join(cache, "bonus%s" % number)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--src", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    source = os.path.join(args.src, "worldmap", "worlds.json")
    try:
        with open(source) as f:
            config = json.load(f)
    except (OSError, ValueError) as error:
        fail("%s: %s" % (source, error))
    cache = os.path.join(os.path.dirname(os.path.abspath(args.out)), "asset-cache", "worldmap")
    jobs = []
    for name, world in sorted(config["worlds"].items()):
        pal = dict(config["palettes"][world["palette"]])
        pal["snow"] = world["palette"] == "frost"
        pins, road, extra = layout(world)
        if len(pins) != world["pins"]:
            fail("world %s: %d pins, %d expected" % (name, len(pins), world["pins"]))
        check("world %s" % name, pins, road)
        write_if_changed(os.path.join(args.out, "Menu/MapConfig/LevelPinsPositions_w%s.xml" % name), pins_xml(pins, 2))
        write_if_changed(os.path.join(args.out, "Menu/MapConfig/AvatarsOnMapPositions_w%s.xml" % name), friends_xml(anchors(pins)))
        svg = render_svg(world, pal, pins, road, extra, seed=int(name) * 7919)
        jobs.append((svg, os.path.join(args.out, "Menu/MapBackground/World%s" % name), os.path.join(cache, name)))
    pictures = [bonus_location(number, place, dict(config["palettes"][place["palette"]]), args.out, cache)
                for number, place in sorted(config.get("bonus", {}).items())]
    from concurrent.futures import ThreadPoolExecutor
    with ThreadPoolExecutor(max_workers=3) as pool:
        futures = [pool.submit(cut_tiles, *job) for job in jobs] + [pool.submit(render_picture, *job) for job in pictures]
        for future in futures:
            future.result()


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""Draws the world map and writes where its pins and friends' piles stand.

From assets/worldmap/worlds.json (the road of each world as stretches of points) it
  - lays one smooth road through the points and puts each world's pins at equal steps
    along it, a gap left at every gate (the end of a stretch);
  - writes Menu/MapConfig/LevelPinsPositions_w<n>.xml and AvatarsOnMapPositions_w<n>.xml
    (a pile beside each pin), and the bonus location's two files;
  - draws the whole world (meadows, hills, water, trees, houses and the road) as one SVG
    and cuts it into the 14 tiles Menu/MapBackground/World<n>/part1..14.jpg.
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


def anchors(pins):
    out = []
    for (p, d) in pins:
        length = math.hypot(*d) or 1.0
        nx, ny = -d[1] / length, d[0] / length
        if ny > 0:
            nx, ny = -nx, -ny
        ax, ay = p[0] + nx * 22, p[1] + ny * 22 - 6
        out.append((ax, ay, "top", "left" if ax > MAP_W / 2 else "right"))
    return out


def check(name, pins, road):
    if not pins:
        fail("%s: no pins" % name)
    for i, (p, _) in enumerate(pins):
        if not (MARGIN <= p[0] <= MAP_W - MARGIN and MARGIN <= p[1] <= MAP_H - MARGIN):
            fail("%s: pin %d at (%.1f, %.1f) lies outside the tiles" % (name, i + 1, p[0], p[1]))
        if min(distance_to(line, p) for line in road) > 1.0:
            fail("%s: pin %d is off the road" % (name, i + 1))
        if i and math.dist(p, pins[i - 1][0]) < MIN_PIN_GAP:
            fail("%s: pins %d and %d overlap" % (name, i, i + 1))
    tiles = [(0 if k < 7 else TILE_W, TILE_H * (k % 7)) for k in range(14)]
    area = sum(TILE_W * TILE_H for _ in tiles)
    if area != MAP_W * MAP_H or len(set(tiles)) != 14:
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


def house(x, y):
    # The chimney top stands at (x, y): the scenery's smoke rises from it.
    bx, by = x - 34, y + 8
    return ('<ellipse cx="%.1f" cy="%.1f" rx="42" ry="9" fill="#000" opacity="0.2" filter="url(#blur)"/>' % (bx + 30, by + 44) +
            '<rect x="%.1f" y="%.1f" width="8" height="18" fill="#8C0F22" stroke="#4A301A" stroke-width="1.5"/>' % (x - 4, y) +
            '<rect x="%.1f" y="%.1f" width="52" height="30" rx="2" fill="#F4F1EA" stroke="#9C9486" stroke-width="1.5"/>' % (bx + 4, by + 14) +
            '<path d="M%.1f %.1f L%.1f %.1f L%.1f %.1f Z" fill="#E8283A" stroke="#8C0F22" stroke-width="2" stroke-linejoin="round"/>' % (bx - 3, by + 16, bx + 30, by - 6, bx + 63, by + 16) +
            '<rect x="%.1f" y="%.1f" width="11" height="16" rx="2" fill="#B9763A" stroke="#6E3F17" stroke-width="1.2"/>' % (bx + 24, by + 28) +
            '<rect x="%.1f" y="%.1f" width="9" height="9" fill="#8CC4FF" stroke="#6E3F17" stroke-width="1.2"/>' % (bx + 10, by + 22) +
            '<rect x="%.1f" y="%.1f" width="9" height="9" fill="#8CC4FF" stroke="#6E3F17" stroke-width="1.2"/>' % (bx + 40, by + 22))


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
    for line in ([extra] if extra else []) + road:
        d = path_d(line)
        parts.append('<path d="%s" stroke="#000" stroke-opacity="0.18" stroke-width="34" fill="none" stroke-linecap="round" stroke-linejoin="round" transform="translate(2 4)" filter="url(#blur)"/>' % d)
        parts.append('<path d="%s" stroke="#6E3F17" stroke-width="30" fill="none" stroke-linecap="round" stroke-linejoin="round"/>' % d)
        parts.append('<path d="%s" stroke="#C99A64" stroke-width="25" fill="none" stroke-linecap="round" stroke-linejoin="round"/>' % d)
        parts.append('<path d="%s" stroke="#E8C890" stroke-width="12" fill="none" stroke-linecap="round" stroke-linejoin="round" opacity="0.7"/>' % d)
        parts.append('<path d="%s" stroke="#FFF6D8" stroke-width="3" fill="none" stroke-dasharray="2 16" stroke-linecap="round" opacity="0.9"/>' % d)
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


def bonus_files(out):
    # The winter location's ten checkpoints, a loop over its picture.
    points = [(80 + 60 * i, 380 - 120 * math.sin(i / 9 * math.pi)) for i in range(10)]
    pins = [((x, y), (1, 0)) for x, y in points]
    write_if_changed(os.path.join(out, "Menu/MapConfig/LevelPinsPositions_b1.xml"), pins_xml(pins))
    write_if_changed(os.path.join(out, "Menu/MapConfig/AvatarsOnMapPositions_b1.xml"),
                     friends_xml([(x, y - 30, "top", "right") for x, y in points]))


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
    bonus_files(args.out)
    from concurrent.futures import ThreadPoolExecutor
    with ThreadPoolExecutor(max_workers=3) as pool:
        for future in [pool.submit(cut_tiles, *job) for job in jobs]:
            future.result()


if __name__ == "__main__":
    main()

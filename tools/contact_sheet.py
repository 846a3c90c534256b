#!/usr/bin/python3
"""Draws every texture of the packaged sheets at one definition on a neutral background,
each labelled with its name, grouped by sheet: one PNG to look the art over.

  contact_sheet.py --packaged build/packaged --definition SD --out build/contact_sheet.png
"""
import argparse
import os
import sys
import xml.etree.ElementTree as ET

from PIL import Image, ImageDraw, ImageFont

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pipeline.common import natural_key  # noqa: E402

BACKGROUND = (128, 132, 138)
CHECK = (116, 120, 126)
LABEL = (255, 255, 255)
HEADER = (255, 236, 170)
FONT = "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Medium.ttf"


def sheet_files(packaged, definition):
    """(group, png path, xml path) of every sheet the catalogues list at the definition;
    a group of the web catalogue alone is shown at its first web definition."""
    out, seen = [], set()
    for catalogue in ("spriteSheetsFiles.xml", "Web/spriteSheetsFiles.xml"):
        path = os.path.join(packaged, catalogue)
        if not os.path.exists(path):
            continue
        for group in ET.parse(path).getroot():
            if group.tag in seen:
                continue
            seen.add(group.tag)
            defs = group.findall(definition) or group[:1]
            for d in defs:
                files = [f.text for f in d.findall("File")]
                for png in (f for f in files if f.endswith(".png")):
                    found = _find(packaged, png)
                    if found:
                        out.append((group.tag, found, found[:-4] + ".xml"))
    return out


def _find(packaged, name):
    for folder, _, files in os.walk(packaged):
        if name in files:
            return os.path.join(folder, name)
    return None


def frames(png, xml):
    """(name, image restored to its full frame) of every sub-texture of a sheet."""
    sheet = Image.open(png).convert("RGBA")
    out = []
    for sub in ET.parse(xml).getroot().findall("SubTexture"):
        x, y, w, h = (int(sub.get(k)) for k in ("x", "y", "width", "height"))
        img = sheet.crop((x, y, x + w, y + h))
        if sub.get("frameWidth"):
            fw, fh = int(sub.get("frameWidth")), int(sub.get("frameHeight"))
            full = Image.new("RGBA", (fw, fh), (0, 0, 0, 0))
            full.paste(img, (-int(sub.get("frameX")), -int(sub.get("frameY"))))
            img = full
        out.append((sub.get("name"), img))
    return sorted(out, key=lambda t: natural_key(t[0]))


SCALES = {"LD": 1, "SD": 2, "HD": 3, "WEB": 2.03125, "WEB_RETINA": 4.0625}


def _scale_of(png):
    """Pixels a unit of a sheet, from the definition in its name (label sizes are logical)."""
    definition = os.path.basename(png)[:-4].rsplit("_", 1)[-1].rstrip("0123456789")
    if definition == "RETINA":
        definition = "WEB_RETINA"
    return SCALES.get(definition, 1)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--packaged", required=True)
    parser.add_argument("--definition", default="SD")
    parser.add_argument("--out", required=True)
    parser.add_argument("--width", type=int, default=1800)
    args = parser.parse_args()

    font = ImageFont.truetype(FONT, 13)
    head = ImageFont.truetype(FONT, 20)
    pad, label_h = 14, 18
    blocks = []
    for group, png, xml in sheet_files(args.packaged, args.definition):
        items = frames(png, xml)
        if items:
            blocks.append((f"{group}  ({os.path.basename(png)})", items, _scale_of(png)))
    if not blocks:
        sys.exit(f"no sheets at {args.definition} under {args.packaged}")

    # Lay out first to know the height: rows of tiles, a header line per sheet.
    layout, y = [], pad
    for title, items, scale in blocks:
        layout.append(("head", title, pad, y))
        y += 30
        x, row_h = pad, 0
        for name, img in items:
            name = f"{name}  {img.width / scale:g}x{img.height / scale:g}"
            text_w = int(font.getlength(name)) + 4
            cell_w = max(img.width, text_w) + pad
            cell_h = img.height + label_h + pad
            if x + cell_w > args.width and x > pad:
                x, y = pad, y + row_h
                row_h = 0
            layout.append(("tile", (name, img), x, y))
            x += cell_w
            row_h = max(row_h, cell_h)
        y += row_h + pad
    canvas = Image.new("RGBA", (args.width, y + pad), BACKGROUND + (255,))
    draw = ImageDraw.Draw(canvas)
    for kind, what, x, ty in layout:
        if kind == "head":
            draw.text((x, ty), what, fill=HEADER, font=head)
            continue
        name, img = what
        # a faint checker behind each tile shows its frame and any transparency
        for cy in range(0, img.height, 8):
            for cx in range(0, img.width, 8):
                if (cx // 8 + cy // 8) % 2:
                    draw.rectangle([x + cx, ty + cy, x + min(cx + 7, img.width - 1), ty + min(cy + 7, img.height - 1)], fill=CHECK)
        canvas.alpha_composite(img, (x, ty))
        draw.text((x, ty + img.height + 2), name, fill=LABEL, font=font)
    canvas.convert("RGB").save(args.out)
    print(f"contact sheet: {args.out} ({sum(len(b[1]) for b in blocks)} textures)")


if __name__ == "__main__":
    main()

"""Art: SVG sources rendered per screen definition, trimmed, packed into sheets.

Sources live in assets/art/<Group>/ (one folder per catalogue group):
  name.svg                 one texture called `name`
  family.svgt + family.json one template and the list of textures made from it
  *.svgf                   fragments included by templates ({{>file.svgf}})
Single pictures (JPEG backgrounds, PNG splash pictures) are listed in
assets/art/pictures.json and their sources live in assets/art/pictures/ (a .svgt source
takes the entry's "params").
"""
import concurrent.futures as futures
import itertools
import json
import os
import re
import struct
import subprocess
import tempfile
import xml.etree.ElementTree as ET
from io import BytesIO

from PIL import Image

from .common import (PipelineError, Stamps, ensure_dir, load_json, log, natural_key,
                     sha256_text, which_or_fail, write_if_changed)

# Bump when the rendering or packing rules change so that every cached result is redone.
RENDER_VERSION = "3"
PACK_VERSION = "6"

PAD = 1          # pixels of edge extrusion around every sprite
GAP = 1          # transparent pixels between extruded sprites
MAX_SHEET = 4096
# Sheets go into the package as the pixels the GPU takes: premultiplied RGBA, or RGB where
# every pixel is opaque, compressed with zstd behind a 16-byte header (see encode_sheet).
SHEET_EXT = ".zpx"
SHEET_MAGIC = b"ZPX1"
ZSTD_LEVEL = 19

Z_NS = "urn:zestrel:art"
INCLUDE_RE = re.compile(r"\{\{>\s*([\w.\-/]+)\s*\}\}")
PARAM_RE = re.compile(r"\{\{\s*([\w]+)\s*\}\}")


class Texture:
    """One texture source: its name, SVG text and options."""

    def __init__(self, name, svg, origin, trim=True):
        self.name = name
        self.svg = svg
        self.origin = origin
        self.trim = trim


def _substitute(text, params, folder, origin, depth=0):
    if depth > 8:
        raise PipelineError(f"{origin}: includes or parameters nest too deep")

    def include(m):
        path = os.path.join(folder, m.group(1))
        try:
            with open(path, encoding="utf-8") as f:
                return f.read()
        except OSError as e:
            raise PipelineError(f"{origin}: cannot include {m.group(1)}: {e}") from e

    def param(m):
        key = m.group(1)
        if key not in params:
            raise PipelineError(f"{origin}: parameter '{key}' has no value")
        return str(params[key])

    out = INCLUDE_RE.sub(include, text)
    out = PARAM_RE.sub(param, out)
    if out != text and ("{{" in out):
        return _substitute(out, params, folder, origin, depth + 1)
    return out


def _svg_trim_flag(svg, origin):
    try:
        root = ET.fromstring(svg)
    except ET.ParseError as e:
        raise PipelineError(f"{origin}: not well-formed SVG: {e}") from e
    if root.tag != "{http://www.w3.org/2000/svg}svg":
        raise PipelineError(f"{origin}: root element must be <svg> in the SVG namespace")
    for attr in ("width", "height"):
        if attr not in root.attrib:
            raise PipelineError(f"{origin}: <svg> needs a {attr} in logical units")
    return root.attrib.get(f"{{{Z_NS}}}trim", "true") != "false"


def _family_textures(tpl_path, json_path):
    desc = load_json(json_path)
    with open(tpl_path, encoding="utf-8") as f:
        template = f.read()
    folder = os.path.dirname(tpl_path)
    pattern = desc.get("name")
    if not pattern:
        raise PipelineError(f"{json_path}: needs a 'name' pattern such as 'berry{{colour}}_{{state}}'")
    axes = desc.get("axes", [])
    defaults = desc.get("params", {})
    trim = desc.get("trim", True)
    out = []
    axis_items = [[(axis[0], key, val) for key, val in axis[1].items()] for axis in axes]
    for combo in itertools.product(*axis_items) if axis_items else [()]:
        params = dict(defaults)
        for axis_name, key, val in combo:
            params[axis_name] = key
            if not isinstance(val, dict):
                raise PipelineError(f"{json_path}: axis '{axis_name}' value '{key}' must be an object")
            params.update(val)
        try:
            name = pattern.format(**params)
        except KeyError as e:
            raise PipelineError(f"{json_path}: name pattern uses unknown key {e}") from e
        origin = f"{tpl_path} [{name}]"
        svg = _substitute(template, params, folder, origin)
        flag = _svg_trim_flag(svg, origin)
        out.append(Texture(name, svg, origin, trim and flag))
    return out


def collect_group_textures(folder):
    """All textures of one group folder, checked for duplicate names."""
    textures = []
    for entry in sorted(os.listdir(folder)):
        path = os.path.join(folder, entry)
        if entry.endswith(".svg"):
            with open(path, encoding="utf-8") as f:
                svg = f.read()
            textures.append(Texture(entry[:-4], svg, path, _svg_trim_flag(svg, path)))
        elif entry.endswith(".svgt"):
            desc = path[:-5] + ".json"
            if not os.path.exists(desc):
                raise PipelineError(f"{path}: template without its instance list {os.path.basename(desc)}")
            textures.extend(_family_textures(path, desc))
        elif entry.endswith((".json", ".svgf")) or entry.startswith("."):
            continue
        else:
            raise PipelineError(f"{path}: unknown kind of art source (want .svg, .svgt + .json, .svgf)")
    seen = {}
    for t in textures:
        if t.name in seen:
            raise PipelineError(f"texture '{t.name}' is defined twice: {seen[t.name]} and {t.origin}")
        seen[t.name] = t.origin
    return textures


# ---------------------------------------------------------------- rendering

def _render(svg, zoom):
    proc = subprocess.run(["rsvg-convert", "--zoom", repr(zoom), "--format", "png"],
                          input=svg.encode("utf-8"), capture_output=True)
    if proc.returncode != 0:
        raise PipelineError(proc.stderr.decode("utf-8", "replace").strip())
    return proc.stdout


def render_cached(svg, zoom, cache_dir, origin):
    """The PNG bytes of an SVG at a zoom, from the cache when already rendered."""
    key = sha256_text(RENDER_VERSION, zoom, svg)
    path = os.path.join(cache_dir, key[:2], key + ".png")
    if os.path.exists(path):
        return path, key, False
    try:
        data = _render(svg, zoom)
    except PipelineError as e:
        raise PipelineError(f"{origin}: rsvg-convert failed at zoom {zoom}: {e}") from e
    write_if_changed(path, data)
    return path, key, True


def render_all(jobs, cache_dir, workers):
    """Renders (svg, zoom, origin) jobs in parallel; returns their cached paths in order."""
    with futures.ThreadPoolExecutor(max_workers=workers) as pool:
        futs = [pool.submit(render_cached, svg, zoom, cache_dir, origin) for svg, zoom, origin in jobs]
        return [f.result() for f in futs]


# ---------------------------------------------------------------- packing

class Sprite:
    def __init__(self, name, image, trim):
        self.name = name
        full_w, full_h = image.size
        self.frame = None
        if trim:
            box = image.getchannel("A").getbbox()
            if box is None:
                box = (0, 0, 1, 1)
            if box != (0, 0, full_w, full_h):
                self.frame = (-box[0], -box[1], full_w, full_h)
                image = image.crop(box)
        self.image = image
        self.x = self.y = 0

    @property
    def w(self):
        return self.image.size[0]

    @property
    def h(self):
        return self.image.size[1]


def _shelf_fit(sprites, width, height):
    """Places sprites (tallest first) on shelves; False when they do not fit."""
    cell = PAD * 2 + GAP
    x = y = shelf_h = 0
    for s in sprites:
        w, h = s.w + cell, s.h + cell
        if w > width:
            return False
        if x + w > width:
            y += shelf_h
            x = shelf_h = 0
        if y + h > height:
            return False
        s.x, s.y = x + PAD, y + PAD
        x += w
        shelf_h = max(shelf_h, h)
    return True


SHEET_SIZES = sorted({(w, h) for w in (2 ** i for i in range(1, 13)) for h in (2 ** i for i in range(1, 13))
                      if h <= w <= 2 * h and w <= MAX_SHEET},
                     key=lambda wh: (wh[0] * wh[1], wh[0]))


def _order(sprites):
    return sorted(sprites, key=lambda s: (-s.h, -s.w, natural_key(s.name)))


def _smallest_fit(sprites):
    order = _order(sprites)
    for w, h in SHEET_SIZES:
        if _shelf_fit(order, w, h):
            return w, h
    return None


def pack(sprites, origin):
    """Finds the smallest power-of-two sheet holding every sprite and places them."""
    size = _smallest_fit(sprites)
    if size is None:
        raise PipelineError(f"{origin}: textures do not fit one {MAX_SHEET}x{MAX_SHEET} sheet")
    return size


def split_sheets(sprites, origin):
    """Sprite lists that each fit one sheet: a group too big for one sheet spills over."""
    sheets, current = [], []
    for s in _order(sprites):
        if _smallest_fit(current + [s]) is not None:
            current.append(s)
            continue
        if not current:
            raise PipelineError(f"{origin}: texture {s.name} ({s.w}x{s.h}) is larger than a {MAX_SHEET} sheet")
        sheets.append(current)
        current = [s]
    sheets.append(current)
    return sheets


def _extrude(sheet, s):
    img = s.image
    sheet.paste(img, (s.x, s.y))
    w, h = img.size
    for i in range(1, PAD + 1):
        sheet.paste(img.crop((0, 0, w, 1)), (s.x, s.y - i))
        sheet.paste(img.crop((0, h - 1, w, h)), (s.x, s.y + h - 1 + i))
        sheet.paste(img.crop((0, 0, 1, h)), (s.x - i, s.y))
        sheet.paste(img.crop((w - 1, 0, w, h)), (s.x + w - 1 + i, s.y))
        for cx, cy, px, py in ((0, 0, s.x - i, s.y - i), (w - 1, 0, s.x + w - 1 + i, s.y - i),
                               (0, h - 1, s.x - i, s.y + h - 1 + i), (w - 1, h - 1, s.x + w - 1 + i, s.y + h - 1 + i)):
            sheet.putpixel((px, py), img.getpixel((cx, cy)))


def used_size(sprites):
    """Width and height that the placed sprites and their extrusion cover."""
    return (max(s.x + s.w + PAD for s in sprites), max(s.y + s.h + PAD for s in sprites))


def encode_sheet(sheet):
    """The upload form of an RGBA sheet, byte for byte what the game's PNG decoding made of it:
    "ZPX1", width and height (u32, little-endian), channels (3 when every pixel is opaque,
    else 4, premultiplied as (c * a + 127) / 255), mip levels (1: the game makes the rest),
    two zero bytes, then one zstd frame of the rows, packed tight."""
    if sheet.mode != "RGBA":
        raise PipelineError(f"a sheet is RGBA, not {sheet.mode}")
    opaque = sheet.getchannel("A").getextrema() == (255, 255)
    # Pillow's premultiplication rounds as the game's did: (c * a + 128 + ((c * a + 128) >> 8)) >> 8.
    raw = sheet.convert("RGB").tobytes() if opaque else sheet.convert("RGBa").tobytes()
    header = SHEET_MAGIC + struct.pack("<IIBBH", sheet.width, sheet.height, 3 if opaque else 4, 1, 0)
    with tempfile.TemporaryDirectory() as tmp:
        source, packed = os.path.join(tmp, "pixels"), os.path.join(tmp, "pixels.zst")
        with open(source, "wb") as f:
            f.write(raw)
        # From a file, so that the frame records its content size, which the game checks.
        subprocess.run([which_or_fail("zstd"), f"-{ZSTD_LEVEL}", "-q", "-f", source, "-o", packed], check=True)
        with open(packed, "rb") as f:
            return header + f.read()


def decode_sheet(data):
    """The (width, height, channels, pixels) of an encoded sheet, for checks."""
    if data[:4] != SHEET_MAGIC:
        raise PipelineError("not a sheet: its magic is " + repr(data[:4]))
    w, h, channels, levels, _ = struct.unpack("<IIBBH", data[4:16])
    proc = subprocess.run([which_or_fail("zstd"), "-d", "-q", "-c"], input=data[16:], capture_output=True, check=True)
    if levels != 1 or len(proc.stdout) != w * h * channels:
        raise PipelineError(f"a sheet of {w}x{h}x{channels} holds {len(proc.stdout)} bytes in {levels} levels")
    return w, h, channels, proc.stdout


def read_sheet(path):
    """An encoded sheet as a straight RGBA image (premultiplied colours divided back)."""
    with open(path, "rb") as f:
        w, h, channels, pixels = decode_sheet(f.read())
    if channels == 3:
        return Image.frombytes("RGB", (w, h), pixels).convert("RGBA")
    return Image.frombytes("RGBa", (w, h), pixels).convert("RGBA")


def write_sheet(sprites, sheet_path, xml_path, origin, power_of_two=True):
    """Packs and writes one sheet: encoded when sheet_path ends in SHEET_EXT, else as a PNG.
    Without power_of_two the sheet is cut to what its sprites cover: where nothing makes mip
    levels, the empty rest only costs memory."""
    w, h = pack(sprites, origin)
    if not power_of_two:
        w, h = used_size(sprites)
    sheet = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    for s in sprites:
        _extrude(sheet, s)
    if sheet_path.endswith(SHEET_EXT):
        write_if_changed(sheet_path, encode_sheet(sheet))
    else:
        buf = BytesIO()
        sheet.save(buf, "PNG", optimize=True)
        write_if_changed(sheet_path, buf.getvalue())
    root = ET.Element("TextureAtlas", imagePath=os.path.basename(sheet_path))
    for s in sorted(sprites, key=lambda s: natural_key(s.name)):
        attrs = {"name": s.name, "x": str(s.x), "y": str(s.y), "width": str(s.w), "height": str(s.h)}
        if s.frame:
            fx, fy, fw, fh = s.frame
            attrs.update(frameX=str(fx), frameY=str(fy), frameWidth=str(fw), frameHeight=str(fh))
        ET.SubElement(root, "SubTexture", attrs)
    ET.indent(root)
    write_if_changed(xml_path, '<?xml version="1.0" encoding="UTF-8"?>\n' + ET.tostring(root, encoding="unicode") + "\n")
    return w, h


# ---------------------------------------------------------------- the step

def _catalogue_xml(entries):
    root = ET.Element("Files")
    for group, defs in entries:
        g = ET.SubElement(root, group)
        for definition, files in defs:
            d = ET.SubElement(g, definition)
            for name in files:
                ET.SubElement(d, "File").text = name
    ET.indent(root)
    return '<?xml version="1.0" encoding="UTF-8"?>\n' + ET.tostring(root, encoding="unicode") + "\n"


def sheet_mip_maps(catalogue, group):
    """Whether a group's sheets in a catalogue get mip levels: only where the catalogue makes
    them and the group is drawn minified somewhere (a group may say "mip_maps": false)."""
    return bool(catalogue.get("mip_maps", False) and group.get("mip_maps", True))


def build_art(src, out, cache, workers):
    art = os.path.join(src, "art")
    config = load_json(os.path.join(art, "groups.json"))
    catalogues = config["catalogues"]
    stamps = Stamps(os.path.join(cache, "art-stamps.json"))
    render_dir = os.path.join(cache, "render")

    # Gather every (group, definition) and its render jobs first, so that one pool renders all.
    plans = []
    jobs = []
    for group, gconf in config["groups"].items():
        folder = os.path.join(art, group)
        textures = collect_group_textures(folder) if os.path.isdir(folder) else []
        for cat_name in gconf["catalogues"]:
            for definition, zoom in catalogues[cat_name]["definitions"].items():
                zoom = gconf.get("zoom", {}).get(definition, zoom)
                start = len(jobs)
                jobs.extend((t.svg, zoom, t.origin) for t in textures)
                plans.append((group, gconf, cat_name, definition, textures, start))
    pictures = load_json(os.path.join(art, "pictures.json")).get("pictures", [])
    picture_plans = []
    for pic in pictures:
        src_path = os.path.join(art, "pictures", pic["source"])
        with open(src_path, encoding="utf-8") as f:
            svg = f.read()
        if src_path.endswith(".svgt"):
            svg = _substitute(svg, pic.get("params", {}), os.path.dirname(src_path), f"{src_path} [{pic['out']}]")
        _svg_trim_flag(svg, src_path)
        for target, zoom in _picture_targets(pic, catalogues):
            picture_plans.append((pic, target, len(jobs)))
            jobs.append((svg, zoom, src_path))

    rendered = render_all(jobs, render_dir, workers)
    log(f"art: {len(jobs)} renders, {sum(1 for r in rendered if r[2])} of them new")

    cat_entries = {name: [] for name in catalogues}
    sheet_count = 0
    with futures.ThreadPoolExecutor(max_workers=max(1, workers)) as pool:
        sheet_jobs, sheet_names = [], []
        for group, gconf, cat_name, definition, textures, start in plans:
            prefix = f"{gconf['sheet']}_{definition}"
            folder = os.path.join(out, gconf["folder"])
            keys = [rendered[start + i][1] for i in range(len(textures))]
            mips = sheet_mip_maps(catalogues[cat_name], gconf)
            digest = sha256_text(PACK_VERSION, f"mips:{mips}", *[f"{t.name}:{t.trim}:{k}" for t, k in zip(textures, keys)])
            stamp_key = f"{cat_name}/{group}/{definition}"
            held = str(stamps.data.get(stamp_key, ""))
            count = int(held.rpartition(":")[2]) if held.startswith(digest + ":") else 0
            if not count or not all(os.path.exists(os.path.join(folder, f"{prefix}{n}{ext}"))
                                    for n in range(count) for ext in (SHEET_EXT, ".xml")):
                sprites = []
                for i, t in enumerate(textures):
                    with Image.open(rendered[start + i][0]) as im:
                        sprites.append(Sprite(t.name, im.convert("RGBA"), t.trim))
                parts = split_sheets(sprites, f"group {group} at {definition}")
                for n, part in enumerate(parts):
                    base = f"{prefix}{n}"
                    sheet_jobs.append(pool.submit(write_sheet, part, os.path.join(folder, base + SHEET_EXT),
                                                  os.path.join(folder, base + ".xml"), f"group {group} at {definition}",
                                                  power_of_two=mips))
                    sheet_names.append((base, len(part)))
                    # A build before sheets were encoded left a PNG of this one.
                    if os.path.exists(os.path.join(folder, base + ".png")):
                        os.remove(os.path.join(folder, base + ".png"))
                count = len(parts)
                n = count  # sheets left over from a build that needed more of them
                while any(os.path.exists(os.path.join(folder, f"{prefix}{n}{ext}")) for ext in (SHEET_EXT, ".png")):
                    for ext in (SHEET_EXT, ".png", ".xml"):
                        if os.path.exists(os.path.join(folder, f"{prefix}{n}{ext}")):
                            os.remove(os.path.join(folder, f"{prefix}{n}{ext}"))
                    n += 1
                stamps.set(stamp_key, f"{digest}:{count}")
            entries = cat_entries[cat_name]
            if not entries or entries[-1][0] != group:
                entries.append((group, []))
            entries[-1][1].append((definition, [f"{prefix}{n}{ext}" for n in range(count) for ext in (SHEET_EXT, ".xml")]))
        # zstd at its strongest takes about a second a sheet: the sheets are written side by side.
        for job, (base, textures_count) in zip(sheet_jobs, sheet_names):
            w, h = job.result()
            log(f"art: {base} {w}x{h}, {textures_count} textures")
            sheet_count += 1

    for name, cconf in catalogues.items():
        write_if_changed(os.path.join(out, cconf["path"]), _catalogue_xml(cat_entries[name]))

    for pic, target, index in picture_plans:
        path = os.path.join(out, target)
        key = rendered[index][1]
        if stamps.fresh("picture/" + target, key, path):
            continue
        with Image.open(rendered[index][0]) as im:
            _save_picture(im, path, pic)
        stamps.set("picture/" + target, key)
    stamps.save()
    log(f"art: {sheet_count} sheets packed, catalogues written")


def _picture_targets(pic, catalogues):
    """(packaged path, zoom) pairs of one picture: fixed, or one per definition."""
    if "definitions_of" in pic:
        defs = catalogues[pic["definitions_of"]]["definitions"]
        return [(pic["out"].format(DEF=d), z) for d, z in defs.items()]
    return [(pic["out"], pic.get("zoom", 1))]


def _save_picture(im, path, pic):
    ensure_dir(os.path.dirname(path))
    buf = BytesIO()
    if path.endswith(".jpg"):
        im.convert("RGB").save(buf, "JPEG", quality=pic.get("quality", 88), optimize=True, progressive=False)
    elif path.endswith(".png"):
        im.save(buf, "PNG", optimize=True)
    else:
        raise PipelineError(f"picture {path}: only .jpg and .png outputs are made")
    write_if_changed(path, buf.getvalue())


def dump_plan(src):
    """The texture names of every group, for the README and the tests."""
    art = os.path.join(src, "art")
    config = load_json(os.path.join(art, "groups.json"))
    out = {}
    for group in config["groups"]:
        folder = os.path.join(art, group)
        out[group] = sorted((t.name for t in collect_group_textures(folder)), key=natural_key) \
            if os.path.isdir(folder) else []
    return json.dumps(out, indent=1)

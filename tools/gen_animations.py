#!/usr/bin/python3
"""Writes Shared/SimpleAnimations.xml, the game's keyframe tracks, from the compact
descriptions in assets/animations/*.json.

Frames are never interpolated by the game, so every track is sampled densely here (30
frames a second of its default duration unless it says otherwise) and every frame carries
every channel: x, y, sX, sY, r (degrees) and a.

A description file holds any of:
  "presets": {name: {channel: curve}}  reusable motions ("use": [names] in a track)
  "rigs":    {name: {part: {x, y, sX, sY, r, a}}}  rest poses of a figure's parts
  "tracks":  [track]   lone tracks (SSA)
  "groups":  [group]   track groups (MSA)

A track: {"name", "delay", "duration", "fps", "start", "end", "use", "channels"}.
A channel curve is a number or a list of keys [t, value] / [t, value, ease]; the ease
shapes the way from the previous key (linear, in, out, inout, sine, back, step).
In a group, a track names its "part" of the group's "rig": its x, y, r start from the
part's rest pose, "dx"/"dy"/"dr" add to it, other channels are absolute. A group may list
"variants" ({name: {param: value}}) to make several groups from one description: any value
may then be a text such as "dirY * 120" computed from the variant's params. "reverse_of"
makes a group that plays another group's tracks backwards.
"""
import argparse
import ast
import json
import math
import os
import sys
import tempfile
from xml.sax.saxutils import quoteattr

CHANNELS = ("x", "y", "sX", "sY", "r", "a")
DEFAULTS = {"x": 0.0, "y": 0.0, "sX": 1.0, "sY": 1.0, "r": 0.0, "a": 1.0}


def ease(name, u):
    if name in (None, "linear"):
        return u
    if name == "in":
        return u * u
    if name == "out":
        return 1 - (1 - u) * (1 - u)
    if name == "inout":
        return 2 * u * u if u < 0.5 else 1 - 2 * (1 - u) * (1 - u)
    if name == "sine":
        return 0.5 - 0.5 * math.cos(math.pi * u)
    if name == "back":
        s = 1.70158
        v = u - 1
        return v * v * ((s + 1) * v + s) + 1
    if name == "step":
        return 0.0 if u < 1 else 1.0
    raise ValueError("unknown ease %r" % name)


OPERATORS = {ast.Add: lambda a, b: a + b, ast.Sub: lambda a, b: a - b, ast.Mult: lambda a, b: a * b,
             ast.Div: lambda a, b: a / b}
FUNCTIONS = {"sin": math.sin, "cos": math.cos}


def arithmetic(node, params):
    """Numbers, the variant's params, pi, + - * /, unary minus, sin and cos: nothing else."""
    if isinstance(node, ast.Expression):
        return arithmetic(node.body, params)
    if isinstance(node, ast.Constant) and isinstance(node.value, (int, float)):
        return float(node.value)
    if isinstance(node, ast.Name):
        if node.id == "pi":
            return math.pi
        if node.id in params:
            return float(params[node.id])
        raise ValueError("unknown name %r" % node.id)
    if isinstance(node, ast.BinOp) and type(node.op) in OPERATORS:
        return OPERATORS[type(node.op)](arithmetic(node.left, params), arithmetic(node.right, params))
    if isinstance(node, ast.UnaryOp) and isinstance(node.op, ast.USub):
        return -arithmetic(node.operand, params)
    if (isinstance(node, ast.Call) and isinstance(node.func, ast.Name) and node.func.id in FUNCTIONS
            and len(node.args) == 1):
        return FUNCTIONS[node.func.id](arithmetic(node.args[0], params))
    raise ValueError("not an arithmetic expression: %s" % ast.dump(node))


def value(curve, params):
    if isinstance(curve, str):
        return arithmetic(ast.parse(curve, mode="eval"), params)
    return float(curve)


def sample(curve, t, params):
    if not isinstance(curve, list):
        return value(curve, params)
    keys = [(value(k[0], params), value(k[1], params), k[2] if len(k) > 2 else None) for k in curve]
    if t <= keys[0][0]:
        return keys[0][1]
    for (t0, v0, _), (t1, v1, e) in zip(keys, keys[1:]):
        if t <= t1:
            u = 0.0 if t1 == t0 else (t - t0) / (t1 - t0)
            return v0 + (v1 - v0) * ease(e, u)
    return keys[-1][1]


def reversed_curve(curve):
    if not isinstance(curve, list):
        return curve
    keys = list(reversed(curve))
    out = []
    for i, k in enumerate(keys):
        # The ease of the way into a key now belongs to the way out of it.
        e = keys[i - 1][2] if i > 0 and len(keys[i - 1]) > 2 else None
        t = "1 - (%s)" % k[0] if isinstance(k[0], str) else 1 - k[0]
        out.append([t, k[1]] + ([e] if e else []))
    return out


class Generator:
    def __init__(self):
        self.presets = {}
        self.rigs = {}
        self.tracks = []
        self.groups = []

    def load(self, path):
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
        self.presets.update(data.get("presets", {}))
        self.rigs.update(data.get("rigs", {}))
        self.tracks.extend(data.get("tracks", []))
        self.groups.extend(data.get("groups", []))

    def channels(self, track, rest, params):
        curves = {}
        for name in track.get("use", []):
            if name not in self.presets:
                raise ValueError("unknown preset %r" % name)
            curves.update(self.presets[name])
        curves.update(track.get("channels", {}))
        return curves

    def frames(self, track, rest, params, duration, reverse=False):
        curves = self.channels(track, rest, params)
        if reverse:
            curves = {k: reversed_curve(v) for k, v in curves.items()}
        fps = value(track.get("fps", 30), params)
        start = value(track.get("start", 0), params)
        end = value(track.get("end", 1), params)
        count = max(2, int(round(duration * fps * (end - start)))) + 1
        out = []
        for i in range(count):
            t = start + (end - start) * i / (count - 1)
            frame = {}
            for ch in CHANNELS:
                base = rest.get(ch, DEFAULTS[ch])
                if ch in curves:
                    v = sample(curves[ch], t, params)
                else:
                    v = base
                offset = {"x": "dx", "y": "dy", "r": "dr"}.get(ch)
                if offset and offset in curves:
                    v += sample(curves[offset], t, params)
                frame[ch] = v
            for ch in ("skewX", "skewY"):
                if ch in curves:
                    frame[ch] = sample(curves[ch], t, params)
            out.append((t, frame))
        return out

    def ssa(self, swc, track, rest, params, indent, reverse=False, default_delay=0.0, default_duration=None):
        delay = value(track.get("delay", default_delay), params)
        duration = value(track.get("duration", default_duration), params)
        if duration <= 0:
            raise ValueError("%s: a track needs a positive duration" % swc)
        lines = ["%s<SSA swcName=%s>" % (indent, quoteattr(swc))]
        name = track.get("name", track.get("part"))
        if name:
            lines.append("%s  <Name value=%s/>" % (indent, quoteattr(name)))
        lines.append('%s  <DefaultDelay value="%s"/>' % (indent, fmt(delay)))
        lines.append('%s  <DefaultDuration value="%s"/>' % (indent, fmt(duration)))
        for t, frame in self.frames(track, rest, params, duration, reverse):
            attrs = " ".join('%s="%s"' % (k, fmt(v)) for k, v in frame.items())
            lines.append('%s  <F t="%s" %s/>' % (indent, fmt(t), attrs))
        lines.append("%s</SSA>" % indent)
        return lines

    def group_lines(self, name, group, params, reverse=False):
        rig = self.rigs.get(group.get("rig", ""), {})
        lines = ["  <MSA swcName=%s>" % quoteattr(name)]
        seen = set()
        for track in group["tracks"]:
            part = track.get("part")
            if part is not None and part not in rig:
                raise ValueError("%s: part %r is not in rig %r" % (name, part, group.get("rig")))
            track_name = track.get("name", part)
            if track_name in seen:
                raise ValueError("%s: two tracks named %r" % (name, track_name))
            seen.add(track_name)
            rest = rig.get(part, {}) if part else {}
            lines += self.ssa(name, track, rest, params, "    ", reverse,
                              group.get("delay", 0), group.get("duration"))
        lines.append("  </MSA>")
        return lines

    def document(self):
        lines = ['<?xml version="1.0" encoding="utf-8"?>', "<SimpleAnimations>"]
        for track in self.tracks:
            lines += self.ssa(track["name"], track, {}, {}, "  ")
        by_name = {g["name"]: g for g in self.groups if "name" in g}
        for group in self.groups:
            if "reverse_of" in group:
                source = by_name[group["reverse_of"]]
                lines += self.group_lines(group["name"], source, source.get("params", {}), reverse=True)
            elif "variants" in group:
                for name, params in group["variants"].items():
                    lines += self.group_lines(name, group, dict(group.get("params", {}), **params))
            else:
                lines += self.group_lines(group["name"], group, group.get("params", {}))
        lines.append("</SimpleAnimations>")
        return "\n".join(lines) + "\n"


def fmt(v):
    v = round(float(v), 4)
    if v == 0:
        return "0"
    text = ("%.4f" % v).rstrip("0").rstrip(".")
    return text


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--src", required=True, help="the asset sources (assets/)")
    parser.add_argument("--out", required=True, help="the packaged tree")
    args = parser.parse_args()
    folder = os.path.join(args.src, "animations")
    generator = Generator()
    for name in sorted(os.listdir(folder)):
        if name.endswith(".json"):
            try:
                generator.load(os.path.join(folder, name))
            except (ValueError, json.JSONDecodeError) as error:
                sys.exit("gen_animations: %s: %s" % (name, error))
    try:
        text = generator.document()
    except (ValueError, KeyError) as error:
        sys.exit("gen_animations: %s" % error)
    target = os.path.join(args.out, "Shared", "SimpleAnimations.xml")
    os.makedirs(os.path.dirname(target), exist_ok=True)
    # Written beside the target and moved into place, so a failed run leaves the old file.
    fd, temp = tempfile.mkstemp(dir=os.path.dirname(target), suffix=".tmp")
    with os.fdopen(fd, "w", encoding="utf-8") as f:
        f.write(text)
    os.chmod(temp, 0o644)
    os.replace(temp, target)


if __name__ == "__main__":
    main()

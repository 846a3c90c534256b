"""Sounds: recipes in assets/sounds/recipes.json synthesised with sox, encoded with lame.

A recipe is a list of layers mixed together, then master effects, then a gain that brings
the mix to its target loudness (RMS) without letting the peak pass the ceiling.
Layer kinds:
  tone   {"wave": "sine", "freq": 880, "to": 440, "sweep": "/", "dur": .1, ...}
  noise  {"wave": "pinknoise", "dur": .2, ...}
  notes  {"notes": "C5:1 E5:1 -:2", "wave": "pluck", "beat": .25, ...}  (name:beats, '-' rests)
Common layer keys: at (start, s), gain (dB), attack, release (s), fx (sox effects).
Families ("count": <GameConstants element>) make variants 1..count; each is transposed by
"transpose_step" semitones from the one before.
A music recipe has "loop": true; it is rendered twice and the second pass kept, so the
reverb tail of the end flows into the start and the loop joins without a click.
"""
import concurrent.futures as futures
import json
import math
import os
import re
import subprocess
import tempfile
import xml.etree.ElementTree as ET

from .common import PipelineError, Stamps, load_json, log, sha256_text, write_if_changed

SOUND_VERSION = "2"
RATE = 44100
NOTE_RE = re.compile(r"^([A-G])([#b]?)(-?\d)$")
SEMITONES = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def note_hz(name):
    m = NOTE_RE.match(name)
    if not m:
        raise PipelineError(f"not a note name: {name}")
    letter, accidental, octave = m.groups()
    semis = SEMITONES[letter] + (1 if accidental == "#" else -1 if accidental == "b" else 0)
    semis += (int(octave) - 4) * 12
    return 440.0 * 2 ** (semis / 12)


def _freq(value, factor):
    if isinstance(value, str):
        return note_hz(value) * factor
    return float(value) * factor


def _run(args, origin):
    proc = subprocess.run(args, capture_output=True)
    if proc.returncode != 0:
        raise PipelineError(f"{origin}: {args[0]} failed: {proc.stderr.decode('utf-8', 'replace').strip()}")
    return proc


def _envelope(layer, dur):
    attack = min(float(layer.get("attack", 0.003)), dur / 2)
    release = min(float(layer.get("release", 0.05)), dur - attack - 0.0005)
    return ["fade", layer.get("shape", "q"), f"{attack:.4f}", f"{dur:.4f}", f"{release:.4f}"]


def _tone_args(layer, factor, origin):
    dur = float(layer["dur"])
    wave = layer.get("wave", "sine")
    args = ["synth", f"{dur:.4f}", wave]
    if "noise" not in wave:
        f1 = _freq(layer.get("freq", 440), factor)
        desc = f"{f1:.2f}"
        if "to" in layer:
            desc += layer.get("sweep", "/") + f"{_freq(layer['to'], factor):.2f}"
        args.append(desc)
    for mod in layer.get("mods", []):
        # a second synth stage that modulates or mixes onto the first (vibrato, tremolo, shimmer)
        args += ["synth", f"{dur:.4f}", mod.get("wave", "sine"), mod.get("combine", "amod"),
                 f"{_freq(mod.get('freq', 6), 1 if mod.get('fixed') else factor):.2f}"]
        args += [str(v) for v in mod.get("params", [])]
    return args + _envelope(layer, dur), dur


def _notes_segments(layer, factor, origin):
    beat = float(layer.get("beat", 0.25))
    legato = float(layer.get("legato", 0.95))
    wave = layer.get("wave", "pluck")
    segments = []
    for token in layer["notes"].split():
        name, _, beats = token.partition(":")
        length = beat * float(beats or 1)
        if name == "-":
            segments.append(["synth", f"{length:.4f}", "sine", "0", "gain", "-120"])
            continue
        pitches = [_freq(p, factor) for p in name.split("+")]
        sound = length * legato
        seg = ["synth", f"{sound:.4f}"]
        for i, hz in enumerate(pitches):
            if i:
                seg += ["synth", f"{sound:.4f}"]
            seg += [wave] + (["mix"] if i else []) + [f"{hz:.2f}"]
        attack = min(float(layer.get("attack", 0.004)), sound / 2)
        release = min(float(layer.get("release", 0.08)), sound - attack - 0.0005)
        seg += ["fade", "q", f"{attack:.4f}", f"{sound:.4f}", f"{release:.4f}"]
        if sound < length:
            seg += ["pad", "0", f"{length - sound:.4f}"]
        segments.append(seg)
    if not segments:
        raise PipelineError(f"{origin}: a notes layer without notes")
    return segments


def _render_layer(layer, factor, path, origin, repeat=1):
    base = ["sox", "-n", "-r", str(RATE), "-c", "1", "-b", "16", path]
    if "notes" in layer:
        segments = _notes_segments(layer, factor, origin) * repeat
        args = list(base)
        for i, seg in enumerate(segments):
            if i:
                args.append(":")
            args += seg
        # effects that apply to the whole line go through a second pass below
    else:
        tone, _ = _tone_args(layer, factor, origin)
        args = base + tone
    _run(args, origin)
    post = []
    if "gain" in layer:
        post += ["gain", str(layer["gain"])]
    post += [str(v) for v in layer.get("fx", [])]
    at = float(layer.get("at", 0))
    if at:
        post += ["pad", f"{at:.4f}"]
    if post:
        tmp = path + ".post.wav"
        _run(["sox", path, tmp] + post, origin)
        os.replace(tmp, path)


def _stats(path, origin):
    proc = _run(["sox", path, "-n", "stats"], origin)
    text = proc.stderr.decode("utf-8", "replace")
    values = {}
    for line in text.splitlines():
        m = re.match(r"^(RMS lev dB|Pk lev dB|Length s)\s+(-?[\d.]+|-inf)", line)
        if m:
            values[m.group(1)] = float(m.group(2)) if m.group(2) != "-inf" else -math.inf
    return values


def notes_length(layer):
    beat = float(layer.get("beat", 0.25))
    return sum(beat * float(t.partition(":")[2] or 1) for t in layer["notes"].split())


def check_loop(recipe, origin):
    """A loop is made of note lines that all last exactly its length."""
    length = float(recipe.get("loop_length", 0))
    for i, layer in enumerate(recipe["layers"]):
        if "notes" not in layer:
            raise PipelineError(f"{origin}: layer {i} of a loop must be a note line")
        if "at" in layer:
            raise PipelineError(f"{origin}: layer {i} of a loop cannot start late ('at')")
        if abs(notes_length(layer) - length) > 0.001:
            raise PipelineError(f"{origin}: layer {i} lasts {notes_length(layer):.3f} s, the loop {length:.3f} s")


def render_sound(recipe, factor, out_mp3, origin, defaults):
    with tempfile.TemporaryDirectory(prefix="zsnd-") as tmp:
        loop = recipe.get("loop", False)
        if loop:
            check_loop(recipe, origin)
        repeat = 2 if loop else 1
        layer_files = []
        for i, layer in enumerate(recipe["layers"]):
            path = os.path.join(tmp, f"l{i}.wav")
            _render_layer(layer, factor, path, origin, repeat)
            layer_files.append(path)
        mix = os.path.join(tmp, "mix.wav")
        if len(layer_files) == 1:
            os.replace(layer_files[0], mix)
        else:
            args = ["sox", "-m"]
            for p in layer_files:
                args += ["-v", "1", p]
            _run(args + [mix], origin)
        master = [str(v) for v in recipe.get("fx", [])]
        shaped = os.path.join(tmp, "shaped.wav")
        if loop:
            length = float(recipe["loop_length"])
            # keep the second pass: it starts with the tail of the first, so the ends join
            master += ["trim", f"{length:.4f}", f"{length:.4f}", "fade", "t", "0.004", f"{length:.4f}", "0.004"]
        _run(["sox", mix, shaped] + master + ["rate", str(RATE)], origin)
        stats = _stats(shaped, origin)
        if stats.get("RMS lev dB", -math.inf) == -math.inf:
            raise PipelineError(f"{origin}: the recipe renders silence")
        target = float(recipe.get("level", defaults["level"]))
        ceiling = float(defaults["ceiling"])
        gain = min(target - stats["RMS lev dB"], ceiling - stats["Pk lev dB"])
        final = os.path.join(tmp, "final.wav")
        _run(["sox", shaped, final, "gain", f"{gain:.2f}"], origin)
        mp3 = os.path.join(tmp, "out.mp3")
        bitrate = str(recipe.get("bitrate", 128 if loop else 96))
        _run(["lame", "--quiet", "--noreplaygain", "-m", "m", "-b", bitrate, final, mp3], origin)
        with open(mp3, "rb") as f:
            write_if_changed(out_mp3, f.read())


def read_counts(src):
    path = os.path.join(src, "data", "GameConstants.xml")
    try:
        root = ET.parse(path).getroot()
    except (OSError, ET.ParseError) as e:
        raise PipelineError(f"{path}: needed for the sound family counts: {e}") from e
    counts = {}
    for child in root:
        try:
            counts[child.tag] = int(float((child.text or "0").strip()))
        except ValueError:
            counts[child.tag] = 0
    return counts


def expand_recipes(src):
    """(packaged path, recipe, transpose factor) of every sound file, in list order."""
    desc = load_json(os.path.join(src, "sounds", "recipes.json"))
    counts = read_counts(src)
    out = []
    for recipe in desc["sounds"]:
        if "count" in recipe:
            n = counts.get(recipe["count"], 0)
            if n < 1:
                raise PipelineError(f"sound family {recipe['file']}: count {recipe['count']} is {n} in GameConstants.xml")
            step = float(recipe.get("transpose_step", 0))
            for k in range(1, n + 1):
                variant = dict(recipe)
                variant.update(recipe.get("variants", {}).get(str(k), {}))
                out.append((recipe["file"].format(n=k), variant, 2 ** ((k - 1) * step / 12)))
        else:
            out.append((recipe["file"], recipe, 1.0))
    return out, desc.get("defaults", {"level": -16, "ceiling": -1})


def build_sounds(src, out, cache, workers):
    recipes, defaults = expand_recipes(src)
    stamps = Stamps(os.path.join(cache, "sound-stamps.json"))
    todo = []
    for target, recipe, factor in recipes:
        digest = sha256_text(SOUND_VERSION, json.dumps(recipe, sort_keys=True), factor, json.dumps(defaults))
        path = os.path.join(out, target)
        if not stamps.fresh(target, digest, path):
            todo.append((target, recipe, factor, path, digest))
    with futures.ThreadPoolExecutor(max_workers=workers) as pool:
        futs = {pool.submit(render_sound, r, f, p, f"sound {t}", defaults): (t, d) for t, r, f, p, d in todo}
        for fut in futures.as_completed(futs):
            fut.result()
            t, d = futs[fut]
            stamps.set(t, d)
    stamps.save()
    log(f"sounds: {len(recipes)} files, {len(todo)} synthesised")


def report(out, src):
    """Duration, RMS and peak of every packaged sound: listening by numbers."""
    recipes, _ = expand_recipes(src)
    lines = []
    for target, _, _ in recipes:
        path = os.path.join(out, target)
        if not os.path.exists(path):
            lines.append(f"{target:70s} MISSING")
            continue
        s = _stats(path, target)
        lines.append(f"{target:70s} {s.get('Length s', 0):7.3f} s  RMS {s.get('RMS lev dB', 0):6.1f} dB"
                     f"  peak {s.get('Pk lev dB', 0):5.1f} dB")
    return "\n".join(lines)

"""The pipeline's own rules on small inputs: families, trimming, packing, data places."""
import hashlib
import json
import os
import random
import subprocess
import sys
import tempfile
import unittest
import unittest.mock

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from pipeline import art, data, levels  # noqa: E402
from pipeline.start_files import START_FILES, check_start_files  # noqa: E402
from pipeline.common import PipelineError, natural_key  # noqa: E402

SVG = ('<svg xmlns="http://www.w3.org/2000/svg" width="{{w}}" height="10">'
       '<rect width="4" height="4" fill="{{colour}}"/>{{>dot.svgf}}</svg>')


class Families(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.dir = self.tmp.name

    def tearDown(self):
        self.tmp.cleanup()

    def write(self, name, text):
        with open(os.path.join(self.dir, name), "w", encoding="utf-8") as f:
            f.write(text)

    def test_axes_make_every_combination_with_params_and_fragments(self):
        self.write("dot.svgt", SVG)
        self.write("dot.svgf", '<circle r="{{r}}" fill="{{colour}}"/>')
        self.write("dot.json", '{"name": "dot{colour}_{state}", "params": {"w": "10", "r": "1"},'
                               ' "axes": [["colour", {"Red": {}, "Blue": {"w": "12"}}],'
                               ' ["state", {"0": {}, "1": {"r": "2"}}]]}')
        textures = {t.name: t for t in art.collect_group_textures(self.dir)}
        self.assertEqual(sorted(textures), ["dotBlue_0", "dotBlue_1", "dotRed_0", "dotRed_1"])
        self.assertIn('width="12"', textures["dotBlue_1"].svg)
        self.assertIn('<circle r="2" fill="Red"/>', textures["dotRed_1"].svg)
        self.assertNotIn("{{", textures["dotRed_0"].svg)

    def test_trim_switch_on_the_svg_root(self):
        self.write("a.svg", '<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"/>')
        self.write("b.svg", '<svg xmlns="http://www.w3.org/2000/svg" xmlns:z="urn:zestrel:art" '
                            'z:trim="false" width="4" height="4"/>')
        trims = {t.name: t.trim for t in art.collect_group_textures(self.dir)}
        self.assertEqual(trims, {"a": True, "b": False})

    def test_broken_sources_are_refused_with_their_name(self):
        cases = {
            "unknown parameter": [("x.svgt", SVG), ("dot.svgf", ""), ("x.json", '{"name": "x", "params": {"w": "1"}}')],
            "no size": [("y.svg", '<svg xmlns="http://www.w3.org/2000/svg"/>')],
            "not svg": [("z.svg", "<svg")],
            "twice": [("t.svg", '<svg xmlns="http://www.w3.org/2000/svg" width="1" height="1"/>'),
                      ("t2.svgt", '<svg xmlns="http://www.w3.org/2000/svg" width="1" height="1"/>'),
                      ("t2.json", '{"name": "t"}')],
            "stray file": [("notes.txt", "hello")],
        }
        for what, files in cases.items():
            with self.subTest(case=what), tempfile.TemporaryDirectory() as d:
                self.dir = d
                for name, text in files:
                    self.write(name, text)
                with self.assertRaises(PipelineError):
                    art.collect_group_textures(d)


class TrimAndPack(unittest.TestCase):
    def test_trimmed_sprite_records_its_full_frame(self):
        im = Image.new("RGBA", (10, 10), (0, 0, 0, 0))
        im.paste((255, 0, 0, 255), (2, 5, 6, 8))
        s = art.Sprite("s", im, trim=True)
        self.assertEqual((s.w, s.h), (4, 3))
        self.assertEqual(s.frame, (-2, -5, 10, 10))
        kept = art.Sprite("k", im, trim=False)
        self.assertEqual(((kept.w, kept.h), kept.frame), ((10, 10), None))
        full = Image.new("RGBA", (3, 3), (1, 2, 3, 255))
        self.assertIsNone(art.Sprite("f", full, trim=True).frame)

    def test_packing_keeps_sprites_apart_inside_a_power_of_two_sheet(self):
        r = random.Random(7)
        sprites = [art.Sprite(f"s{i}", Image.new("RGBA", (r.randint(1, 90), r.randint(1, 90)), (9, 9, 9, 255)), False)
                   for i in range(60)]
        w, h = art.pack(sprites, "test")
        self.assertEqual(w & (w - 1), 0)
        self.assertEqual(h & (h - 1), 0)
        boxes = [(s.x - art.PAD, s.y - art.PAD, s.x + s.w + art.PAD, s.y + s.h + art.PAD) for s in sprites]
        for a in boxes:
            self.assertTrue(0 <= a[0] and 0 <= a[1] and a[2] <= w and a[3] <= h)
        for i, a in enumerate(boxes):
            for b in boxes[i + 1:]:
                self.assertTrue(a[2] <= b[0] or b[2] <= a[0] or a[3] <= b[1] or b[3] <= a[1], (a, b))

    def test_a_sheet_without_mip_levels_is_cut_to_its_sprites_in_the_same_places(self):
        r = random.Random(3)
        colours = [(r.randrange(256), r.randrange(256), r.randrange(256), 255) for _ in range(30)]

        def sprites():
            return [art.Sprite(f"s{i}", Image.new("RGBA", (5 + i * 3 % 70, 4 + i * 7 % 50), c), False)
                    for i, c in enumerate(colours)]
        with tempfile.TemporaryDirectory() as tmp:
            sheets = {}
            for pot in (True, False):
                png, xml = os.path.join(tmp, f"{pot}.png"), os.path.join(tmp, f"{pot}.xml")
                placed = sprites()
                size = art.write_sheet(placed, png, xml, "test", power_of_two=pot)
                with Image.open(png) as im:
                    self.assertEqual(im.size, size)
                    sheets[pot] = (size, im.copy(), open(xml, encoding="utf-8").read().split("\n")[2:])
            (pw, ph), pot_image, pot_atlas = sheets[True]
            (cw, ch), cut_image, cut_atlas = sheets[False]
            self.assertEqual(cut_atlas, pot_atlas)  # every sprite where it was
            self.assertTrue(cw <= pw and ch <= ph and cw * ch < pw * ph, ((cw, ch), (pw, ph)))
            self.assertEqual(list(cut_image.getdata()), list(pot_image.crop((0, 0, cw, ch)).getdata()))
            # Nothing of any sprite (extrusion included) was cut.
            self.assertIsNone(pot_image.crop((cw, 0, pw, ph)).getbbox())
            self.assertIsNone(pot_image.crop((0, ch, pw, ph)).getbbox())

    def test_an_encoded_sheet_holds_the_premultiplied_pixels_the_game_took_from_its_png(self):
        # Every colour under every alpha, premultiplied as the game's PNG decoding rounds:
        # (c * a + 127) / 255; a sheet with no see-through pixel keeps three bytes a pixel.
        every = Image.new("RGBA", (256, 256))
        every.putdata([(c, 255 - c, c ^ a, a) for a in range(256) for c in range(256)])
        opaque = Image.new("RGBA", (7, 3), (16, 32, 48, 255))
        for image in (every, opaque):
            w, h, channels, pixels = art.decode_sheet(art.encode_sheet(image))
            self.assertEqual((w, h), image.size)
            straight = image.tobytes()
            if image is opaque:
                self.assertEqual(channels, 3)
                expected = bytes(b for i, b in enumerate(straight) if i % 4 != 3)
            else:
                self.assertEqual(channels, 4)
                expected = bytearray(straight)
                for i in range(0, len(expected), 4):
                    a = expected[i + 3]
                    for k in range(3):
                        expected[i + k] = (expected[i + k] * a + 127) // 255
            self.assertEqual(pixels, bytes(expected))
        with tempfile.TemporaryDirectory() as tmp:
            placed = [art.Sprite("s", Image.new("RGBA", (9, 5), (200, 10, 90, 128)), False)]
            sheet, xml = os.path.join(tmp, "s0" + art.SHEET_EXT), os.path.join(tmp, "s0.xml")
            size = art.write_sheet(placed, sheet, xml, "test", power_of_two=False)
            self.assertEqual(art.read_sheet(sheet).size, size)
            self.assertIn('imagePath="s0' + art.SHEET_EXT + '"', open(xml, encoding="utf-8").read())
        with self.assertRaises(art.PipelineError):
            art.decode_sheet(b"\x89PNG" + bytes(20))

    def test_a_group_too_big_for_one_sheet_spills_into_more(self):
        big = [art.Sprite(f"b{i}", Image.new("RGBA", (3000, 3000)), False) for i in range(3)]
        small = [art.Sprite(f"s{i}", Image.new("RGBA", (40, 40)), False) for i in range(5)]
        with self.assertRaises(PipelineError):
            art.pack(big, "test")
        sheets = art.split_sheets(big + small, "test")
        self.assertEqual(len(sheets), 3)
        self.assertEqual(sorted(s.name for sheet in sheets for s in sheet), sorted(s.name for s in big + small))
        with self.assertRaises(PipelineError):
            art.split_sheets([art.Sprite("huge", Image.new("RGBA", (5000, 10)), False)], "test")

    def test_frame_names_sort_by_number(self):
        names = ["check_points_10", "check_points_5", "check_points_40", "check_points_6"]
        self.assertEqual(sorted(names, key=natural_key),
                         ["check_points_5", "check_points_6", "check_points_10", "check_points_40"])


class Loops(unittest.TestCase):
    def test_every_line_of_a_loop_lasts_the_loop(self):
        from pipeline import sounds
        line = {"notes": "C5:2 E5:1 -:1", "beat": 0.5}
        sounds.check_loop({"loop_length": 2.0, "layers": [line, dict(line, wave="sine")]}, "ok")
        for broken in ({"loop_length": 2.5, "layers": [line]},
                       {"loop_length": 2.0, "layers": [dict(line, at=0.1)]},
                       {"loop_length": 2.0, "layers": [{"wave": "sine", "dur": 2.0}]}):
            with self.assertRaises(PipelineError):
                sounds.check_loop(broken, "broken")


class DataPlaces(unittest.TestCase):
    def test_known_names_map_and_unknown_flat_names_fail(self):
        with tempfile.TemporaryDirectory() as d:
            os.makedirs(os.path.join(d, "data", "Menu", "MapConfig"))
            for rel in ("data/offline_products.xml", "data/Menu/MapConfig/LevelPinsPositions_w1.xml"):
                with open(os.path.join(d, rel), "w") as f:
                    f.write("<a/>")
            self.assertEqual(sorted(t for _, t in data.data_targets(d)),
                             ["Menu/MapConfig/LevelPinsPositions_w1.xml", "Menu/offline_products.xml"])
            with open(os.path.join(d, "data", "Mystery.xml"), "w") as f:
                f.write("<a/>")
            with self.assertRaises(PipelineError):
                data.data_targets(d)


class LevelScores(unittest.TestCase):
    LEVEL = ("<Level><width>1</width><height>1</height><moves>5</moves>{max}"
             "<threeStarsScore>{three}</threeStarsScore><twoStarsScore>{two}</twoStarsScore>"
             "<oneStarScore>{one}</oneStarScore><startLevelData>1</startLevelData>"
             "<Goal><GainScore/></Goal><Boosters ids=\"\"/></Level>")

    def check(self, **scores):
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, "Level1.xml")
            with open(path, "w") as f:
                f.write(self.LEVEL.format(**scores))
            levels.check_level(path, {1})

    def test_a_score_bar_needs_a_maximum_above_zero(self):
        # The bars divide by the maximum: a level without one never reaches the game.
        for scores in ({"max": "", "one": 1, "two": 2, "three": 3},
                       {"max": "<maxLevelScore>0</maxLevelScore>", "one": 0, "two": 0, "three": 0}):
            with self.subTest(scores=scores), self.assertRaisesRegex(PipelineError, "maxLevelScore|max 0"):
                self.check(**scores)


class PhonePatterns(unittest.TestCase):
    def patterns(self, body):
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, "Level1.xml")
            with open(path, "w") as f:
                f.write(f"<Level><Goal><CollectPatterns>{body}</CollectPatterns></Goal></Level>")
            levels.check_phone_patterns(path)

    def test_a_packaged_level_never_asks_the_phone_for_a_cross_or_a_coloured_g_or_t(self):
        refused = ['<Pattern type="cross" color="any"/>',
                   '<Pattern type="g" color="red"/>',
                   '<Pattern type="t" color="random"><ColorProbability><blue value="1"/></ColorProbability></Pattern>',
                   '<Pattern type="random" color="any"><TypeProbability><cross value="1"/></TypeProbability></Pattern>',
                   '<Pattern type="random" color="green"><TypeProbability><t value="2"/></TypeProbability></Pattern>']
        for body in refused:
            with self.subTest(body=body), self.assertRaisesRegex(PipelineError, "pattern 2"):
                self.patterns('<Pattern type="threeInLine" color="red"/>' + body)
        self.patterns('<Pattern type="g" color="any"/><Pattern type="fiveInLine" color="violet"/>'
                      '<Pattern type="random" color="blue"><TypeProbability><cross value="0"/><fourInLine value="1"/>'
                      '</TypeProbability></Pattern>')


if __name__ == "__main__":
    unittest.main()


class BotGate(unittest.TestCase):
    """The recorded level bot figures refuse a level too hard for the bot or too easy for
    random play; figures that are missing or stale only warn."""

    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.root = self.tmp.name

    def tearDown(self):
        self.tmp.cleanup()

    def level(self, number, text="<Level/>", section=""):
        folder = os.path.join(self.root, section)
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, f"Level{number}.xml")
        with open(path, "w") as f:
            f.write(text)
        return path

    def figures(self, lines):
        path = os.path.join(self.root, levels.FIGURES)
        with open(path, "w") as f:
            for line in lines:
                f.write(json.dumps(line) + "\n")
        return levels.read_figures(path)

    @staticmethod
    def line(file, path, win_rate, random_win=0.5, random_stars=0.1):
        with open(path, "rb") as f:
            sha1 = hashlib.sha1(f.read()).hexdigest()
        return {"file": file, "sha1": sha1, "games": 40, "win_rate": win_rate,
                "random": {"games": 40, "win_rate": random_win, "three_star_rate": random_stars}}

    def test_figures_decide_by_win_rates_and_chapter(self):
        cases = [  # number, section, greedy, random win, random three stars, refusal
            (20, "", 0.30, 0.5, 0.1, None),
            (20, "", 0.29, 0.5, 0.1, "wins 29% of 40 games"),
            (20, "", 0.90, 1.0, 1.0, "too easy"),
            (20, "", 0.90, 1.0, 0.95, None),
            (15, "", 0.90, 1.0, 1.0, None),
            (3, "bonus", 0.90, 1.0, 1.0, "too easy"),
        ]
        for number, section, greedy, random_win, random_stars, refusal in cases:
            with self.subTest(number=number, section=section, greedy=greedy, random=(random_win, random_stars)):
                path = self.level(number, section=section)
                name = f"{section}/Level{number}.xml" if section else f"Level{number}.xml"
                figures = self.figures([self.line("assets/levels/" + name, path, greedy, random_win, random_stars)])
                if refusal:
                    with self.assertRaisesRegex(PipelineError, refusal):
                        levels.gate_levels({number: path}, self.root, figures, section)
                else:
                    levels.gate_levels({number: path}, self.root, figures, section)

    def test_missing_or_stale_figures_warn_and_pass(self):
        path = self.level(30)
        stale = self.line("assets/levels/Level30.xml", path, 0.0)
        self.level(30, "<Level><changed/></Level>")
        for figures, warning in (({}, "no level bot figures"), (self.figures([stale]), "stale")):
            with self.subTest(warning=warning), unittest.mock.patch("builtins.print") as printed:
                levels.gate_levels({30: path}, self.root, figures)
                self.assertIn(warning, " ".join(str(c.args[0]) for c in printed.call_args_list))

    def test_a_broken_figures_line_names_its_place(self):
        path = os.path.join(self.root, levels.FIGURES)
        with open(path, "w") as f:
            f.write('{"file": "assets/levels/Level1.xml"}\n{oops\n')
        with self.assertRaisesRegex(PipelineError, r"figures.jsonl:2"):
            levels.read_figures(path)

    def test_the_figures_file_sits_among_the_level_sources(self):
        shipped = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "levels", "Level1.xml")
        with open(shipped, encoding="utf-8") as f:
            self.level(1, f.read())
        self.figures([])
        with open(os.path.join(self.root, ".gitattributes"), "w") as f:
            f.write("figures.jsonl merge=union\n")
        self.assertEqual(list(levels.collect(self.root, levels.known_ids(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")))), [1])


class StartFiles(unittest.TestCase):
    def test_a_tree_without_a_start_file_is_refused_by_name(self):
        with tempfile.TemporaryDirectory() as out:
            for rel in START_FILES:
                os.makedirs(os.path.dirname(os.path.join(out, rel)), exist_ok=True)
                open(os.path.join(out, rel), "w").close()
            check_start_files(out)
            os.remove(os.path.join(out, "Web/splashScreen_WEB.jpg"))
            with self.assertRaisesRegex(PipelineError, "Web/splashScreen_WEB.jpg"):
                check_start_files(out)


class WebFiles(unittest.TestCase):
    def test_same_bytes_at_two_paths_are_packed_once_and_listed_as_a_link(self):
        tools = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
        with tempfile.TemporaryDirectory() as tmp:
            tree, fonts, out = (os.path.join(tmp, d) for d in ("packaged", "fonts", "out"))
            files = {"Shared/SimpleAnimations.xml": "<SSA/>", "Web/Shared/SimpleAnimations.xml": "<SSA/>",
                     "Shared/ItemsType.xml": "<Items/>", "GamePlay/SpriteSheets/x_HD0.png": "mobile",
                     "GamePlay/SpriteSheets/x_WEB_RETINA0.png": "retina", "Web/splashScreen_WEB_RETINA.jpg": "retina",
                     "GamePlay/backGround2.jpg": "mobile", "GamePlay/backGround2_WEB.jpg": "level",
                     "Menu/MapBackground/World2/part1.jpg": "later", "Menu/MapBackground/World1/part1.jpg": "start"}
            for rel, text in files.items():
                os.makedirs(os.path.dirname(os.path.join(tree, rel)), exist_ok=True)
                with open(os.path.join(tree, rel), "w") as f:
                    f.write(text)
            os.makedirs(fonts)
            for face in ("Regular", "Medium", "Bold", "Black"):
                with open(os.path.join(fonts, f"Roboto-{face}.ttf"), "w") as f:
                    f.write(face)
            descriptor = os.path.join(tmp, "application.xml")
            with open(descriptor, "w") as f:
                f.write("<application/>")
            args = [sys.executable, os.path.join(tools, "web_files.py"), "--packaged", tree, "--fonts", fonts,
                    "--descriptor", descriptor, "--out", out]
            for _ in range(2):  # a second run over its own output changes nothing
                subprocess.run(args, check=True)
                packed = sorted(os.path.relpath(os.path.join(d, n), out) for d, _, ns in os.walk(out) for n in ns)
                self.assertEqual(packed, ["application.xml"] + [f"fonts/Roboto-{f}.ttf" for f in
                                          ("Black", "Bold", "Medium", "Regular")] +
                                 ["links.txt", "packaged/Menu/MapBackground/World1/part1.jpg",
                                  "packaged/Shared/ItemsType.xml", "packaged/Shared/SimpleAnimations.xml"])
                with open(os.path.join(out, "links.txt")) as f:
                    self.assertEqual(f.read(), "packaged/Web/Shared/SimpleAnimations.xml\tpackaged/Shared/SimpleAnimations.xml\n")

"""Checks the packaged tree that the asset build wrote: sheets, catalogue, data, texts,
levels and sounds. Run by ctest (label unit) with ZESTREL_PACKAGED_DIR and
ZESTREL_ASSET_SRC set; the game's own loaders will take these checks over as they land."""
import array
import json
import os
import re
import subprocess
import sys
import tempfile
import unittest
import wave
import xml.etree.ElementTree as ET
import zipfile

from PIL import Image

TOOLS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, TOOLS)
from pipeline import art, levels, sounds, texts  # noqa: E402

PACKAGED = os.environ.get("ZESTREL_PACKAGED_DIR", "")
SRC = os.environ.get("ZESTREL_ASSET_SRC", os.path.join(os.path.dirname(TOOLS), "assets"))
TEST_DATA = os.environ.get("ZESTREL_ASSET_TEST_DIR", "")

GROUPS = [  # catalogue group, sheet base, folder
    ("GamePlayLevelField", "gamePlayLevelField", "GamePlay/SpriteSheets/"),
    ("GamePlayHUD_MOB", "gamePlayHud", "GamePlay/SpriteSheets/"),
    ("GamePlayFX", "gamePlayFX", "GamePlay/SpriteSheets/"),
    ("MapAnimations", "animations", "Menu/Animations/"),
    ("Map", "menu", "Menu/SpriteSheets/"),
    ("Popups", "popups", "Popups/SpriteSheets/"),
    ("PopupAssets", "popupAssets", "PopupAssets/SpriteSheets/"),
    ("MapMobileUI", "mapMobileUI", "UI/SpriteSheets/"),
    ("MobileLoadingScreen", "mobileLoadingScreen", "Menu/SpriteSheets/LoadingScreen/"),
    ("WellDoneMessagesEN", "wellDoneMessagesEN", "GamePlay/SpriteSheets/WellDoneMessages/"),
    ("Characters", "characters", "Shared/SpriteSheets/"),
]
COLOURS = ["Red", "White", "Green", "Blue", "Orange", "Violet"]
FIRST_CONTENT = {
    "GamePlayLevelField": [f"berry{c}_{s}" for c in COLOURS for s in range(5)]
    + [f"bigBerry{c}" for c in COLOURS]
    + ["levelFieldCell01", "grassMultiplier", "border_line", "border_externCorner",
       "border_internCorner", "itemSelectorCorner", "iceStatic_0", "iceStatic_1"],
    "MobileLoadingScreen": ["ls_gradient", "ls_logo"],
    "PopupAssets": ["menu_logo", "web_gradient", "mapLoaderGradientBg"],
    "Popups": ["wooden_close_button_0", "wooden_close_button_1", "wooden_close_button_2",
               "wooden_play_button_0", "wooden_play_button_1", "wooden_play_button_2",
               "wooden_common_green", "wooden_common_red_button", "wooden_common_gray_btn",
               "wooden_popup_bg", "wooden_under_button", "hints_bg"],
    "GamePlayHUD_MOB": [f"scoreDigitsFont_Mob_{d}" for d in range(10)]
    + [f"movesLeftDigitsFont_Mob_{d}" for d in range(10)],
}
SCALES = {"LD": 1, "SD": 2, "HD": 3}


def packaged(*parts):
    return os.path.join(PACKAGED, *parts)


def read_atlas(folder, base):
    """name -> SubTexture attributes of one sheet, after checking the sheet against its picture."""
    xml = packaged(folder + base + ".xml")
    root = ET.parse(xml).getroot()
    assert root.tag == "TextureAtlas", xml
    assert root.get("imagePath") == base + art.SHEET_EXT, xml
    im = art.read_sheet(packaged(folder + base + art.SHEET_EXT))
    width, height = im.size
    assert im.mode == "RGBA", xml
    out = {}
    for sub in root.findall("SubTexture"):
        a = {k: int(v) for k, v in sub.attrib.items() if k != "name"}
        name = sub.get("name")
        assert name not in out, f"{xml}: {name} twice"
        assert a["x"] >= 0 and a["y"] >= 0 and a["width"] > 0 and a["height"] > 0, (xml, name)
        assert a["x"] + a["width"] <= width and a["y"] + a["height"] <= height, (xml, name, "outside the sheet")
        if "frameWidth" in a:
            assert a["frameX"] <= 0 and a["frameY"] <= 0, (xml, name)
            assert -a["frameX"] + a["width"] <= a["frameWidth"], (xml, name)
            assert -a["frameY"] + a["height"] <= a["frameHeight"], (xml, name)
        out[name] = a
    # regions (with the extruded edge around each) must not overlap
    rects = sorted((a["x"] - 1, a["y"] - 1, a["x"] + a["width"] + 1, a["y"] + a["height"] + 1, n) for n, a in out.items())
    for i, r in enumerate(rects):
        for q in rects[i + 1:]:
            if q[0] >= r[2]:
                break
            assert q[1] >= r[3] or q[3] <= r[1], f"{xml}: {r[4]} and {q[4]} overlap"
    return out


def logical_size(a, scale):
    return (a.get("frameWidth", a["width"]) / scale, a.get("frameHeight", a["height"]) / scale)


@unittest.skipUnless(PACKAGED and os.path.isdir(PACKAGED), "ZESTREL_PACKAGED_DIR is not a built tree")
class SheetsAndCatalogue(unittest.TestCase):
    def test_catalogue_lists_every_group_at_ld_sd_hd_only(self):
        root = ET.parse(packaged("spriteSheetsFiles.xml")).getroot()
        self.assertEqual(root.tag, "Files")
        self.assertEqual(root.attrib, {})
        self.assertEqual([g.tag for g in root], [g for g, _, _ in GROUPS])
        for group, base, _ in GROUPS:
            el = root.find(group)
            self.assertEqual([d.tag for d in el], ["LD", "SD", "HD"], group)
            for d in el:
                self.assertEqual([f.text for f in d.findall("File")],
                                 [f"{base}_{d.tag}0{art.SHEET_EXT}", f"{base}_{d.tag}0.xml"], group)

    def test_every_listed_sheet_parses_and_fits_its_picture(self):
        for _, base, folder in GROUPS:
            for definition in SCALES:
                with self.subTest(sheet=f"{base}_{definition}0"):
                    read_atlas(folder, f"{base}_{definition}0")

    def test_first_content_is_found_by_name_at_every_definition_with_one_logical_size(self):
        folders = {g: (b, f) for g, b, f in GROUPS}
        sizes = {}
        for group, names in FIRST_CONTENT.items():
            base, folder = folders[group]
            for definition, scale in SCALES.items():
                atlas = read_atlas(folder, f"{base}_{definition}0")
                for name in names:
                    with self.subTest(group=group, definition=definition, texture=name):
                        self.assertIn(name, atlas)
                        w, h = logical_size(atlas[name], scale)
                        if name in sizes:
                            self.assertAlmostEqual(w, sizes[name][0], delta=0.67)
                            self.assertAlmostEqual(h, sizes[name][1], delta=0.67)
                        sizes[name] = (w, h)
        # sizes the board is laid out by
        self.assertEqual(sizes.get("levelFieldCell01"), (40, 40))
        self.assertEqual(sizes.get("grassMultiplier"), (40, 40))
        self.assertEqual(sizes.get("berryRed_0"), (40, 40))

    def test_frames_sort_in_frame_order_and_digits_share_one_size(self):
        atlas = read_atlas("GamePlay/SpriteSheets/", "gamePlayHud_SD0")
        names = list(atlas)
        digits = [n for n in names if n.startswith("scoreDigitsFont_Mob_")]
        self.assertEqual(digits, [f"scoreDigitsFont_Mob_{d}" for d in range(10)])
        self.assertEqual(len({logical_size(atlas[n], 2) for n in digits}), 1)
        field = list(read_atlas("GamePlay/SpriteSheets/", "gamePlayLevelField_SD0"))
        reds = [n for n in field if n.startswith("berryRed_")]
        self.assertEqual(reds, [f"berryRed_{s}" for s in range(5)])

    def test_stretched_textures_are_not_trimmed(self):
        # nine-slice and tiled pictures are cut by fractions of their full size
        popups = read_atlas("Popups/SpriteSheets/", "popups_SD0")
        field = read_atlas("GamePlay/SpriteSheets/", "gamePlayLevelField_SD0")
        for atlas, name in ((popups, "wooden_popup_bg"), (popups, "wooden_under_button"),
                            (popups, "wooden_common_green"), (field, "border_line"),
                            (field, "levelFieldCell01")):
            self.assertNotIn("frameWidth", atlas[name], name)

    def test_multiplier_states_differ_from_each_other(self):
        folder, base = "GamePlay/SpriteSheets/", "gamePlayLevelField_SD0"
        atlas = read_atlas(folder, base)
        sheet = art.read_sheet(packaged(folder + base + art.SHEET_EXT))
        for colour in COLOURS:
            crops = []
            for s in range(5):
                a = atlas[f"berry{colour}_{s}"]
                crops.append(sheet.crop((a["x"], a["y"], a["x"] + a["width"], a["y"] + a["height"])).tobytes())
            self.assertEqual(len(set(crops)), 5, colour)

    def test_web_catalogue_has_web_definitions(self):
        root = ET.parse(packaged("Web", "spriteSheetsFiles.xml")).getroot()
        self.assertIsNotNone(root.find("WebLoadingScreen"))
        for group in root:
            self.assertEqual([d.tag for d in group], ["WEB", "WEB_RETINA"], group.tag)
        # on the web a board cell is 64 pixels (128 on retina) and the field art follows it
        for definition, pixels in (("WEB", 64), ("WEB_RETINA", 128)):
            field = read_atlas("GamePlay/SpriteSheets/", f"gamePlayLevelField_{definition}0")
            for name in ("levelFieldCell01", "berryRed_0"):
                a = field[name]
                self.assertEqual((a.get("frameWidth", a["width"]), a.get("frameHeight", a["height"])), (pixels, pixels))
        atlas = read_atlas("Web/Menu/SpriteSheets/LoadingScreen/", "webLoadingScreen_WEB0")
        self.assertIn("loading_progress_bg", atlas)
        self.assertIn("loading_progress_inner", atlas)
        for definition in ("WEB", "WEB_RETINA"):
            self.assertTrue(os.path.exists(packaged("Web", f"splashScreen_{definition}.jpg")))
            self.assertTrue(os.path.exists(packaged("GamePlay", f"backGround3_{definition}.jpg")))

    def test_web_sheets_are_power_of_two_only_where_they_get_mip_levels(self):
        config = json.load(open(os.path.join(SRC, "art", "groups.json"), encoding="utf-8"))
        root = ET.parse(packaged("Web", "spriteSheetsFiles.xml")).getroot()
        seen = set()
        for group in root:
            gconf = config["groups"][group.tag]
            mips = gconf.get("mip_maps", True)
            seen.add(mips)
            for definition in group:
                for f in definition.iter("File"):
                    if not f.text.endswith(art.SHEET_EXT):
                        continue
                    w, h = art.read_sheet(packaged(gconf["folder"], f.text)).size
                    # the engine makes mip levels of exactly the power-of-two sheets (WebGL 1
                    # has them only for those): missing ones alias when drawn minified, and
                    # ones nothing needs cost a third more memory
                    self.assertEqual(w & (w - 1) == 0 and h & (h - 1) == 0, mips, (f.text, (w, h)))
        self.assertEqual(seen, {True, False})
        # the level page's sheets are cut: the HUD's fills well under its 2048 square
        im = art.read_sheet(packaged("GamePlay/SpriteSheets", "gamePlayHudWeb_WEB0" + art.SHEET_EXT))
        self.assertLess(im.size[0] * im.size[1], 2048 * 2048 * 3 // 4, im.size)

    def test_pictures_decode(self):
        for path in ["Menu/splashScreen.jpg", "Splash/splashGradient.png", "Splash/splashLogo.png"] + \
                [f"GamePlay/backGround{n}.jpg" for n in range(1, 9)]:
            with Image.open(packaged(path)) as im:
                im.load()
                self.assertGreaterEqual(min(im.size), 256, path)


@unittest.skipUnless(PACKAGED and os.path.isdir(PACKAGED), "ZESTREL_PACKAGED_DIR is not a built tree")
class DataTextsLevels(unittest.TestCase):
    def test_data_files_are_where_the_game_reads_them(self):
        constants = ET.parse(packaged("Shared/Audiences/Production/GameConstants.xml")).getroot()
        self.assertEqual(constants.tag, "constants")
        values = {c.tag: int(c.text) for c in constants}
        self.assertEqual(values["numberOfLevels"], 120)
        self.assertEqual(values["availableLocations"], 8)
        self.assertNotIn("HamsterMovesInterval", values)
        local = {c.tag: int(c.text) for c in ET.parse(packaged("Shared/Audiences/Local/GameConstants.xml")).getroot()}
        self.assertEqual({k: v for k, v in local.items() if k != "HamsterMovesInterval"}, values)
        self.assertEqual(local["HamsterMovesInterval"], 3)
        products = ET.parse(packaged("Menu/offline_products.xml")).getroot()
        self.assertEqual([g.tag for g in products], ["packages", "lives", "consumables", "boosters"])
        first = products.find("packages")[0]
        self.assertEqual(first.get("prod_id"), "gold_pack_10")
        self.assertNotIn("discount", first.attrib)
        if os.path.exists(os.path.join(SRC, "data", "ItemsType.xml")):
            self.assertEqual(ET.parse(packaged("Shared/ItemsType.xml")).getroot().tag, "ItemsType")

    def test_locales_are_complete_and_packaged(self):
        self.assertEqual(texts.check_locales(os.path.join(SRC, "texts")), [])
        for code in texts.LANGUAGES:
            self.assertTrue(os.path.exists(packaged("Locales", code + ".txt")), code)

    def test_levels_archive_holds_the_three_tutorial_levels_deflated(self):
        sources = sorted((n for n in os.listdir(os.path.join(SRC, "levels")) if n.endswith(".xml")),
                         key=lambda n: int(n[len("Level"):-len(".xml")]))
        with zipfile.ZipFile(packaged("Shared/Audiences/Production/Levels.zip")) as z:
            infos = z.infolist()
            self.assertEqual([i.filename for i in infos], sources)
            # Game levels beyond the lessons follow them.
            self.assertEqual([i.filename for i in infos[:3]], ["Level1.xml", "Level2.xml", "Level3.xml"])
            self.assertTrue(all(i.compress_type == zipfile.ZIP_DEFLATED for i in infos))
            tutorials = [ET.fromstring(z.read(i)).findtext("tutorial") for i in infos[:3]]
        self.assertEqual(tutorials, ["basicMechanics", "resourceGoals", "berryCatchingMode"])

    def test_bonus_archives_hold_the_ten_bonus_levels_and_nothing_of_the_world(self):
        expected = [f"Level{n}.xml" for n in range(1, 11)]
        for target in ("Shared/Audiences/Production/BonusLevels.zip",
                       "Web/Shared/Audiences/Production/Def/BonusLevels.zip",
                       "Shared/Audiences/Local/BonusLevels.zip"):
            with self.subTest(target=target), zipfile.ZipFile(packaged(target)) as z:
                self.assertEqual([i.filename for i in z.infolist()], expected)
                with open(os.path.join(SRC, "levels", "bonus", "Level10.xml"), "rb") as f:
                    self.assertEqual(z.read("Level10.xml"), f.read())
        with zipfile.ZipFile(packaged("Shared/Audiences/Production/Levels.zip")) as z:
            with open(os.path.join(SRC, "levels", "Level10.xml"), "rb") as f:
                self.assertEqual(z.read("Level10.xml"), f.read(), "the world's level 10 stays the world's")

    def test_fixture_levels_cover_the_format(self):
        path = os.path.join(TEST_DATA, "FixtureLevels.zip")
        self.assertTrue(os.path.exists(path), path)
        seen = set()
        with zipfile.ZipFile(path) as z:
            for info in z.infolist():
                root = ET.fromstring(z.read(info))
                seen.update(el.tag for el in root.iter())
        for tag in ("spawnCells", "grass", "WallProperties", "FireProperties", "MoleProperties",
                    "FoxProperties", "GingersProperties", "hamsterCaves", "CollectPatterns",
                    "CollectGingers", "ExtinguishFires", "TypeProbability", "ColorProbability", "v"):
            self.assertIn(tag, seen)


def loop_edge_peaks(mp3):
    """Peak (0..1) of the first and last 3 ms of audio, past the decoder's silent padding."""
    with tempfile.TemporaryDirectory() as d:
        wav_path = os.path.join(d, "x.wav")
        subprocess.run(["sox", mp3, "-b", "16", "-c", "1", wav_path], check=True, capture_output=True)
        with wave.open(wav_path) as w:
            rate = w.getframerate()
            samples = array.array("h", w.readframes(w.getnframes()))
    loud = [i for i, v in enumerate(samples) if abs(v) > 30]
    span = int(rate * 0.003)
    first, last = loud[0], loud[-1]
    head = max(abs(v) for v in samples[first:first + span]) / 32768
    tail = max(abs(v) for v in samples[last - span:last + 1]) / 32768
    return head, tail


@unittest.skipUnless(PACKAGED and os.path.isdir(PACKAGED), "ZESTREL_PACKAGED_DIR is not a built tree")
class Sounds(unittest.TestCase):
    def test_every_sound_file_exists_decodes_and_is_sensible(self):
        recipes, _ = sounds.expand_recipes(SRC)
        self.assertEqual(len(recipes), 66)
        for target, recipe, _ in recipes:
            with self.subTest(sound=target):
                path = packaged(target)
                self.assertTrue(os.path.exists(path))
                stats = sounds._stats(path, target)
                length = stats["Length s"]
                if recipe.get("loop"):
                    self.assertGreater(length, 8)
                    self.assertLess(length, 60)
                else:
                    self.assertGreater(length, 0.03)
                    self.assertLess(length, 4)
                self.assertLess(stats["Pk lev dB"], 0.01)
                self.assertGreater(stats["Pk lev dB"], -20)
                self.assertGreater(stats["RMS lev dB"], -30)
                if recipe.get("loop"):
                    self.assertLess(abs(length - recipe["loop_length"]), 0.1)
                    head, tail = loop_edge_peaks(path)
                    # both ends of the loop's audio are quiet, so the wrap does not click
                    self.assertLess(head, 0.1, target)
                    self.assertLess(tail, 0.1, target)


def board_matches(grid):
    """Lines of three or more of one berry colour (plain or iced) on a start grid."""
    def colour(v):
        return v if 1 <= v <= 6 else v - 10 if 11 <= v <= 16 else None
    h, w = len(grid), len(grid[0])
    found = []
    for y in range(h):
        for x in range(w):
            for dx, dy in ((1, 0), (0, 1)):
                cells = [(x + i * dx, y + i * dy) for i in range(3)]
                if all(0 <= cx < w and 0 <= cy < h for cx, cy in cells):
                    c = [colour(grid[cy][cx]) for cx, cy in cells]
                    if c[0] and c[0] == c[1] == c[2]:
                        found.append(cells)
    return found


class TutorialLevels(unittest.TestCase):
    """The lesson levels are laid out for their lessons: no ready shape, and the taught
    swap makes the taught line."""

    def grid(self, name):
        root = ET.parse(os.path.join(SRC, "levels", name)).getroot()
        w = int(root.findtext("width"))
        cells = [int(n) for n in re.findall(r"[0-9]+", root.findtext("startLevelData"))]
        return [cells[i:i + w] for i in range(0, len(cells), w)]

    @staticmethod
    def swap(grid, a, b):
        g = [row[:] for row in grid]
        (ax, ay), (bx, by) = a, b
        g[ay][ax], g[by][bx] = g[by][bx], g[ay][ax]
        return g

    def test_lessons(self):
        cases = [  # level, swap, the line it must make
            ("Level1.xml", ((2, 1), (2, 2)), [(1, 2), (2, 2), (3, 2)]),
            ("Level2.xml", ((2, 1), (2, 2)), [(1, 1), (2, 1), (3, 1)]),
            ("local/Level4.xml", ((3, 1), (3, 2)), [(2, 2), (3, 2), (4, 2)]),
            ("Level4.xml", ((3, 1), (3, 2)), [(2, 2), (3, 2), (4, 2)]),
        ]
        for name, (a, b), line in cases:
            with self.subTest(level=name):
                grid = self.grid(name)
                self.assertEqual(board_matches(grid), [])
                self.assertEqual(board_matches(self.swap(grid, a, b)), [line])
        self.assertEqual(board_matches(self.grid("Level3.xml")), [])

    def test_second_goal_lesson_swap_after_the_first_fall(self):
        grid = self.swap(self.grid("Level2.xml"), (2, 1), (2, 2))
        for x in (1, 2, 3):  # the green line goes, row 0 falls into row 1, row 0 refills
            grid[1][x], grid[0][x] = grid[0][x], 0
        self.assertEqual(board_matches(grid), [])
        self.assertEqual(board_matches(self.swap(grid, (4, 1), (4, 2))), [[(3, 2), (4, 2), (5, 2)]])


class PipelineRules(unittest.TestCase):
    """The checks that guard the sources, on small broken inputs."""

    def write(self, folder, name, text):
        path = os.path.join(folder, name)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return path

    def test_locale_check_names_a_missing_key_and_a_bad_line(self):
        with tempfile.TemporaryDirectory() as d:
            for code in texts.LANGUAGES:
                self.write(d, code + ".txt", "{{HUD/score}}=Score\n{{HUD/moves}}=Moves\n")
            self.assertEqual(texts.check_locales(d), [])
            self.write(d, "de.txt", "{{HUD/score}}=Punkte\n")
            self.write(d, "fi.txt", "{{HUD/score}}=Pisteet\n")  # not served: may lag behind
            self.assertEqual(texts.check_locales(d), ["de.txt: key HUD/moves of English is missing"])
            self.write(d, "ru.txt", "{{HUD/score}}=a=b\n{{HUD/moves}}=x\n")
            problems = texts.check_locales(d)
            self.assertTrue(any("ru.txt:1" in p for p in problems), problems)

    def test_level_check_refuses_broken_levels(self):
        with open(os.path.join(SRC, "levels", "Level1.xml"), encoding="utf-8") as f:
            good = f.read()
        cases = {
            "cells": good.replace("5,3,4,5,3,4\n", "5,3,4,5,3\n"),
            "goal": good.replace("<redBerry count=\"10\"/>", "").replace("CollectResources", "Nothing"),
            "size": good.replace("<width>6</width>", "<width>9</width>"),
            "ids": good.replace("3,4,5,3,4,5,\n\t\t4,5", "3,4,5,3,4,99,\n\t\t4,5"),
        }
        with tempfile.TemporaryDirectory() as d:
            levels.check_level(self.write(d, "Level1.xml", good), levels.DEFAULT_IDS)
            for what, text in cases.items():
                with self.subTest(case=what):
                    with self.assertRaises(levels.PipelineError):
                        levels.check_level(self.write(d, "Level1.xml", text), levels.DEFAULT_IDS)


if __name__ == "__main__":
    unittest.main()

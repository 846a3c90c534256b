"""The level bot's figures file and the designer's report made from it."""
import json
import xml.etree.ElementTree as ET
import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import levelbot_figures as figures_lib  # noqa: E402

SHIPPED = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "levels")


def bot_line(file, win_rate, stars=(0, 1, 2, 1)):
    return {"file": file, "level": figures_lib.level_key(file)[1], "sha1": "", "games": sum(stars),
            "wins": 0, "win_rate": win_rate, "stars": list(stars), "problems": [],
            "moves_left": {"mean": 2.5, "min": 1, "max": 4}, "score": None}


class Figures(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.root = self.tmp.name
        os.makedirs(os.path.join(self.root, "assets", "levels", "bonus"))
        for rel in ("Level2.xml", "Level10.xml", "Level16.xml", "bonus/Level1.xml"):
            shutil.copy(os.path.join(SHIPPED, "Level10.xml"), os.path.join(self.root, "assets", "levels", rel))

    def tearDown(self):
        self.tmp.cleanup()

    def test_lines_are_written_in_level_order_with_bonus_last_and_read_back(self):
        figures = {f: bot_line(f, 0.5) for f in ("assets/levels/bonus/Level1.xml", "assets/levels/Level16.xml",
                                                 "assets/levels/Level10.xml", "assets/levels/Level2.xml")}
        path = os.path.join(self.root, "figures.jsonl")
        figures_lib.write_figures(path, figures)
        with open(path) as f:
            order = [json.loads(text)["file"] for text in f]
        self.assertEqual(order, ["assets/levels/Level2.xml", "assets/levels/Level10.xml",
                                 "assets/levels/Level16.xml", "assets/levels/bonus/Level1.xml"])
        self.assertEqual(figures_lib.read_figures(path), figures)
        self.assertEqual(figures_lib.all_levels(self.root), order)

    def test_random_play_adds_its_win_rate_and_all_stars_share(self):
        merged = figures_lib.merge_random(bot_line("assets/levels/Level2.xml", 0.9),
                                          {"games": 8, "win_rate": 0.75, "stars": [2, 0, 0, 6]})
        self.assertEqual(merged["random"], {"games": 8, "win_rate": 0.75, "three_star_rate": 0.75})
        self.assertEqual(merged["win_rate"], 0.9)

    def test_a_level_is_stale_until_its_line_holds_the_file_digest(self):
        rel = "assets/levels/Level2.xml"
        line = bot_line(rel, 0.5)
        self.assertTrue(figures_lib.stale({}, self.root, rel))
        self.assertTrue(figures_lib.stale({rel: line}, self.root, rel))
        line["sha1"] = figures_lib.file_sha1(os.path.join(self.root, rel))
        self.assertFalse(figures_lib.stale({rel: line}, self.root, rel))

    def test_report_has_a_table_and_curve_per_chapter_and_the_bonus_section(self):
        figures = {f: bot_line(f, rate) for f, rate in (("assets/levels/Level2.xml", 1.0),
                                                        ("assets/levels/Level10.xml", 0.4),
                                                        ("assets/levels/Level16.xml", 0.0),
                                                        ("assets/levels/bonus/Level1.xml", 0.6))}
        figures["assets/levels/Level10.xml"]["random"] = {"games": 8, "win_rate": 0.25, "three_star_rate": 0}
        text = figures_lib.report(self.root, figures)
        chapter1 = text[text.index("## Chapter 1"):text.index("## Chapter 2")]
        self.assertIn("Curve: `▁▅`", chapter1)
        # The shipped honeycomb level: its board, goal, moves and star scores from the file.
        level = ET.parse(os.path.join(SHIPPED, "Level10.xml")).getroot()
        moves, one, two, three = (level.find(n).text.strip() for n in
                                  ("moves", "oneStarScore", "twoStarsScore", "threeStarsScore"))
        self.assertIn(f"| 10 | 1 | 8×8 | 1 honey | {moves} | 40 % | 2.5 (1–4) | 0/1/2/1 | 25 % | {one} / {two} / {three} |",
                      chapter1)
        self.assertIn("Curve: `█`", text[text.index("## Chapter 2"):text.index("## Bonus location")])
        self.assertIn("| 1 | bonus |", text[text.index("## Bonus location"):])


if __name__ == "__main__":
    unittest.main()

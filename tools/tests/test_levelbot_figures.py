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
import levelbot_rules  # noqa: E402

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

    def test_a_level_is_stale_until_its_line_holds_the_file_digest_and_the_rules_key(self):
        rel = "assets/levels/Level2.xml"
        line = bot_line(rel, 0.5)
        self.assertTrue(figures_lib.stale({}, self.root, rel, "r1"))
        self.assertTrue(figures_lib.stale({rel: line}, self.root, rel, "r1"))
        line["sha1"] = figures_lib.file_sha1(os.path.join(self.root, rel))
        self.assertTrue(figures_lib.stale({rel: line}, self.root, rel, "r1"))
        self.assertTrue(figures_lib.file_current({rel: line}, self.root, rel))
        line["rules"] = "r1"
        self.assertFalse(figures_lib.stale({rel: line}, self.root, rel, "r1"))
        self.assertTrue(figures_lib.stale({rel: line}, self.root, rel, "r2"))

    def test_a_replay_names_each_first_game_that_plays_otherwise(self):
        games = [{"won": True, "score": 5000, "moves_made": 12}, {"won": False, "score": 800, "moves_made": 20}]
        recorded = {"seed": 1, "strategy": "greedy", "first_games": games}
        same = {"seed": 1, "strategy": "greedy", "first_games": games[:1]}
        self.assertEqual(figures_lib.moved_games(recorded, same), [])
        other = {"seed": 1, "strategy": "greedy", "first_games": [games[0], dict(games[1], score=900)]}
        self.assertEqual(figures_lib.moved_games(recorded, other),
                         ["game 1 (seed 2): lost 800 in 20 moves -> lost 900 in 20 moves"])
        for line in ({"seed": 2, "strategy": "greedy", "first_games": games},
                     {"seed": 1, "strategy": "random", "first_games": games}):
            self.assertEqual(len(figures_lib.moved_games(recorded, line)), 1, line)
        self.assertIsNone(figures_lib.moved_games({"seed": 1, "strategy": "greedy"}, same))

    def test_a_replay_that_reproduces_keeps_its_line_and_adds_its_first_games(self):
        games = [{"won": True, "score": 5000, "moves_made": 12}]
        recorded = dict(bot_line("assets/levels/Level2.xml", 0.5), seconds_per_game=3.1)
        played = dict(recorded, seconds_per_game=4.7, first_games=games)
        self.assertEqual(figures_lib.keep_reproduced(recorded, played), dict(recorded, first_games=games))
        moved = dict(played, win_rate=0.525)
        self.assertEqual(figures_lib.keep_reproduced(recorded, moved), moved)
        self.assertEqual(figures_lib.keep_reproduced(None, played), played)

    def test_only_a_line_without_first_games_lacks_them(self):
        rel = "assets/levels/Level2.xml"
        line = bot_line(rel, 0.5)
        self.assertTrue(figures_lib.lacks_first_games({rel: line}, rel))
        self.assertTrue(figures_lib.lacks_first_games({rel: dict(line, first_games=[])}, rel))
        self.assertFalse(figures_lib.lacks_first_games({rel: dict(line, first_games=[{"won": False}])}, rel))
        # A missing line is stale, which the full update handles.
        self.assertFalse(figures_lib.lacks_first_games({}, rel))

    def test_the_rules_key_follows_the_files_that_decide_a_game_only(self):
        def write(rel, text):
            path = os.path.join(self.root, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(text)
        write("src/GamePlay/LevelField/LevelData.cpp", "fall")
        write("src/GamePlay/HUD/ScoreBar.cpp", "bar")
        key = levelbot_rules.rules_hash(self.root)
        for rel, text, moves in (("src/GamePlay/HUD/ScoreBar.cpp", "wider bar", False),
                                 ("assets/levels/Level2.xml", "retuned", False),
                                 ("src/GamePlay/LevelField/LevelData.cpp", "fall faster", True),
                                 ("src/Common/Utils/RandomSource.cpp", "seed", True),
                                 ("assets/data/GameConstants.xml", "<constants/>", True)):
            write(rel, text)
            new_key = levelbot_rules.rules_hash(self.root)
            self.assertEqual(new_key != key, moves, rel)
            key = new_key
        # A file moved between two rules folders moves the key too.
        os.rename(os.path.join(self.root, "src/Common/Utils/RandomSource.cpp"),
                  os.path.join(self.root, "src/GamePlay/LevelField/RandomSource.cpp"))
        self.assertNotEqual(levelbot_rules.rules_hash(self.root), key)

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

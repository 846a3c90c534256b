"""The world map's layout rules: pins along the road, inside the tiles, apart, and the
positions files the game reads."""
import os
import sys
import unittest
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import gen_worldmap  # noqa: E402

PACKAGED = os.environ.get("ZESTREL_PACKAGED_DIR", "")


def world(points, pins):
    return {"stretches": [{"pins": pins, "points": points}]}


class Layout(unittest.TestCase):
    def test_pins_stand_on_the_road_at_its_ends_and_a_gap_is_left_at_each_gate(self):
        config = {"stretches": [{"pins": 5, "points": [[100, 100], [500, 120], [900, 100]]},
                                {"pins": 5, "points": [[900, 100], [900, 600]]}]}
        pins, road, _ = gen_worldmap.layout(config)
        self.assertEqual(len(pins), 10)
        self.assertEqual(pins[0][0], (100.0, 100.0))
        self.assertAlmostEqual(pins[-1][0][1], 600, places=3)
        # The gate between the stretches holds no pin.
        self.assertTrue(all(abs(p[0] - 900) > 1 or abs(p[1] - 100) > 1 for p, _ in pins))
        gen_worldmap.check("ok", pins, road)

    def test_a_pin_outside_the_tiles_or_crowded_fails_the_build(self):
        for points, pins in (([[5, 100], [300, 100]], 4), ([[100, 100], [140, 100]], 5)):
            layout = gen_worldmap.layout(world(points, pins))
            with self.assertRaises(SystemExit):
                gen_worldmap.check("bad", layout[0], layout[1])

    def test_piles_stand_beside_their_pins(self):
        pins, _, _ = gen_worldmap.layout(world([[100, 300], [900, 300]], 6))
        for (x, y, position, expand), (p, _) in zip(gen_worldmap.anchors(pins), pins):
            self.assertLess(y, p[1])
            self.assertEqual(position, "top")
            self.assertEqual(expand, "left" if x > 512 else "right")


@unittest.skipUnless(PACKAGED, "needs the packaged tree")
class PackagedPositions(unittest.TestCase):
    def test_every_world_lists_its_pins_in_level_order_without_gaps(self):
        for world_number, count in ((1, 120), (2, 30), (3, 30)):
            root = ET.parse(os.path.join(PACKAGED, "Menu/MapConfig/LevelPinsPositions_w%d.xml" % world_number)).getroot()
            levels = [int(pin.get("level")) for pin in root.iter("Pin")]
            self.assertEqual(levels, list(range(1, count + 1)))
            friends = ET.parse(os.path.join(PACKAGED, "Menu/MapConfig/AvatarsOnMapPositions_w%d.xml" % world_number)).getroot()
            self.assertEqual(len(list(friends.iter("friend"))), count)
            for k in range(1, 15):
                self.assertTrue(os.path.exists(os.path.join(PACKAGED, "Menu/MapBackground/World%d/part%d.jpg" % (world_number, k))))
        second = ET.parse(os.path.join(PACKAGED, "Menu/MapConfig/LevelPinsPositions_w2.xml")).getroot()
        first, last = list(second.iter("Pin"))[0], list(second.iter("Pin"))[-1]
        self.assertEqual((first.get("x"), first.get("y")), ("291.95", "160.2"))
        self.assertEqual((last.get("x"), last.get("y")), ("324.7", "864.15"))


if __name__ == "__main__":
    unittest.main()

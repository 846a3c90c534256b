"""The files the game's start paths read before any page shows, in both variants.

A file missing here would only show as a warning and a bare screen at start, so the build
refuses the tree instead. Keep this list with the loaders: the loading screens, the
constants and the levels archive.
"""
import os

from .common import PipelineError

MOBILE_DEFINITIONS = ("LD", "SD", "HD")
WEB_DEFINITIONS = ("WEB", "WEB_RETINA")
AUDIENCES = ("A", "B", "Def")

START_FILES = (
    ["Shared/Audiences/Production/GameConstants.xml", "Shared/Audiences/Local/GameConstants.xml",
     "spriteSheetsFiles.xml", "Shared/ItemsType.xml", "Menu/offline_products.xml", "Shared/SimpleAnimations.xml",
     "Menu/splashScreen.jpg", "Shared/Audiences/Production/Levels.zip", "Shared/Audiences/Local/Levels.zip"]
    + [f"Menu/SpriteSheets/LoadingScreen/mobileLoadingScreen_{d}0.{ext}" for d in MOBILE_DEFINITIONS
       for ext in ("zpx", "xml")]
    + ["Web/spriteSheetsFiles.xml", "Web/Shared/ItemsType.xml", "Web/Shared/SimpleAnimations.xml",
       "Web/Shared/Audiences/Production/Def/Levels.zip"]
    + [f"Web/Shared/Audiences/Production/{a}/GameConstants.xml" for a in AUDIENCES]
    + [f"Web/Menu/SpriteSheets/LoadingScreen/webLoadingScreen_{d}0.{ext}" for d in WEB_DEFINITIONS
       for ext in ("zpx", "xml")]
    + [f"Web/splashScreen_{d}.jpg" for d in WEB_DEFINITIONS]
)


def check_start_files(out):
    missing = [rel for rel in START_FILES if not os.path.isfile(os.path.join(out, rel))]
    if missing:
        raise PipelineError("the packaged tree lacks files the game reads at start: " + ", ".join(missing))

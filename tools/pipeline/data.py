"""Data files: assets/data/* copied to the packaged paths the game loads them from."""
import json
import os
import xml.etree.ElementTree as ET

from .common import PipelineError, copy_if_changed, log

# Flat files of assets/data and where the game reads them. Files in subfolders of
# assets/data keep their relative path instead (Menu/MapConfig/x.xml -> Menu/MapConfig/x.xml).
PACKAGED_PATHS = {
    "ItemsType.xml": ["Shared/ItemsType.xml", "Web/Shared/ItemsType.xml"],
    "GameConstants.xml": ["Shared/Audiences/Production/GameConstants.xml",
                          "Web/Shared/Audiences/Production/Def/GameConstants.xml",
                          "Web/Shared/Audiences/Production/A/GameConstants.xml",
                          "Web/Shared/Audiences/Production/B/GameConstants.xml"],
    "GameConstants.Local.xml": ["Shared/Audiences/Local/GameConstants.xml"],
    "offline_products.xml": ["Menu/offline_products.xml"],
    "LocalBuildConfig.xml": ["Shared/LocalBuildConfig.xml"],
}


def check_xml(path):
    try:
        return ET.parse(path).getroot()
    except ET.ParseError as e:
        raise PipelineError(f"{path}: not well-formed XML: {e}") from e


def check_json(path):
    try:
        with open(path, encoding="utf-8") as f:
            json.load(f)
    except ValueError as e:
        raise PipelineError(f"{path}: not valid JSON: {e}") from e


def data_targets(src):
    """(source file, packaged path) pairs of every data file."""
    root = os.path.join(src, "data")
    pairs = []
    for folder, _, files in os.walk(root):
        for name in sorted(files):
            if name.startswith(".") or name.endswith(".md"):
                continue
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, root).replace(os.sep, "/")
            if "/" in rel:
                pairs.append((path, rel))
            elif rel in PACKAGED_PATHS:
                pairs.extend((path, t) for t in PACKAGED_PATHS[rel])
            else:
                raise PipelineError(f"{path}: no packaged place is known for this file; "
                                    "add it to PACKAGED_PATHS in tools/pipeline/data.py or put it in a subfolder")
    return pairs


def build_data(src, out):
    count = 0
    for path, target in data_targets(src):
        if path.endswith(".xml"):
            check_xml(path)
        elif path.endswith(".json"):
            check_json(path)
        copy_if_changed(path, os.path.join(out, target))
        count += 1
    log(f"data: {count} files in place")

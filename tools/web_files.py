#!/usr/bin/python3
"""Lays out the files the browser build preloads: the packaged asset tree without what only
the mobile variant shows and without the pictures fetched beside the page when a page needs
them (see FETCHED), the font faces the game names, and the application descriptor.
A file the tree holds at several paths is packed once; links.txt names the other paths
("path<TAB>packed path" a line), which the program links before it reads any file.

  web_files.py --packaged build-web/packaged --fonts DIR --descriptor FILE --out DIR
"""
import argparse
import hashlib
import os
import re
import shutil
import sys

# Sheets of the phone and tablet definitions; the web variant draws from WEB and WEB_RETINA.
MOBILE_SHEET = re.compile(r"_(LD|SD|HD)\d+\.(zpx|png|xml)$")
# Pictures only the mobile variant shows: its level backgrounds, its start page and splash.
MOBILE_PICTURE = re.compile(r"^(GamePlay/backGround\d+\.jpg|GamePlay/bonus_loc_bg_\d+_(LD|SD|HD)\.jpg"
                            r"|Menu/splashScreen\.jpg|Splash/.*)$")
# Fetched from packaged/ beside the page when a page asks for them, so that the package holds
# what the start shows: the retina definition (only a retina screen uses it), the level page's
# sheets and backgrounds, and the map's later worlds. The asset manager reads all of these.
FETCHED = re.compile(r"(_WEB_RETINA\d*\.(zpx|png|xml|jpg)$"
                     r"|^GamePlay/(SpriteSheets/.*_WEB\d+\.(zpx|png|xml)|(backGround\d+|bonus_loc_bg_\d+)_WEB\.jpg)$"
                     r"|^Menu/MapBackground/World([2-9]|\d\d+)/)")
FACES = ["Roboto-Regular.ttf", "Roboto-Medium.ttf", "Roboto-Bold.ttf", "Roboto-Black.ttf"]


def copy_if_changed(source, target):
    if os.path.exists(target):
        a, b = os.stat(source), os.stat(target)
        if a.st_size == b.st_size and int(a.st_mtime) == int(b.st_mtime):
            return
    os.makedirs(os.path.dirname(target), exist_ok=True)
    shutil.copy2(source, target)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--packaged", required=True)
    parser.add_argument("--fonts", required=True)
    parser.add_argument("--descriptor", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()

    wanted = {}
    for folder, _, files in os.walk(args.packaged):
        for name in files:
            source = os.path.join(folder, name)
            rel = os.path.relpath(source, args.packaged).replace(os.sep, "/")
            if MOBILE_SHEET.search(name) or MOBILE_PICTURE.search(rel) or FETCHED.search(rel):
                continue
            wanted[os.path.join("packaged", os.path.relpath(source, args.packaged))] = source
    for face in FACES:
        source = os.path.join(args.fonts, face)
        if not os.path.exists(source):
            sys.exit(f"web_files: font face {source} is missing (install fonts-roboto-unhinted)")
        wanted[os.path.join("fonts", face)] = source
    wanted["application.xml"] = args.descriptor

    # Same bytes at two paths (the animation data the web variant reads from its own asset
    # address too): the first path in name order keeps the file, the others become links.
    first = {}
    links = []
    for relative in sorted(wanted):
        with open(wanted[relative], "rb") as f:
            digest = hashlib.sha256(f.read()).hexdigest()
        if digest in first:
            links.append(f"{relative}\t{first[digest]}")
            del wanted[relative]
        else:
            first[digest] = relative
    for relative, source in wanted.items():
        copy_if_changed(source, os.path.join(args.out, relative))
    links_file = os.path.join(args.out, "links.txt")
    text = "".join(line + "\n" for line in links)
    if not os.path.exists(links_file) or open(links_file, encoding="utf-8").read() != text:
        with open(links_file, "w", encoding="utf-8") as f:
            f.write(text)
    wanted["links.txt"] = links_file
    # Files that left the tree leave the package too.
    for folder, _, files in os.walk(args.out):
        for name in files:
            path = os.path.join(folder, name)
            if os.path.relpath(path, args.out) not in wanted:
                os.remove(path)


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""Builds the packaged asset tree from assets/: data, texts, levels, art and sounds.

Incremental: renders and syntheses are keyed by a hash of their inputs, so only what
changed is redone. Usage:
  build_assets.py --src assets --out build/packaged --cache build/asset-cache [--jobs N]
  build_assets.py --src assets --out build/packaged --sound-report
"""
import argparse
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from pipeline import art, data, levels, sounds, texts  # noqa: E402
from pipeline.start_files import check_start_files  # noqa: E402
from pipeline.common import PipelineError, copy_if_changed, fail, log, which_or_fail  # noqa: E402

STEPS = ("data", "texts", "levels", "art", "sounds")
# Files that generators write into the packaged tree and that the web variant also reads
# from its own asset base; copied there after the generators ran ("--only web-mirror").
WEB_MIRROR = ["Shared/SimpleAnimations.xml"]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--src", required=True, help="the assets/ folder")
    parser.add_argument("--out", required=True, help="the packaged tree to write")
    parser.add_argument("--cache", help="folder for render caches and stamps (default: <out>/../asset-cache)")
    parser.add_argument("--test-out", help="folder for test fixtures made from assets (default: <out>/../test-data)")
    parser.add_argument("--jobs", type=int, default=min(8, os.cpu_count() or 2))
    parser.add_argument("--only", help="comma list of steps: " + ",".join(STEPS))
    parser.add_argument("--sound-report", action="store_true", help="print duration and RMS of every sound")
    args = parser.parse_args()

    src, out = os.path.abspath(args.src), os.path.abspath(args.out)
    parent = os.path.dirname(out)
    cache = os.path.abspath(args.cache or os.path.join(parent, "asset-cache"))
    test_out = os.path.abspath(args.test_out or os.path.join(parent, "test-data"))
    try:
        if args.sound_report:
            print(sounds.report(out, src))
            return
        steps = args.only.split(",") if args.only else STEPS
        for step in steps:
            if step not in STEPS + ("web-mirror",):
                raise PipelineError(f"unknown step {step}")
        if steps == ["web-mirror"]:
            for rel in WEB_MIRROR:
                if os.path.exists(os.path.join(out, rel)):
                    copy_if_changed(os.path.join(out, rel), os.path.join(out, "Web", rel))
            # The last step of a build: every generator has written its files by now.
            check_start_files(out)
            return
        for tool in ("rsvg-convert", "sox", "lame"):
            which_or_fail(tool)
        started = time.time()
        if "data" in steps:
            data.build_data(src, out)
        if "texts" in steps:
            texts.build_texts(src, out)
        if "levels" in steps:
            levels.build_levels(src, out, test_out)
        if "art" in steps:
            art.build_art(src, out, cache, args.jobs)
        if "sounds" in steps:
            sounds.build_sounds(src, out, cache, args.jobs)
        log(f"done in {time.time() - started:.1f} s")
    except PipelineError as e:
        fail(str(e))


if __name__ == "__main__":
    main()

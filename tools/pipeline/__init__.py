"""Zestrel asset pipeline: turns the sources in assets/ into the packaged tree."""

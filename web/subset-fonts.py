#!/usr/bin/env python3
"""Cuts the game's two fonts down to the characters it can show, for the web page's download.

Every character of the given folders' text files (the tables and packages, the sources' strings)
is kept, with printable ASCII and the joiners emoji sequences are made of; glyph substitutions stay,
so sequences of several code points still find their pictures.
"""
import argparse
import pathlib
import sys

from fontTools import subset

TEXT_SUFFIXES = {".json", ".cpp", ".h", ".fis", ".txt"}
# Joiners and selectors the emoji sequences use; printable ASCII for whatever the game formats.
ALWAYS = {0x200D, 0xFE0E, 0xFE0F, 0x20E3} | set(range(0x20, 0x7F))


def characters(folders):
    found = set(ALWAYS)
    for folder in folders:
        for path in pathlib.Path(folder).rglob("*"):
            if path.suffix not in TEXT_SUFFIXES or not path.is_file():
                continue
            try:
                text = path.read_text(encoding="utf-8")
            except UnicodeDecodeError as error:
                sys.exit(f"subset-fonts: {path} is not UTF-8 text: {error}")
            found.update(ord(c) for c in text if ord(c) >= 0x20)
            # JSON may spell characters as \\uXXXX escapes.
            for piece in text.split("\\u")[1:]:
                try:
                    found.add(int(piece[:4], 16))
                except ValueError:
                    pass
    return sorted(found)


def cut(font, unicodes, out):
    out.parent.mkdir(parents=True, exist_ok=True)
    args = [str(font), "--unicodes=" + ",".join(f"{u:04X}" for u in unicodes),
            f"--output-file={out}", "--layout-features=*", "--notdef-outline", "--name-IDs=*",
            "--no-hinting"]
    if subset.main(args):
        sys.exit(f"subset-fonts: cutting {font} failed")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--text-font", required=True)
    parser.add_argument("--emoji-font", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("folders", nargs="+")
    args = parser.parse_args()
    unicodes = characters(args.folders)
    out = pathlib.Path(args.out)
    cut(args.text_font, unicodes, out / "text.ttf")
    cut(args.emoji_font, unicodes, out / "emoji.ttf")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes data/Pimu_INI.TOK, the intro texts, from tools/intro_de.txt.

The source is UTF-8, one line for each line of the file, blank lines included. The game reads up
to 30 lines and shows lines 13 to 26 on the information page, at text rows 3 to 16 from column 1;
lines 1 to 12 are notes that the game reads but never shows. Rows 15 and 16 (lines 25 and 26)
run into the top of the board drawn on that page from column 41 on, so those two lines stay
within 40 columns. The output is CP437 with CR LF, the same bytes for the same source.

Usage: build_intro.py [SOURCE] [OUTPUT]
"""
import sys

from tok_files import ROOT, check_characters, read_source_lines, write_tok

MAX_LINES = 30
MAX_WIDTH = 79
LINES_BESIDE_THE_BOARD = (25, 26)
WIDTH_BESIDE_THE_BOARD = 40


def build(source_path, output_path):
    lines = read_source_lines(source_path)
    if not 26 <= len(lines) <= MAX_LINES:
        raise SystemExit(f"{source_path}: {len(lines)} lines, want 26 to {MAX_LINES}")
    for n, line in enumerate(lines, start=1):
        check_characters(line, f"{source_path}:{n}")
        width = WIDTH_BESIDE_THE_BOARD if n in LINES_BESIDE_THE_BOARD else MAX_WIDTH
        if len(line) > width:
            raise SystemExit(f"{source_path}:{n}: {len(line)} characters, at most {width} here")
    return write_tok(output_path, lines)


def main(argv):
    source = argv[1] if len(argv) > 1 else ROOT / "tools" / "intro_de.txt"
    output = argv[2] if len(argv) > 2 else ROOT / "data" / "Pimu_INI.TOK"
    size = build(source, output)
    print(f"{output}: {size} bytes")


if __name__ == "__main__":
    main(sys.argv)

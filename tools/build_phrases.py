#!/usr/bin/env python3
"""Writes Pimu's two phrase tables: data/Pimu_4BR.TOK from tools/phrases_de.txt (the mouse) and
data/Pimu_TIP.TOK from tools/phrases_touch_de.txt (a touch screen: tapping with one finger for
Ja, two for Nein).

The sources are UTF-8 and readable: per entry a text line and a line "Expression,WaitMode,
SampleNumber", 24 situations of 5 entries in order. Lines beginning with "#" and empty lines are
notes for the writer and are left out (a game text never begins with "#": that would make a
silent line). The output is CP437 with CR LF, the same bytes for the same source.

Sample numbers follow one plain scheme: 301 + 5 x situation + (entry - 1), so situation 0
entry 1 is 301 and situation 23 entry 5 is 420; the game plays TON_4BR\\SAY_0301.ton and so on.
The touch table keeps the number of every line it says as the mouse table does (one sample for
both) and gives a line of its own the number 200 above (501 ... 620). The build refuses a source
that breaks the scheme or the entry structure; the finer checks (questions, word wrap) are
tools/check_phrases.py.

Usage: build_phrases.py                      both tables
       build_phrases.py SOURCE OUTPUT        one table with the mouse's numbers
"""
import re
import sys

from tok_files import ROOT, check_characters, read_source_lines, write_tok

SITUATIONS = 24
ENTRIES = 5
FIRST_SAMPLE = 301
TOUCH_OFFSET = 200
NUMBERS = re.compile(r"(\d+),(\d+),(\d+)")

MOUSE_SOURCE = ROOT / "tools" / "phrases_de.txt"
TOUCH_SOURCE = ROOT / "tools" / "phrases_touch_de.txt"
MOUSE_TABLE = ROOT / "data" / "Pimu_4BR.TOK"
TOUCH_TABLE = ROOT / "data" / "Pimu_TIP.TOK"


def sample_number(situation, entry):
    return FIRST_SAMPLE + ENTRIES * situation + (entry - 1)


def read_entries(source_path):
    """[(text, numbers match, where)] for the 120 entries of a source, in order."""
    lines = [
        (n, line)
        for n, line in enumerate(read_source_lines(source_path), start=1)
        if line.strip() and not line.startswith("#")
    ]
    if len(lines) != 2 * SITUATIONS * ENTRIES:
        raise SystemExit(
            f"{source_path}: {len(lines)} text and number lines, want {2 * SITUATIONS * ENTRIES}"
        )
    entries = []
    for index in range(SITUATIONS * ENTRIES):
        (text_no, text), (numbers_no, numbers) = lines[2 * index], lines[2 * index + 1]
        if NUMBERS.fullmatch(text):
            raise SystemExit(f"{source_path}:{text_no}: numbers where a text belongs")
        match = NUMBERS.fullmatch(numbers)
        if not match:
            raise SystemExit(f"{source_path}:{numbers_no}: want Expression,WaitMode,SampleNumber")
        check_characters(text, f"{source_path}:{text_no}")
        entries.append((text, match, f"{source_path}:{numbers_no}"))
    return entries


def build(source_path, output_path, mouse_entries=None):
    """Writes one table; with the mouse table's entries given, by the touch table's numbers."""
    out = []
    for index, (text, match, where) in enumerate(read_entries(source_path)):
        situation, entry = divmod(index, ENTRIES)
        want = sample_number(situation, entry + 1)
        if mouse_entries is not None and mouse_entries[index][0] != text:
            want += TOUCH_OFFSET
        if int(match.group(3)) != want:
            raise SystemExit(
                f"{where}: entry {situation}/{entry + 1} has sample {match.group(3)}, "
                f"the scheme gives {want}"
            )
        out += [text, match.group(0)]
    return write_tok(output_path, out)


def main(argv):
    if len(argv) == 3:
        jobs = [(argv[1], argv[2], None)]
    else:
        jobs = [
            (MOUSE_SOURCE, MOUSE_TABLE, None),
            (TOUCH_SOURCE, TOUCH_TABLE, read_entries(MOUSE_SOURCE)),
        ]
    for source, output, mouse in jobs:
        size = build(source, output, mouse)
        print(f"{output}: {SITUATIONS * ENTRIES} entries, {size} bytes")


if __name__ == "__main__":
    main(sys.argv)

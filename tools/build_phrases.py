#!/usr/bin/env python3
"""Writes data/Pimu_4BR.TOK, Pimu's lines, from tools/phrases_de.txt.

The source is UTF-8 and readable: per entry a text line and a line "Expression,WaitMode,
SampleNumber", 24 situations of 5 entries in order. Lines beginning with "#" and empty lines are
notes for the writer and are left out (a game text never begins with "#": that would make a
silent line). The output is CP437 with CR LF, the same bytes for the same source.

Sample numbers follow one plain scheme: 301 + 5 x situation + (entry - 1), so situation 0
entry 1 is 301 and situation 23 entry 5 is 420; the game plays TON_4BR\\SAY_0301.ton and so on.
The build refuses a source that breaks the scheme or the entry structure; the finer checks
(questions, word wrap) are tools/check_phrases.py.

Usage: build_phrases.py [SOURCE] [OUTPUT]
"""
import re
import sys

from tok_files import ROOT, check_characters, read_source_lines, write_tok

SITUATIONS = 24
ENTRIES = 5
FIRST_SAMPLE = 301
NUMBERS = re.compile(r"(\d+),(\d+),(\d+)")


def sample_number(situation, entry):
    return FIRST_SAMPLE + ENTRIES * situation + (entry - 1)


def build(source_path, output_path):
    lines = [
        (n, line)
        for n, line in enumerate(read_source_lines(source_path), start=1)
        if line.strip() and not line.startswith("#")
    ]
    if len(lines) != 2 * SITUATIONS * ENTRIES:
        raise SystemExit(
            f"{source_path}: {len(lines)} text and number lines, want {2 * SITUATIONS * ENTRIES}"
        )
    out = []
    for index in range(SITUATIONS * ENTRIES):
        situation, entry = divmod(index, ENTRIES)
        entry += 1
        (text_no, text), (numbers_no, numbers) = lines[2 * index], lines[2 * index + 1]
        if NUMBERS.fullmatch(text):
            raise SystemExit(f"{source_path}:{text_no}: numbers where a text belongs")
        match = NUMBERS.fullmatch(numbers)
        if not match:
            raise SystemExit(f"{source_path}:{numbers_no}: want Expression,WaitMode,SampleNumber")
        if int(match.group(3)) != sample_number(situation, entry):
            raise SystemExit(
                f"{source_path}:{numbers_no}: entry {situation}/{entry} has sample "
                f"{match.group(3)}, the scheme gives {sample_number(situation, entry)}"
            )
        check_characters(text, f"{source_path}:{text_no}")
        out += [text, numbers]
    return write_tok(output_path, out)


def main(argv):
    source = argv[1] if len(argv) > 1 else ROOT / "tools" / "phrases_de.txt"
    output = argv[2] if len(argv) > 2 else ROOT / "data" / "Pimu_4BR.TOK"
    size = build(source, output)
    print(f"{output}: {SITUATIONS * ENTRIES} entries, {size} bytes")


if __name__ == "__main__":
    main(sys.argv)

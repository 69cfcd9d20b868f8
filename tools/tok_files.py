"""Reading the UTF-8 text sources and writing the game's .TOK files (CP437, CR LF).

Shared by build_phrases.py and build_intro.py. Standard library only.
"""
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent

# The only characters above ASCII that the game's texts use.
GERMAN_LETTERS = "äöüßÄÖÜ"


def read_source_lines(path):
    """The lines of a UTF-8 source file, without their line ends."""
    return pathlib.Path(path).read_text(encoding="utf-8").splitlines()


def check_characters(text, where):
    """Printable ASCII and the German letters only: everything else would not survive CP437."""
    for ch in text:
        if not (" " <= ch <= "~" or ch in GERMAN_LETTERS):
            raise SystemExit(f"{where}: character {ch!r} does not belong in a game text")


def write_tok(path, lines):
    """Writes the lines in CP437, each ended by CR LF; the same lines give the same bytes."""
    data = b"".join(line.encode("cp437") + b"\r\n" for line in lines)
    pathlib.Path(path).write_bytes(data)
    return len(data)

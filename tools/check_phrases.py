#!/usr/bin/env python3
"""Checks Pimu's phrase tables, data/Pimu_4BR.TOK (the mouse) and data/Pimu_TIP.TOK (a touch
screen), the way the game will meet them.

The file is read exactly as the game reads it: while the file is not at its end, a group of five
entries, each a whole text line (commas included) and three numbers, each number skipping blanks
and line ends before it and ending at a comma or a line end. Then every entry is checked:

- 24 complete groups and nothing after them; CP437 with CR LF ending every line;
- the text: printable ASCII and the German letters only, no leading "#" (a silent line), no
  double quote, no blank at either end and no two blanks in a row, at most 12 words (about four
  seconds of speech);
- Expression 0-5, WaitMode 0-10; WaitMode 10 (wait for a mouse button) exactly on the questions:
  situations 2, 13 and 19 and entry 4/5; a question says which button is yes ("links" with
  "Ja", "rechts" with "Nein"; on the touch table one finger "Ja", two "Nein"); no other line
  asks anything, since a child who answers a question that waits for nothing gets scolded for
  the click at the next check; the touch table never speaks of the mouse, its buttons, left or
  right, and its opening question speaks of tapping;
- sample numbers by the scheme 301 + 5 x situation + (entry - 1): 301 for situation 0 entry 1
  up to 420 for situation 23 entry 5, so they are unique and the first is 301; the touch table
  keeps that number where its line is the mouse table's and has its own 200 above elsewhere;
- the bubble: the text, upper-cased and padded with a blank before and after, is wrapped at 32
  the way the speech bubble does it and must take at most 3 rows, none wider than 32;
- no doubled phrases: two lines that the match can say one right after the other (FOLLOWS below)
  never share a phrase, that is two words in a row of which one is more than a small word
  ("dann mal los" and "mal los"), nor two wordings of "your turn" ("du bist dran", "an der
  Reihe"). Lines of one situation said again and again (the disc reminder) may share words.

Usage: check_phrases.py [FILE]   (both tables, or the one named: a file named Pimu_TIP.TOK is a
                                  touch table and is compared with Pimu_4BR.TOK beside it; exit
                                  status 1 and one line per fault when something is wrong)
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
SITUATIONS = 24
ENTRIES = 5
FIRST_SAMPLE = 301
TOUCH_OFFSET = 200
MOUSE_TABLE = "Pimu_4BR.TOK"
TOUCH_TABLE = "Pimu_TIP.TOK"
OPENING_QUESTION = 19
# Words of the mouse that a child at a touch screen would not understand.
MOUSE_WORDS = re.compile(r"\b(maus\w*|\w*klick\w*|\w*taste\w*|links|rechts|linke\w*|rechte\w*|drück\w*)\b")
WRAP_WIDTH = 32
MAX_ROWS = 3
MAX_WORDS = 12
QUESTION_SITUATIONS = {2, 13, 19}
GERMAN_LETTERS = "äöüßÄÖÜ"

# Which lines the match can say right after which, as (situation, entry) pairs where entry None
# stands for any line of the situation. The rules (3 and 4) are said in order; the scolding (7)
# may come before or after most lines, whenever a key waits at a check.
ANY = None
ORDERED_RULES = [(3, e) for e in range(1, 6)] + [(4, e) for e in range(1, 6)]
FOLLOWS = [
    # greeting: hello, opening question, help, the plea after "N", yes; scolding around them
    ((18, ANY), (19, ANY)), ((7, ANY), (18, ANY)), ((18, ANY), (7, ANY)),
    ((7, ANY), (19, ANY)), ((19, ANY), (7, ANY)), ((19, ANY), (18, ANY)),
    ((19, ANY), (20, ANY)), ((7, ANY), (20, ANY)), ((20, ANY), (21, ANY)), ((21, ANY), (18, ANY)),
    ((19, ANY), (22, ANY)), ((22, ANY), (19, ANY)), ((19, ANY), (0, ANY)),
    # rules offer and the rules question
    ((0, ANY), (1, ANY)), ((7, ANY), (1, ANY)), ((1, ANY), (7, ANY)), ((1, ANY), (2, ANY)),
    ((7, ANY), (2, ANY)), ((2, ANY), (1, ANY)), ((2, ANY), (5, ANY)), ((5, ANY), (1, ANY)),
    ((5, ANY), (7, ANY)), ((2, ANY), (0, ANY)),
    # the rules in order, a scolding between any two, and the closing question's answers
    ((0, ANY), (3, 1)), ((0, ANY), (7, ANY)),
    *[(a, b) for a, b in zip(ORDERED_RULES, ORDERED_RULES[1:])],
    *[(rule, (7, ANY)) for rule in ORDERED_RULES[:-1]],
    *[((7, ANY), rule) for rule in ORDERED_RULES],
    ((4, 5), (5, ANY)), ((5, ANY), (4, 5)), ((4, 5), (2, ANY)), ((5, ANY), (2, ANY)),
    ((4, 5), (0, ANY)),
    # the first game and every game after it
    ((0, ANY), (6, ANY)), ((6, ANY), (7, ANY)), ((6, ANY), (15, ANY)), ((6, ANY), (8, ANY)),
    ((7, ANY), (15, ANY)), ((7, ANY), (8, ANY)), ((7, ANY), (16, ANY)),
    ((0, ANY), (15, ANY)), ((0, ANY), (8, ANY)), ((0, ANY), (16, ANY)),
    # the child's turn: whose turn, take a disc, the reminder; the monkey's turn and its comments
    ((15, ANY), (8, ANY)), ((8, ANY), (5, ANY)), ((5, ANY), (8, ANY)),
    ((8, ANY), (16, ANY)), ((8, ANY), (11, ANY)), ((8, ANY), (12, ANY)), ((8, ANY), (10, ANY)),
    ((8, ANY), (9, ANY)), ((8, ANY), (17, 1)),
    ((16, ANY), (11, ANY)), ((16, ANY), (12, ANY)), ((16, ANY), (10, ANY)),
    ((16, ANY), (15, ANY)), ((16, ANY), (8, ANY)), ((16, ANY), (17, 1)),
    ((11, ANY), (15, ANY)), ((11, ANY), (8, ANY)), ((12, ANY), (15, ANY)), ((12, ANY), (8, ANY)),
    ((11, ANY), (10, ANY)), ((12, ANY), (10, ANY)), ((11, ANY), (17, 1)), ((12, ANY), (17, 1)),
    # a game given up (no disc taken) goes back to the rules question
    ((5, ANY), (2, ANY)),
    # the end of a game: who won, the full board, the play-again question and its answers
    ((9, ANY), (17, 1)), ((10, ANY), (17, 1)), ((9, ANY), (7, ANY)), ((10, ANY), (7, ANY)),
    ((17, 1), (7, ANY)), ((9, ANY), (13, ANY)), ((10, ANY), (13, ANY)), ((17, 1), (13, ANY)),
    ((7, ANY), (13, ANY)), ((13, ANY), (5, ANY)), ((5, ANY), (13, ANY)), ((13, ANY), (0, ANY)),
    ((13, ANY), (14, ANY)),
]
SMALL_WORDS = set(
    """ich du er es wir ihr sie mir dir mich dich uns der die das den dem des ein eine einen einem
    einer mein meine dein deine und oder aber ist bist bin sind hat hast hab habe war so da ja
    nein links rechts mal für mit auf in im ins an am zu zum nicht noch jetzt dann auch doch schon
    ganz wie was wo wohin hier heißt finger fingern einem einmal zwei tipp tippen tippt tippst
    heißen""".split()
)
YOUR_TURN = ["du bist dran", "bist du dran", "an der reihe", "dein zug", "am zug"]


class EndOfFile(Exception):
    pass


class GameReader:
    """The game's way of reading a text file: whole lines and comma-separated numbers."""

    def __init__(self, data):
        self.data = data
        self.pos = 0

    def at_end(self):
        return self.pos >= len(self.data)

    def _end_of_line(self):
        # A CR ends the line and takes a LF right after it along.
        self.pos += 1
        if self.pos < len(self.data) and self.data[self.pos : self.pos + 1] == b"\n":
            self.pos += 1

    def read_line(self):
        if self.at_end():
            raise EndOfFile
        start = self.pos
        while not self.at_end() and self.data[self.pos : self.pos + 1] not in (b"\r", b"\n"):
            self.pos += 1
        line = self.data[start : self.pos]
        if not self.at_end():
            self._end_of_line()
        return line

    def read_number(self):
        while not self.at_end() and self.data[self.pos : self.pos + 1] in (b" ", b"\r", b"\n"):
            self.pos += 1
        if self.at_end():
            raise EndOfFile
        start = self.pos
        while not self.at_end() and self.data[self.pos : self.pos + 1] not in (b",", b"\r", b"\n"):
            self.pos += 1
        field = self.data[start : self.pos].strip()
        if not self.at_end():
            if self.data[self.pos : self.pos + 1] == b",":
                self.pos += 1
            else:
                self._end_of_line()
        match = re.match(rb"[+-]?\d+", field)
        return int(match.group(0)) if match else 0


def read_table(data):
    """The groups as the game loads them: a list of groups of (text, expression, wait, sample)."""
    reader = GameReader(data)
    groups = []
    while not reader.at_end():
        group = []
        for _ in range(ENTRIES):
            text = reader.read_line()
            group.append((text, reader.read_number(), reader.read_number(), reader.read_number()))
        groups.append(group)
    return groups


def wrapped_rows(text):
    """Rows and the widest row count of the bubble's word wrap for one line of text.

    The padded text is printed character by character with a count c; at every blank that is not
    the last character, if the position of the next blank in the rest of the text (w, counted
    from this blank) plus c exceeds 32, the line breaks: c starts again at 0 and that blank
    begins the next row.
    """
    padded = " " + text + " "  # the game upper-cases only a-z, which leaves the lengths alone
    count, rows, widest = 0, 1, 0
    for i, ch in enumerate(padded):
        count += 1
        if ch == " " and i < len(padded) - 1:
            w = padded.find(" ", i + 1) - i
            if w + count > WRAP_WIDTH:
                count = 0
                rows += 1
        widest = max(widest, count)
    return rows, widest


def sample_number(situation, entry):
    """301 + 5 x situation + (entry - 1)."""
    return FIRST_SAMPLE + ENTRIES * situation + (entry - 1)


def is_question(situation, entry):
    return situation in QUESTION_SITUATIONS or (situation, entry) == (4, 5)


def says_which_button(text, touch=False):
    lower = text.lower()
    if touch:
        return all(
            re.search(rf"\b({words})\b", lower)
            for words in ("ein|einem|einmal", "finger|fingern|tipp\\w*", "ja", "zwei", "nein")
        )
    return all(re.search(rf"\b{word}\b", lower) for word in ("links", "ja", "rechts", "nein"))


def check_text(text, where):
    faults = []
    for ch in text:
        if not (" " <= ch <= "~" or ch in GERMAN_LETTERS):
            faults.append(f"{where}: character {ch!r} does not belong in a game text")
    if not text:
        faults.append(f"{where}: empty text")
        return faults
    if text.startswith("#"):
        faults.append(f"{where}: a leading '#' makes the line silent")
    if '"' in text:
        faults.append(f"{where}: double quote in the text")
    if text != text.strip() or "  " in text:
        faults.append(f"{where}: blank at an end or two blanks in a row")
    if len(text.split()) > MAX_WORDS:
        faults.append(f"{where}: {len(text.split())} words, more than {MAX_WORDS}")
    rows, widest = wrapped_rows(text)
    if rows > MAX_ROWS:
        faults.append(f"{where}: wraps to {rows} rows in the bubble")
    if widest > WRAP_WIDTH:
        faults.append(f"{where}: a row {widest} wide, wider than the bubble")
    return faults


def words(text):
    return re.findall(r"[a-zäöüß']+", text.lower())


def phrases(text):
    """The phrases of a line: two words in a row, one of them more than a small word."""
    w = words(text)
    return {(a, b) for a, b in zip(w, w[1:]) if a not in SMALL_WORDS or b not in SMALL_WORDS}


def says_your_turn(text):
    joined = " ".join(words(text))
    return any(f" {p} " in f" {joined} " for p in YOUR_TURN)


def lines_of(node, groups):
    situation, entry = node
    if situation >= len(groups):
        return []
    entries = range(1, ENTRIES + 1) if entry is ANY else [entry]
    return [(situation, e, groups[situation][e - 1][0].decode("cp437")) for e in entries]


def check_doubled_phrases(groups):
    """Faults for every two lines that can follow each other and repeat a phrase."""
    faults = []
    for first, second in FOLLOWS:
        for s1, e1, text1 in lines_of(first, groups):
            for s2, e2, text2 in lines_of(second, groups):
                shared = sorted(phrases(text1) & phrases(text2))
                if shared:
                    said = " ".join(shared[0])
                    faults.append(f"entry {s2}/{e2} after {s1}/{e1} says \"{said}\" again")
                elif says_your_turn(text1) and says_your_turn(text2):
                    faults.append(f"entry {s2}/{e2} after {s1}/{e1} says again whose turn it is")
    return faults


def check_file_bytes(data):
    """Every line ended by CR LF, and the strict shape: text line, then "n,n,n"."""
    faults = []
    if not data.endswith(b"\r\n"):
        faults.append("the last line has no CR LF")
    lines = data.split(b"\r\n")
    if lines and lines[-1] == b"":
        lines.pop()
    for n, line in enumerate(lines, start=1):
        if b"\r" in line or b"\n" in line:
            faults.append(f"line {n}: a line end that is not CR LF")
        if any(b < 0x20 for b in line):
            faults.append(f"line {n}: control character")
        if n % 2 == 0 and not re.fullmatch(rb"\d+,\d+,\d+", line):
            faults.append(f"line {n}: want Expression,WaitMode,SampleNumber, got {line!r}")
    if len(lines) != 2 * SITUATIONS * ENTRIES:
        faults.append(f"{len(lines)} lines, want {2 * SITUATIONS * ENTRIES}")
    return faults


def check(data, mouse_groups=None):
    """Faults of a table; with the mouse table's groups given, of a touch table."""
    touch = mouse_groups is not None
    faults = check_file_bytes(data)
    try:
        groups = read_table(data)
    except EndOfFile:
        return faults + ["the file ends inside a group (the game stops: input past end of file)"]
    if len(groups) != SITUATIONS:
        faults.append(f"{len(groups)} groups, want {SITUATIONS}")
    for situation, group in enumerate(groups[:SITUATIONS]):
        for entry, (raw, expression, wait_mode, sample) in enumerate(group, start=1):
            where = f"entry {situation}/{entry}"
            text = raw.decode("cp437")
            faults += check_text(text, where)
            if not 0 <= expression <= 5:
                faults.append(f"{where}: Expression {expression} outside 0-5")
            if not 0 <= wait_mode <= 10:
                faults.append(f"{where}: WaitMode {wait_mode} outside 0-10")
            if is_question(situation, entry):
                if wait_mode != 10:
                    faults.append(f"{where}: a question needs WaitMode 10, has {wait_mode}")
                if "?" not in text or not says_which_button(text, touch):
                    which = "one finger Ja, two Nein" if touch else "left Ja, right Nein"
                    faults.append(f"{where}: a question must ask and name {which}")
                if touch and situation == OPENING_QUESTION and "tipp" not in text.lower():
                    faults.append(f"{where}: the opening question must speak of tapping")
            else:
                if wait_mode == 10:
                    faults.append(f"{where}: WaitMode 10 on a line that is no question")
                if "?" in text:
                    faults.append(f"{where}: asks something but waits for no answer")
            want = sample_number(situation, entry)
            if touch:
                if MOUSE_WORDS.search(text.lower()):
                    faults.append(f"{where}: speaks of the mouse on a touch screen")
                if situation >= len(mouse_groups) or mouse_groups[situation][entry - 1][0] != raw:
                    want += TOUCH_OFFSET
            if sample != want:
                faults.append(f"{where}: sample {sample}, the scheme gives {want}")
    return faults + check_doubled_phrases(groups[:SITUATIONS])


def check_path(path):
    """Faults of one table file, a touch table compared with the mouse table beside it."""
    if path.name.lower() != TOUCH_TABLE.lower():
        return check(path.read_bytes())
    mouse = path.with_name(MOUSE_TABLE)
    try:
        mouse_groups = read_table(mouse.read_bytes())
    except (OSError, EndOfFile) as error:
        return [f"the mouse table {mouse} cannot be read for comparison: {error}"]
    return check(path.read_bytes(), mouse_groups)


def main(argv):
    paths = [pathlib.Path(argv[1])] if len(argv) > 1 else [
        ROOT / "data" / MOUSE_TABLE, ROOT / "data" / TOUCH_TABLE]
    status = 0
    for path in paths:
        faults = check_path(path)
        for fault in faults:
            print(f"{path.name}: {fault}")
        if faults:
            status = 1
        else:
            print(f"{path.name}: {SITUATIONS} groups of {ENTRIES} entries, all fine")
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv))

#!/usr/bin/env python3
"""A child at the real mouse and keyboard (xdotool), reading the program's trace as it is
written, the way the planned child of the scenario tests reads it:
    child_by_hand.py [--look-and-leave] TRACE WINDOW KNOWING_CHILD LOOK_AT SHOT_COMMAND...
At LOOK_AT virtual seconds, while the title page stands still, SHOT_COMMAND reads the window
back. Then the child hurries through the title loop with a key on each page, says yes to Pimu's
greeting and no to the rules, takes a disc whenever Pimu asks and drops it where a child who
knows the monkey's ways would (the tool KNOWING_CHILD tells where), plays again until it has
won more games than the monkey, types "Lena" at the high-score list's name prompt and ends with
one more key.
Input by hand reaches the program a few milliseconds off any recorded moment, and the monkey's
random choices follow the number of polls in between, so the child reacts to what happens
instead of replaying a script. With --look-and-leave the child only looks at the title page and
then ends the program with both mouse buttons.
The child gives up with a message and the trace's last lines when the program writes nothing
for a while or the visit takes far longer than a few games.
"""
import subprocess
import sys
import time

WAIT_FOR_START = 90.0  # the first start in a fresh wine prefix is slow
# Nothing in a visit is quiet this long: the longest pause between trace lines is the title
# loop's information page (10 s) or a child's turn that the game ends after 10 s.
QUIET_LIMIT = 60.0
VISIT_LIMIT = 1500.0  # about ten games; the child wins the first one nearly always
POLL = 0.02
QUICK_CLICK = 0.1
TAKE_HOLD = 0.3
AIM_TIME = 0.5  # from the disc in the hand to the pointer over the chosen column
TRY_AGAIN = 4.0  # a disc not dropped by then: the child moves and clicks again
# From the start of a title loop page to the child's key: the list page throws away a key that
# comes before it stands.
PAGE_KEY_DELAY = {"title": 0.5, "list": 1.5, "information": 1.0}
NAME_DELAY = 0.5
NAME = "Lena"
LETTER_GAP = 0.2
END_KEY_AGAIN = 2.0  # a key typed before the end wait starts is thrown away: another one
TAIL_LINES = 15
# Trace codes: situations of Pimu's lines, and the players.
TAKE_A_DISC = 8
RULES_QUESTION, PLAY_AGAIN = 2, 13
CHILD, MONKEY = 2, 1
LEFT, RIGHT = "1", "3"  # X buttons: "J" and "N"
CURSOR_ROW_Y = 261
COLUMNS = range(1, 7)
ROWS = range(1, 7)


def column_x(column):
    return 336 + 32 * (column - 1) + 16


# The board: board[(column, row)] = player, rows 1 at the top to 6 at the bottom; as the tool
# reads it, 36 digits row by row.
def board_digits(board):
    return "".join(str(board.get((c, r), 0)) for r in ROWS for c in COLUMNS)


class GivingUp(Exception):
    pass


class Child:
    def __init__(self, trace, window, knowing_child, look_at, shot, leave):
        self.trace, self.window, self.look_at, self.shot = trace, window, look_at, shot
        self.knowing_child = knowing_child
        self.leave = leave
        self.lines = []  # the trace so far, for the message when giving up
        self.actions = []  # (wall time, what), earliest first
        self.board = {}
        self.wins = {CHILD: 0, MONKEY: 0}
        self.situation = -1
        self.dropping = False
        self.taking = False
        self.looked = False
        self.title_pages = 0
        self.ended = False
        self.origin = None  # wall time of the program's virtual second 0

    def later(self, delay, *what):
        self.actions.append((time.monotonic() + delay, what))
        self.actions.sort(key=lambda a: a[0])

    def click(self, delay, button, hold=QUICK_CLICK):
        self.later(delay, "mousedown", button)
        self.later(delay + hold, "mouseup", button)

    def reply(self):
        if self.situation == RULES_QUESTION:
            return RIGHT  # no rules: the shorter visit
        if self.situation == PLAY_AGAIN:
            # The list holds low places only: a series won by more games than lost earns one.
            return RIGHT if self.wins[CHILD] > self.wins[MONKEY] else LEFT
        # The greeting's question (19), the one after the rules should they come (4): yes.
        return LEFT

    def react(self, line):
        words = line.split(" ", 2)
        event = words[1]
        rest = words[2] if len(words) > 2 else ""
        fields = rest.split()
        if event == "end":
            self.ended = True
        elif self.leave or not self.looked:
            return
        elif event == "page":
            self.next_page(fields[0])
        elif event == "speak":
            self.situation = int(fields[0])
            if self.situation == TAKE_A_DISC:
                # Asked again when the last click was lost.
                self.dropping = True
                self.taking = True
                self.click(0.0, LEFT, TAKE_HOLD)
        elif event == "say" and rest.split(" ", 1)[-1].startswith('"#'):
            # The question stands in the bubble again: Pimu waits for the answer now.
            self.click(0.05, self.reply())
        elif event == "answer" and self.taking and rest == '"J"':
            # The disc is in the child's hand: the cursor disc follows the mouse now.
            self.taking = False
            self.later(AIM_TIME, "drop")
        elif event == "drop":
            column, row, player = (int(f) for f in fields[:3])
            self.board[(column, row)] = player
            if player == CHILD:
                self.dropping = False
        elif event == "clear":
            self.board = {}
        elif event == "score":
            self.wins = {MONKEY: int(fields[0]), CHILD: int(fields[1])}
        elif event == "prompt" and fields[:1] == ["name"]:
            at = NAME_DELAY
            for letter in NAME:
                self.later(at, "key", letter)
                at += LETTER_GAP
            self.later(at, "key", "Return")
            self.later(at + END_KEY_AGAIN, "end key")

    # A key on every page of the title loop: the title page and the list only go on sooner,
    # the information page starts the game.
    def next_page(self, page):
        if page == "title":
            self.title_pages += 1
        self.later(PAGE_KEY_DELAY.get(page, 1.0), "key", "space")

    def act(self, what):
        if what[0] == "drop":
            if not self.dropping:
                return
            column = subprocess.run([self.knowing_child, board_digits(self.board)], check=True,
                                    capture_output=True, text=True).stdout.strip()
            xdotool("mousemove", "--window", self.window, str(column_x(int(column))),
                    str(CURSOR_ROW_Y))
            self.click(0.3, LEFT)
            self.later(TRY_AGAIN, "drop")
        elif what[0] == "end key":
            xdotool("key", "space")
            self.later(END_KEY_AGAIN, "end key")
        elif what[0] == "key":
            xdotool("key", what[1])
        else:
            xdotool(*what)

    def look(self):
        self.looked = True
        subprocess.run(self.shot, check=True)
        if self.leave:
            xdotool("mousedown", LEFT, "mousedown", RIGHT)
        else:
            # The title page has been looked at: on to the game.
            self.next_page("title")

    def give_up(self, why):
        tail = "\n".join(self.lines[-TAIL_LINES:]) or "(nothing)"
        raise GivingUp(f"child_by_hand: {why}; the trace's last lines:\n{tail}")

    def run(self):
        position = 0
        started = time.monotonic()
        heard = started
        while not self.ended:
            with open(self.trace, encoding="utf-8") as f:
                f.seek(position)
                text = f.read()
            complete = text[:text.rfind("\n") + 1]
            position += len(complete.encode("utf-8"))
            now = time.monotonic()
            for line in complete.splitlines():
                heard = now
                if self.origin is None:
                    self.origin = now - float(line.split(" ", 1)[0])
                    xdotool("windowfocus", "--sync", self.window)
                    # Coming over the picture moves the game's pointer by nothing; every later
                    # move moves it by as much as the hand's.
                    xdotool("mousemove", "--window", self.window, "320", "240")
                self.lines.append(line)
                self.react(line)
            if self.origin is None and now - started > WAIT_FOR_START:
                self.give_up(f"the program wrote no trace in {WAIT_FOR_START:.0f} s")
            if now - heard > QUIET_LIMIT:
                self.give_up(f"the program wrote nothing for {QUIET_LIMIT:.0f} s")
            if now - started > VISIT_LIMIT:
                self.give_up(f"the visit was not over after {VISIT_LIMIT:.0f} s "
                             f"(child {self.wins[CHILD]}, monkey {self.wins[MONKEY]})")
            if self.origin is not None and not self.looked and \
                    now >= self.origin + self.look_at:
                self.look()
            while self.actions and self.actions[0][0] <= time.monotonic():
                _, what = self.actions.pop(0)
                self.act(what)
            time.sleep(POLL)
        if not self.leave and self.title_pages > 1:
            print(f"child_by_hand: the title loop came round {self.title_pages - 1} more times")


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


def main():
    args = sys.argv[1:]
    leave = args[:1] == ["--look-and-leave"]
    if leave:
        args = args[1:]
    trace, window, knowing_child = args[0], args[1], args[2]
    look_at, shot = float(args[3]), args[4:]
    deadline = time.monotonic() + WAIT_FOR_START
    while True:
        try:
            open(trace, encoding="utf-8").close()
            break
        except FileNotFoundError:
            if time.monotonic() > deadline:
                sys.exit(f"child_by_hand: no trace {trace} after {WAIT_FOR_START:.0f} s")
            time.sleep(POLL)
    try:
        Child(trace, window, knowing_child, look_at, shot, leave).run()
    except GivingUp as e:
        sys.exit(str(e))


if __name__ == "__main__":
    main()

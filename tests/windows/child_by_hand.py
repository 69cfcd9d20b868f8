#!/usr/bin/env python3
"""A child at the real mouse and keyboard (xdotool), watching the program's trace as the planned
child of the scenario tests watches it:
    child_by_hand.py [--look-and-leave] TRACE WINDOW LOOK_AT SHOT_COMMAND...
It starts the game with a key on the title loop's information page, says yes to Pimu's greeting
and no to the rules, takes a disc whenever Pimu asks and drops it where a child who looks a few
moves ahead would, plays again until it has won more games than the monkey, and types "Lena"
into the high-score list (a list of low places, which such a series enters). At LOOK_AT virtual seconds SHOT_COMMAND reads the window back. Input by hand reaches the
program a few milliseconds off the recorded moments, which moves the monkey's random choices, so
the child reacts to what happens instead of replaying a script. With --look-and-leave the child
only looks and then ends the program with both mouse buttons.
"""
import subprocess
import sys
import time

WAIT_FOR_START = 60.0  # the first start in a fresh wine prefix is slow
POLL = 0.02
QUICK_CLICK = 0.1
TAKE_HOLD = 0.3
TRY_AGAIN = 2.0  # a disc not dropped yet: the child moves and clicks again
NAME = "Lena"
TAKE_A_DISC, GOOD_BYE = 8, 14
GREETING, RULES, RULES_CLOSING, PLAY_AGAIN = 19, 2, 4, 13
CHILD, MONKEY = 2, 1
CURSOR_ROW_Y = 261


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


def column_x(column):
    return 336 + 32 * (column - 1) + 16


# The board: board[(column, row)], rows 1 at the top to 6 at the bottom.
def landing(board, column):
    for row in range(6, 0, -1):
        if (column, row) not in board:
            return row
    return 0


def four_through(board, column, row, player):
    for dc, dr in ((1, 0), (0, 1), (1, -1), (1, 1)):
        count = 1
        for sign in (1, -1):
            c, r = column + sign * dc, row + sign * dr
            while board.get((c, r)) == player:
                count += 1
                c, r = c + sign * dc, r + sign * dr
        if count >= 4:
            return True
    return False


def open_lines(board, player):
    value = 0
    for c in range(1, 7):
        for r in range(1, 7):
            for dc, dr in ((1, 0), (0, 1), (1, -1), (1, 1)):
                if not (1 <= c + 3 * dc <= 6 and 1 <= r + 3 * dr <= 6):
                    continue
                cells = [board.get((c + i * dc, r + i * dr)) for i in range(4)]
                own, other = cells.count(player), cells.count(3 - player)
                if other == 0:
                    value += own * own
                if own == 0:
                    value -= other * other
    return value


def score(board, player, depth):
    if depth == 0:
        return open_lines(board, player)
    best, any_move = -1000000, False
    for c in range(1, 7):
        r = landing(board, c)
        if r == 0:
            continue
        any_move = True
        board[(c, r)] = player
        value = 10000 * (depth + 1) if four_through(board, c, r, player) \
            else -score(board, 3 - player, depth - 1)
        del board[(c, r)]
        best = max(best, value)
    return best if any_move else 0


def thoughtful_column(board):
    best_column, best = 0, -10000000
    for c in (3, 4, 2, 5, 1, 6):
        r = landing(board, c)
        if r == 0:
            continue
        board[(c, r)] = CHILD
        value = 1000000 if four_through(board, c, r, CHILD) else -score(board, MONKEY, 3)
        del board[(c, r)]
        if value > best:
            best, best_column = value, c
    return best_column


class Child:
    def __init__(self, trace, window, look_at, shot, leave=False):
        self.trace, self.window, self.look_at, self.shot = trace, window, look_at, shot
        self.leave = leave
        self.actions = []  # (wall time, what)
        self.board = {}
        self.wins = {CHILD: 0, MONKEY: 0}
        self.situation = -1
        self.dropping = False
        self.taking = False
        self.good_bye = False
        self.named = False
        self.ended = False
        self.looked = False
        self.origin = None

    def later(self, delay, *what):
        self.actions.append((time.monotonic() + delay, what))
        self.actions.sort(key=lambda a: a[0])

    def click(self, delay, button, hold=QUICK_CLICK):
        self.later(delay, "mousedown", button)
        self.later(delay + hold, "mouseup", button)

    def reply(self, situation):
        if situation == RULES:
            return "3"
        if situation == PLAY_AGAIN:
            # Against a list of low places, a series with more games won than lost earns one.
            return "1" if self.wins[CHILD] <= self.wins[MONKEY] else "3"
        return "1"  # the greeting, the rules' closing question: yes

    def react(self, line):
        words = line.split(" ", 2)
        if self.origin is None:
            self.origin = time.monotonic() - float(words[0])
        event = words[1]
        rest = words[2] if len(words) > 2 else ""
        fields = rest.split()
        if self.leave:
            if event == "end":
                self.ended = True
            return
        if event == "page" and fields[:1] == ["information"] and not self.situation_seen():
            self.later(1.0, "key", "space")
        elif event == "speak":
            self.situation = int(fields[0])
            if self.situation == TAKE_A_DISC and not self.dropping:
                self.dropping = True
                self.taking = True
                self.click(0.0, "1", TAKE_HOLD)
            if self.situation == GOOD_BYE:
                self.good_bye = True
        elif event == "say" and rest.split(" ", 1)[-1].startswith('"#'):
            # The question stands in the bubble again: Pimu waits for the answer now.
            self.click(0.05, self.reply(self.situation))
        elif event == "answer" and self.taking and rest == '"J"':
            # The disc is in the child's hand: the cursor disc follows the mouse now.
            self.taking = False
            self.later(0.5, "drop")
        elif event == "drop":
            column, row, player = (int(f) for f in fields[:3])
            self.board[(column, row)] = player
            if player == CHILD:
                self.dropping = False
        elif event == "clear":
            self.board = {}
        elif event == "win":
            self.wins[int(fields[0])] += 1
        elif event == "score" and self.good_bye and not self.named and \
                [int(f) for f in fields[:2]] == [self.wins[MONKEY], self.wins[CHILD]]:
            # The high-score screen shows the series: the name prompt follows.
            self.named = True
            at = 1.5
            for letter in NAME:
                self.later(at, "key", letter)
                at += 0.2
            self.later(at, "key", "Return")
            self.later(at + 2.0, "key", "space")
        elif event == "end":
            self.ended = True

    def situation_seen(self):
        return self.situation != -1

    def act(self, what):
        if what[0] == "drop":
            if not self.dropping:
                return
            column = thoughtful_column(dict(self.board))
            xdotool("mousemove", "--window", self.window, str(column_x(column)),
                    str(CURSOR_ROW_Y))
            self.click(0.3, "1")
            self.later(TRY_AGAIN, "drop")
        elif what[0] == "key":
            xdotool("key", what[1])
        else:
            xdotool(*what)

    def run(self):
        position = 0
        deadline = time.monotonic() + WAIT_FOR_START
        started = False
        while not self.ended:
            with open(self.trace, encoding="utf-8") as f:
                f.seek(position)
                text = f.read()
            complete = text[:text.rfind("\n") + 1]
            position += len(complete.encode("utf-8"))
            for line in complete.splitlines():
                if not started:
                    started = True
                    xdotool("windowfocus", "--sync", self.window)
                    # Coming over the picture moves the game's pointer by nothing; every later
                    # move moves it by as much as the hand's.
                    xdotool("mousemove", "--window", self.window, "320", "240")
                self.react(line)
            if not started and time.monotonic() > deadline:
                sys.exit("child_by_hand: the program wrote no trace")
            if self.origin is not None and not self.looked and \
                    time.monotonic() >= self.origin + self.look_at:
                self.looked = True
                subprocess.run(self.shot, check=True)
                if self.leave:
                    xdotool("mousedown", "1", "mousedown", "3")
            while self.actions and self.actions[0][0] <= time.monotonic():
                _, what = self.actions.pop(0)
                self.act(what)
            time.sleep(POLL)


def main():
    args = sys.argv[1:]
    leave = args[:1] == ["--look-and-leave"]
    if leave:
        args = args[1:]
    trace, window, look_at, shot = args[0], args[1], float(args[2]), args[3:]
    for _ in range(int(WAIT_FOR_START / POLL)):
        try:
            open(trace, encoding="utf-8").close()
            break
        except FileNotFoundError:
            time.sleep(POLL)
    Child(trace, window, look_at, shot, leave).run()


if __name__ == "__main__":
    main()

# The grid as a phone's player sees it, for the typing test: the game's pattern and solution
# from its own data, its numbered words, and the keys that the page sends for a tap on a cell,
# a touch letter and a turn of the typing direction, as crossword-replay tokens, so that the
# replay gets the same keys as the page's game.
import os
import re
from collections import deque

from browser_test import Failure

PUZZLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src", "data", "puzzle.cpp")


def read_puzzle():
    """The grid (True for a letter cell) and the solution's letters by (row, column), from the
    game's own data."""
    with open(PUZZLE, encoding="utf-8") as f:
        source = f.read()

    def rows(name):
        body = re.search(name + r" = \{(.*?)\};", source, re.S).group(1)
        return re.findall(r'"([^"]*)"', body)
    pattern = rows("GridPattern")
    solution = rows("SolutionRows")
    grid = [[c == "." for c in line] for line in pattern]
    letters = {(r, c): solution[r][1 + 2 * c] for r in range(13) for c in range(13) if grid[r][c]}
    return grid, letters


class Grid:
    """The grid as a player sees it, and the keys that the page sends for what the player taps,
    for the replay: the game's own moves, its words and its clue panel."""

    def __init__(self):
        self.open, self.solution = read_puzzle()
        self.cells = [(r, c) for r in range(13) for c in range(13) if self.open[r][c]]
        self.words = {"Across": [], "Down": []}  # each [number, cells], in clue order
        number = 0
        for r, c in self.cells:
            starts = []
            for name, (dr, dc) in (("Across", (0, 1)), ("Down", (1, 0))):
                before = self.is_open(r - dr, c - dc)
                after = self.is_open(r + dr, c + dc)
                if not before and after:
                    starts.append(name)
            if starts:
                number += 1
            for name in starts:
                dr, dc = (0, 1) if name == "Across" else (1, 0)
                run = []
                while self.is_open(r + dr * len(run), c + dc * len(run)):
                    run.append((r + dr * len(run), c + dc * len(run)))
                self.words[name].append((number, run))
        self.cursor = self.cells[0]
        self.across = True
        self.shown = {"Across": 0, "Down": 0}  # the clue panel's index, from 0

    def is_open(self, r, c):
        return 0 <= r < 13 and 0 <= c < 13 and self.open[r][c]

    def move(self, cell, dr, dc):
        r, c = cell
        while True:
            r, c = (r + dr) % 13, (c + dc) % 13
            if self.open[r][c]:
                return r, c

    def route(self, to):
        """The arrows of the fewest presses from the cursor, ties broken Right, Left, Down, Up."""
        steps = [("Right", 0, 1), ("Left", 0, -1), ("Down", 1, 0), ("Up", -1, 0)]
        previous = {self.cursor: None}
        waiting = deque([self.cursor])
        while to not in previous:
            cell = waiting.popleft()
            for name, dr, dc in steps:
                nxt = self.move(cell, dr, dc)
                if nxt not in previous:
                    previous[nxt] = (cell, name)
                    waiting.append(nxt)
        arrows = []
        cell = to
        while previous[cell] is not None:
            cell, name = previous[cell]
            arrows.append(name)
        return arrows[::-1]

    def word_of(self, cell, direction):
        for index, (number, run) in enumerate(self.words[direction]):
            if cell in run:
                return index, number, run
        return None

    def typing_word(self):
        """(direction, index, number, cells) of the word letters typed now go into."""
        first, second = ("Across", "Down") if self.across else ("Down", "Across")
        for direction in (first, second):
            found = self.word_of(self.cursor, direction)
            if found:
                return (direction,) + found
        raise Failure(f"typing: cell {self.cursor} is in no word")

    # The keys the page sends, as replay tokens, updating the grid as the game does.
    def tap(self, cell):
        keys = self.route(cell)
        self.cursor = cell
        return keys

    def letter(self, letter):
        direction, _, _, run = self.typing_word()
        place = run.index(self.cursor)
        if place + 1 == len(run):
            return [letter]
        self.cursor = run[place + 1]
        return [letter, "Right" if direction == "Across" else "Down"]

    def turn(self):
        other = "Down" if self.across else "Across"
        found = self.word_of(self.cursor, other)
        if not found or not self.word_of(self.cursor, "Across" if self.across else "Down"):
            return []
        self.across = not self.across
        forwards = (found[0] - self.shown[other]) % 29
        self.shown[other] = found[0]
        return ["]"] + (["+"] * forwards if forwards <= 29 - forwards else ["-"] * (29 - forwards))

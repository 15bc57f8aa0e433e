#!/usr/bin/env python3
"""Fill the crossword grid from the wamerican-small word list.

Reads /usr/share/dict/american-english-small (installing Debian's
wamerican-small when it is missing), keeps the all-lower-case entries of the
lengths the grid needs, drops the words listed in excluded.txt, and fills the
13x13 pattern so that every Across and Down run is a word and all 58 answers
differ (and share no stem).  Each restart is a backtracking fill, most
constrained run first, over a shuffled order of preference; of all the fills
found the tool keeps the one with the lowest penalty, where words listed in
weak.txt and inflected forms cost more than plain base words.
"""

import argparse
import multiprocessing
import os
import random
import re
import shutil
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
WORD_LIST = "/usr/share/dict/american-english-small"
WORD_PACKAGE = "wamerican-small"

PUZZLE_SOURCE = os.path.join(HERE, "..", "..", "src", "data", "puzzle.cpp")


def read_pattern(path=PUZZLE_SOURCE):
    """The grid's pattern rows (# black, . white) from the game's GridPattern table."""
    with open(path, encoding="utf-8") as source:
        text = source.read()
    table = re.search(r"GridPattern = \{(.*?)\};", text, re.S)
    if table is None:
        sys.exit(f"no GridPattern table in {path}")
    return re.findall(r'"([#.]+)"', table.group(1))


PATTERN = read_pattern()
SIZE = len(PATTERN)
if any(len(row) != SIZE for row in PATTERN):
    sys.exit(f"the pattern in {PUZZLE_SOURCE} is not square")

# Answers fixed by the clues "Pause" (1 Across) and "Vex" (12 Down).
FIXED_CHOICES = {
    ("A", 1): ["halt", "rest", "stop", "wait", "lull"],
    ("D", 12): ["rile", "gall"],
}

# Familiarity costs; a plain base word costs nothing.
PENALTY_WEAK = 4.0
PENALTY_COMPARATIVE = 3.0
PENALTY_PLURAL = 0.6
PENALTY_PAST = 0.9
PENALTY_ING = 0.7


def ensure_word_list():
    if os.path.exists(WORD_LIST):
        return
    command = ["apt-get", "install", "-y", WORD_PACKAGE]
    if os.geteuid() != 0:
        if shutil.which("sudo") is None:
            sys.exit(f"{WORD_LIST} is missing and sudo is not available; "
                     f"install {WORD_PACKAGE} by hand")
        command.insert(0, "sudo")
    print("installing", WORD_PACKAGE, file=sys.stderr)
    subprocess.run(command, check=True)
    if not os.path.exists(WORD_LIST):
        sys.exit(f"{WORD_LIST} is still missing after installing {WORD_PACKAGE}")


def read_word_file(name):
    words = set()
    with open(os.path.join(HERE, name), encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0]
            words.update(line.split())
    return words


def read_groups(name):
    groups = []
    with open(os.path.join(HERE, name), encoding="utf-8") as f:
        for line in f:
            words = line.split("#", 1)[0].split()
            if words:
                groups.append(words)
    return groups


def is_white(r, c):
    return 0 <= r < SIZE and 0 <= c < SIZE and PATTERN[r][c] == "."


def find_slots():
    """Runs in the standard numbering: (direction, number, cells)."""
    slots = []
    number = 0
    for r in range(SIZE):
        for c in range(SIZE):
            if not is_white(r, c):
                continue
            across = not is_white(r, c - 1) and is_white(r, c + 1)
            down = not is_white(r - 1, c) and is_white(r + 1, c)
            if not (across or down):
                continue
            number += 1
            for flag, dr, dc, name in ((across, 0, 1, "A"), (down, 1, 0, "D")):
                if flag:
                    cells = []
                    rr, cc = r, c
                    while is_white(rr, cc):
                        cells.append((rr, cc))
                        rr, cc = rr + dr, cc + dc
                    slots.append((name, number, cells))
    return slots


def penalty(word, vocabulary, weak):
    """Familiarity cost: 0 for a plain base word, more for weaker entries."""
    cost = PENALTY_WEAK if word in weak else 0.0
    def known(stem):
        return len(stem) >= 2 and stem in vocabulary
    if word.endswith("er") or word.endswith("est"):
        stem = word[:-2] if word.endswith("er") else word[:-3]
        superlative = (stem + "est") if word.endswith("er") else word
        if superlative in vocabulary and (known(stem) or known(stem + "e")
                                          or known(stem[:-1]) or stem.endswith("i")):
            return cost + PENALTY_COMPARATIVE
    if len(word) > 3 and word.endswith("s") and (
            known(word[:-1]) or (word.endswith("es") and known(word[:-2]))):
        return cost + PENALTY_PLURAL
    if word.endswith("ed") and (known(word[:-2]) or known(word[:-1])
                                or known(word[:-3])):
        return cost + PENALTY_PAST
    if word.endswith("ing") and (known(word[:-3]) or known(word[:-3] + "e")
                                 or known(word[:-4])):
        return cost + PENALTY_ING
    return cost


def load_words(lengths):
    ensure_word_list()
    excluded = read_word_file("excluded.txt")
    weak = read_word_file("weak.txt")
    vocabulary = set()
    with open(WORD_LIST, encoding="utf-8") as f:
        for line in f:
            word = line.strip()
            if word.isascii() and word.isalpha() and word.islower():
                vocabulary.add(word)
    usable = {w for w in vocabulary if len(w) in lengths and w not in excluded}
    return {w: penalty(w, vocabulary, weak) for w in usable}, vocabulary


SUFFIXES = ("s", "es", "d", "ed", "r", "er", "ing", "e", "y", "ly", "en", "est")


def family(word):
    """The word and the forms that differ from it by a common ending, in
    either direction (set/sets, aid/aide, lie/lied).  Two answers of one
    family would give the solver the same word twice."""
    forms = {word}
    for suffix in SUFFIXES:
        forms.add(word + suffix)
        if word.endswith(suffix) and len(word) > len(suffix) + 1:
            stem = word[:-len(suffix)]
            forms.add(stem)
            forms.add(stem + "e")
    if word.endswith("e"):
        forms.update(word[:-1] + suffix for suffix in ("ing", "ed", "er"))
    if word.endswith("y"):
        forms.update(word[:-1] + suffix
                     for suffix in ("ies", "ied", "ier", "iest", "ily", "iness"))
    return forms


PREFIXES = ("re", "un", "in", "de", "dis", "mis", "pre", "pro", "sub", "out")


def find_relatives(words, vocabulary):
    """For every word, the words it may not share a grid with: those related
    by family() either way, those it contains or is contained in when the
    shorter one has four letters or more (cast and outcast), and those made
    of the same word behind a common prefix (redo and undo)."""
    relatives = {word: {word} for word in words}
    def relate(a, b):
        relatives[a].add(b)
        relatives[b].add(a)
    for group in read_groups("irregular.txt"):
        present = [w for w in group if w in relatives]
        for a in present:
            for b in present:
                relate(a, b)
    by_root = {}
    for word in words:
        for prefix in PREFIXES:
            root = word[len(prefix):]
            if word.startswith(prefix) and len(root) >= 2 and root in vocabulary:
                by_root.setdefault(root, []).append(word)
    for root, group in by_root.items():
        for a in group:
            for b in group:
                if a < b:
                    relate(a, b)
    for word in words:
        for other in family(word):
            if other in relatives:
                relate(word, other)
        for length in range(4, len(word)):
            for start in range(len(word) - length + 1):
                part = word[start:start + length]
                if part in relatives:
                    relate(word, part)
    return relatives


class Filler:
    def __init__(self, slots, costs, relatives, rng, noise):
        self.slots = slots
        # Words of each length in order of preference (noisy, per restart);
        # index[length][position][letter] is a bit set over that order.
        self.words = {}
        self.index = {}
        self.full = {}
        for length in {len(cells) for _, _, cells in slots}:
            # Sorted first, so that a restart does not depend on set order.
            words = sorted(w for w in costs if len(w) == length)
            words.sort(key=lambda w: costs[w] + rng.random() * noise)
            self.words[length] = words
            table = [dict() for _ in range(length)]
            for bit, word in enumerate(words):
                for pos, letter in enumerate(word):
                    table[pos][letter] = table[pos].get(letter, 0) | (1 << bit)
            self.index[length] = table
            self.full[length] = (1 << len(words)) - 1
        self.costs = costs
        self.position = {length: {w: i for i, w in enumerate(words)}
                         for length, words in self.words.items()}
        self.relatives = relatives
        self.families = {}

    def family_masks(self, word):
        """Bit sets of the word itself and of the words sharing its stem."""
        if word not in self.families:
            masks = {}
            for other in self.relatives[word]:
                bit = 1 << self.position[len(other)][other]
                masks[len(other)] = masks.get(len(other), 0) | bit
            self.families[word] = list(masks.items())
        return self.families[word]

    def candidates(self, slot, grid, used):
        cells = self.slots[slot][2]
        length = len(cells)
        mask = self.full[length] & ~used[length]
        table = self.index[length]
        for pos, cell in enumerate(cells):
            letter = grid.get(cell)
            if letter is not None:
                mask &= table[pos].get(letter, 0)
                if not mask:
                    return 0
        return mask

    def solve(self, fixed, node_limit):
        grid = {}
        used = {length: 0 for length in self.words}
        assigned = [None] * len(self.slots)
        nodes = [0]

        def place(slot, word):
            cells = self.slots[slot][2]
            added = []
            for cell, letter in zip(cells, word):
                if cell not in grid:
                    grid[cell] = letter
                    added.append(cell)
            assigned[slot] = word
            # The word and every word of its family become unavailable.
            bits = []
            for length, mask in self.family_masks(word):
                fresh = mask & ~used[length]
                used[length] |= fresh
                bits.append((length, fresh))
            return added, bits

        def unplace(slot, word, added, bits):
            for cell in added:
                del grid[cell]
            assigned[slot] = None
            for length, fresh in bits:
                used[length] &= ~fresh

        def recurse():
            nodes[0] += 1
            if nodes[0] > node_limit:
                return False
            best, best_mask, best_count = None, 0, None
            for slot in range(len(self.slots)):
                if assigned[slot] is not None:
                    continue
                mask = self.candidates(slot, grid, used)
                count = mask.bit_count()
                if count == 0:
                    return False
                if best_count is None or count < best_count:
                    best, best_mask, best_count = slot, mask, count
                    if count == 1:
                        break
            if best is None:
                return True
            words = self.words[len(self.slots[best][2])]
            mask = best_mask
            while mask:
                low = mask & -mask
                mask ^= low
                word = words[low.bit_length() - 1]
                added, bits = place(best, word)
                if recurse():
                    return True
                unplace(best, word, added, bits)
                if nodes[0] > node_limit:
                    return False
            return False

        for slot, word in fixed:
            if word not in self.costs:
                return None
            place(slot, word)
        if recurse():
            return list(assigned)
        return None


def fixed_assignments(slots, rng):
    chosen = []
    for (direction, number), choices in FIXED_CHOICES.items():
        slot = next(i for i, (d, n, _) in enumerate(slots)
                    if d == direction and n == number)
        chosen.append((slot, rng.choice(choices)))
    return chosen


def consistent(slots, words, relatives):
    grid = {}
    for (_, _, cells), word in zip(slots, words):
        for cell, letter in zip(cells, word):
            if grid.setdefault(cell, letter) != letter:
                return False
    return all(other not in relatives[word]
               for i, word in enumerate(words) for other in words[i + 1:])


def run_restart(job):
    """One restart: a fill (list of answers) or None."""
    seed, number = job
    rng = random.Random(seed * 1_000_003 + number)
    filler = Filler(SLOTS, COSTS, RELATIVES, rng, NOISE)
    return number, filler.solve(fixed_assignments(SLOTS, rng), NODE_LIMIT)


def init_worker(slots, costs, relatives, noise, node_limit):
    global SLOTS, COSTS, RELATIVES, NOISE, NODE_LIMIT
    SLOTS, COSTS, RELATIVES, NOISE, NODE_LIMIT = (
        slots, costs, relatives, noise, node_limit)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--restarts", type=int, default=24000,
                        help="number of randomized restarts (default 24000)")
    parser.add_argument("--seed", type=int, default=1995)
    parser.add_argument("--nodes", type=int, default=4000,
                        help="search nodes per restart (default 4000)")
    parser.add_argument("--noise", type=float, default=1.5,
                        help="random spread of word preference per restart")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1,
                        help="worker processes (the result does not depend on it)")
    parser.add_argument("--pick", type=int, metavar="RESTART",
                        help="run only this restart and print its fill")
    parser.add_argument("--show", type=int, default=0,
                        help="also list the N best fills on stderr, for review")
    args = parser.parse_args()

    started = time.monotonic()
    slots = find_slots()
    costs, vocabulary = load_words({len(cells) for _, _, cells in slots})
    relatives = find_relatives(costs, vocabulary)
    init_args = (slots, costs, relatives, args.noise, args.nodes)
    numbers = [args.pick] if args.pick is not None else range(args.restarts)
    jobs = [(args.seed, k) for k in numbers]
    best, best_key, fills = None, None, 0
    ranked = []
    with multiprocessing.Pool(args.jobs, init_worker, init_args) as pool:
        for number, words in pool.imap_unordered(run_restart, jobs, chunksize=8):
            if words is None:
                continue
            assert consistent(slots, words, relatives)
            fills += 1
            # Ties go to the lowest restart number, so the result is the same
            # for any number of workers.
            key = (round(sum(costs[w] for w in words), 6), number)
            ranked.append((key, words))
            if best_key is None or key < best_key:
                best, best_key = words, key
                print(f"[{time.monotonic() - started:7.1f}s] restart {number}: "
                      f"penalty {key[0]:.1f}", file=sys.stderr)
    elapsed = time.monotonic() - started
    print(f"{len(jobs)} restarts, {fills} fills, {elapsed:.1f}s", file=sys.stderr)
    if best is None:
        sys.exit("no fill found")
    best_cost = best_key[0]
    if args.show:
        ranked.sort()
        seen = set()
        for key, words in ranked:
            if tuple(words) in seen:
                continue
            seen.add(tuple(words))
            across = " ".join(w for (d, _, _), w in zip(slots, words) if d == "A")
            down = " ".join(w for (d, _, _), w in zip(slots, words) if d == "D")
            print(f"restart {key[1]} penalty {key[0]:.1f}: across {across}; "
                  f"down {down}", file=sys.stderr)
            if len(seen) == args.show:
                break

    grid = {}
    for (_, _, cells), word in zip(slots, best):
        for cell, letter in zip(cells, word):
            grid[cell] = letter.upper()
    for r in range(SIZE):
        print(" ".join(grid.get((r, c), "#") for c in range(SIZE)))
    print()
    for direction in "AD":
        print("Across" if direction == "A" else "Down")
        for (d, number, _), word in zip(slots, best):
            if d == direction:
                print(f"  {number:2d} {word.upper():8s} {costs[word]:.1f}")
    print(f"penalty {best_cost:.1f}")


if __name__ == "__main__":
    main()

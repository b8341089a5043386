#!/usr/bin/env python3
"""Writes the benchmark's puzzle files into a folder: two hard magic squares 1, empty magic
squares 2 of 8 and 9 (the 9 x 9 one never finishes, for STOP), a dense 32 x 32 map and random
picture-logic puzzles of 25 x 25 and 100 x 100. Seeded, so every run measures the same files."""
import os
import random
import sys

sys.dont_write_bytecode = True  # no cache beside the sources
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_pictures import runs  # noqa: E402  (a clue line of a picture's row or column)

out = sys.argv[1]


def write(name, lines):
    with open(f"{out}/{name}", "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("cp1250"))


# A well-known hard 9 x 9 puzzle (one solution).
hard = ["8........", "..36.....", ".7..9.2..", ".5...7...", "....457..",
        "...1...3.", "..1....68", "..85...1.", ".9....4.."]
write("hard.bv1", hard)
# The puzzle of Wikipedia's "Sudoku solving algorithms" made to work against plain
# backtracking: Auto takes 69 million steps, long enough that the window's fixed costs
# (its first pass and a picture or two) vanish beside the search.
against = [".........", ".....3.85", "..1.2....", "...5.7...", "..4...1..",
           ".9.......", "5......73", "..2.1....", "....4...9"]
write("against.bv1", against)
write("empty8.bv2", ["8"] + ["." * 8] * 8)
write("empty9.bv2", ["9"] + ["." * 9] * 9)

# A dense map: areas grown from random seeds until every cell belongs to one.
rng = random.Random(int(sys.argv[2]) if len(sys.argv) > 2 else 7)
n, areas = 32, 280
label = [[0] * n for _ in range(n)]
frontier = []
for a in range(1, areas + 1):
    while True:
        r, c = rng.randrange(n), rng.randrange(n)
        if not label[r][c]:
            label[r][c] = a
            frontier.append((r, c))
            break
while frontier:
    i = rng.randrange(len(frontier))
    r, c = frontier[i]
    free = [(r + dr, c + dc) for dr, dc in ((0, 1), (1, 0), (0, -1), (-1, 0))
            if 0 <= r + dr < n and 0 <= c + dc < n and not label[r + dr][c + dc]]
    if not free:
        frontier[i] = frontier[-1]
        frontier.pop()
        continue
    rr, cc = rng.choice(free)
    label[rr][cc] = label[r][c]
    frontier.append((rr, cc))
write("dense280.cns", [str(n), str(n)] + [" ".join(str(v) for v in row) + " " for row in label])



def picture(name, size, density, seed):
    prng = random.Random(seed)
    img = [[1 if prng.random() < density else 0 for _ in range(size)] for _ in range(size)]
    rows = [runs(row) for row in img]
    cols = [runs([img[r][c] for r in range(size)]) for c in range(size)]
    write(name, [f"Véletlen kép {size}x{size}", str(size)] + rows + [str(size)] + cols)


picture("random25.grl", 25, 0.5, 1)
picture("random100.grl", 100, 0.77, 5)

#!/usr/bin/env python3
"""Writes random picture-logic puzzles for the check's benchmark: for each size of 30, 50 and
100 and each share of black cells of 30 to 70 per cent, a few pictures drawn at random (their
clues usually allow several solutions). Seeded, so every run measures the same files.
Usage: make_pictures.py OUT_DIR [PER_CASE]"""
import os
import random
import sys


def runs(cells):
    out, k = [], 0
    for v in cells + [0]:
        if v:
            k += 1
        elif k:
            out.append(k)
            k = 0
    return " ".join(map(str, out)) + " " if out else "0"


def main():
    out = sys.argv[1]
    per = int(sys.argv[2]) if len(sys.argv) > 2 else 4
    os.makedirs(out, exist_ok=True)
    for size in (30, 50, 100):
        for black in (30, 40, 50, 60, 70):
            for k in range(per):
                rng = random.Random(size * 10007 + black * 101 + k)
                img = [[1 if rng.random() < black / 100 else 0 for _ in range(size)]
                       for _ in range(size)]
                rows = [runs(row) for row in img]
                cols = [runs([img[r][c] for r in range(size)]) for c in range(size)]
                lines = [f"Véletlen kép {size}x{size}", str(size)] + rows + [str(size)] + cols
                name = f"random{size}_{black}_{k}.grl"
                with open(os.path.join(out, name), "wb") as f:
                    f.write(("\r\n".join(lines) + "\r\n").encode("cp1250"))


if __name__ == "__main__":
    main()

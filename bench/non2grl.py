#!/usr/bin/env python3
"""Converts nonograms in the .non text format (width, height, "rows", "columns", one clue a
line, numbers separated by commas, "0" or an empty line for an empty line) into picture-logic
files (.grl): the title, the row count, the row clues, the column count, the column clues.
Usage: non2grl.py OUT_DIR FILE.non ..."""
import os
import re
import sys


def read_non(path):
    meta, sections, current = {}, {"rows": [], "columns": []}, None
    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.strip()
            if line in sections:
                current = sections[line]
                continue
            m = re.match(r'^(\w+)\s+(.*)$', line)
            if current is None or (m and not re.match(r'^[\d,\s]+$', line)):
                if m:
                    meta[m.group(1)] = m.group(2).strip('"')
                    current = None
                continue
            if line == "" and current is not None and len(current) == 0:
                continue  # the blank line after the section's name
            if line == "" and current is not None:
                current = None
                continue
            current.append([int(n) for n in re.split(r'[,\s]+', line) if n and int(n) > 0])
    w, h = int(meta["width"]), int(meta["height"])
    rows, cols = sections["rows"], sections["columns"]
    if len(rows) != h or len(cols) != w:
        raise SystemExit(f"{path}: {len(rows)} rows for height {h}, {len(cols)} columns for width {w}")
    return meta.get("title", os.path.basename(path)), rows, cols


def clue_line(clue):
    return " ".join(map(str, clue)) + " " if clue else "0"


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for path in sys.argv[2:]:
        title, rows, cols = read_non(path)
        lines = [title, str(len(rows))] + [clue_line(c) for c in rows]
        lines += [str(len(cols))] + [clue_line(c) for c in cols]
        name = os.path.splitext(os.path.basename(path))[0] + ".grl"
        with open(os.path.join(out, name), "wb") as f:
            f.write(("\r\n".join(lines) + "\r\n").encode("cp1250", errors="replace"))


if __name__ == "__main__":
    main()

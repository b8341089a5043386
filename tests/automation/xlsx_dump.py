"""Reads an .xlsx file with openpyxl, an independent reader, and prints what the export tests
check as JSON: per sheet its name, each cell's value, fill, borders, alignment and font size,
the column widths and the row heights."""
import json
import sys
import zipfile

import openpyxl


def edge(side):
    return side.style if side is not None and side.style else "-"


def main(path):
    book = openpyxl.load_workbook(path)
    sheets = []
    for ws in book.worksheets:
        cells = {}
        for row in ws.iter_rows():
            for c in row:
                b = c.border
                cells[c.coordinate] = {
                    "v": c.value,
                    "fill": c.fill.fgColor.rgb if c.fill.fill_type == "solid" else None,
                    "b": ",".join(edge(s) for s in (b.left, b.top, b.right, b.bottom)),
                    "h": c.alignment.horizontal,
                    "sz": c.font.sz,
                }
        widths = [[d.min, d.max, d.width] for d in ws.column_dimensions.values() if d.width]
        rows = {str(r): d.height for r, d in ws.row_dimensions.items() if d.height}
        sheets.append({
            "name": ws.title,
            "cells": cells,
            "widths": widths,
            "rows": rows,
            "defaultRowHeight": ws.sheet_format.defaultRowHeight,
            "selection": ws.sheet_view.selection[0].sqref if ws.sheet_view.selection else None,
        })
    with zipfile.ZipFile(path) as z:
        styles = z.read("xl/styles.xml").decode("utf-8")
    xfs = styles.split("<cellXfs count=\"", 1)[1].split("\"", 1)[0]
    json.dump({"sheets": sheets, "active": book.active.title, "cellFormats": int(xfs)},
              sys.stdout)


if __name__ == "__main__":
    main(sys.argv[1])

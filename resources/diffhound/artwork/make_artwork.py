#!/usr/bin/env python3
"""Draws Diffhound's program icon (artwork/diffhound.xpm): two routing tables side by side, one row differing."""
import os

SIZE = 32
COLORS = {".": "None", "b": "#1F4E79", "w": "#FFFFFF", "g": "#9DC3E6", "r": "#C00000"}


def pixel(x, y):
    if x in (0, SIZE - 1) and y in (0, SIZE - 1):
        return "."  # rounded corners
    if not (0 <= x < SIZE and 0 <= y < SIZE):
        return "."
    for left in (4, 18):  # two tables, 10 pixels wide
        if left <= x < left + 10 and 5 <= y < 27:
            row = (y - 5) // 4
            if (y - 5) % 4 == 3:
                return "b"
            if row == 3 and left == 18:
                return "r"
            return "w" if row else "g"
    return "b"


def main():
    lines = ["/* XPM */", "static const char *diffhound[] = {",
             f'"{SIZE} {SIZE} {len(COLORS)} 1",']
    lines += [f'"{k} c {v}",' for k, v in COLORS.items()]
    rows = ['"' + "".join(pixel(x, y) for x in range(SIZE)) + '"' for y in range(SIZE)]
    lines += [r + "," for r in rows[:-1]] + [rows[-1], "};"]
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "diffhound.xpm")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()

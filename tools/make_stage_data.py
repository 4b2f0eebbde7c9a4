#!/usr/bin/env python3
"""Writes assets/stage/StageDataExtra.txt: a starter set of simple, valid stages.

Each layout is 15 rows of 11 cells: a few rows of plain bubbles ("1" to "5") with target
bubbles ("a" to "e") in the top row, the rest empty ("-"). The first stage of the first three
event sets is fixed content and kept as it is. Run from the repository root.
"""
import random

COLUMNS, ROWS = 11, 15

FIXED_EVENT_FIRST = {
    0: ("11", "-2b23c31a1-??????????-4?4-----5?5???----???-111-----111???----???-222-----222???----???------------------------------------------------------------------------------"),
    1: ("11", "-b---c---a-??--??--??--?---?---?-??--??--??------?-------******-----*******------------------------------------------------------------------------------------------"),
    2: ("30", "-1--------4-5zzbbbzz4---5zzcczz4---2zhjhz4----*2-53-4*---*33355*-------42---------+--------bb33cc---eb23-44ca--e12----45ae1-------5a---------------------------------"),
}
# Move counts of each event set run between these bounds.
EVENT_MOVES = {0: (11, 78), 1: (11, 80), 2: (20, 75), 3: (13, 84), 4: (11, 83)}


def layout(rng, filled_rows, colours, targets):
    cells = []
    for y in range(ROWS):
        for x in range(COLUMNS):
            if y >= filled_rows:
                cells.append("-")
            else:
                cells.append(str(rng.randrange(colours) + 1))
    for x in rng.sample(range(COLUMNS), targets):
        colour = int(cells[x]) - 1
        cells[x] = "abcde"[colour]
    text = "".join(cells)
    assert len(text) == COLUMNS * ROWS
    return text


def stages(rng, count, moves_for, rows_for, colours_for, targets_for):
    return [(str(moves_for(i)), layout(rng, rows_for(i), colours_for(i), targets_for(i))) for i in range(count)]


def main():
    rng = random.Random(20261218)
    out = ["# Stage data: one stage per line, MOVES LAYOUT (165 cells, top row first).",
           "# Made by tools/make_stage_data.py; a starter set until the full content is in."]
    normal = stages(rng, 30, lambda i: 30 + i, lambda i: 3 + i % 5, lambda i: 3 + min(2, i // 10),
                    lambda i: 2 + i % 3)
    difficult = stages(rng, 10, lambda i: 40 + 2 * i, lambda i: 5 + i % 3, lambda i: 5, lambda i: 3)
    out.append("[stage]")
    out += [f"{m} {l}" for m, l in normal]
    out.append("[difficultStage]")
    out += [f"{m} {l}" for m, l in difficult]
    for n in range(5):
        lo, hi = EVENT_MOVES[n]
        first = FIXED_EVENT_FIRST.get(n)
        start = int(first[0]) if first else lo
        rows = []
        for i in range(50):
            if i == 0:
                moves = start
            elif i == 1:
                moves = lo if start != lo else hi
            elif i == 2:
                moves = hi if start != lo else lo + 1
            else:
                moves = lo + (i * 7) % (hi - lo + 1)
            rows.append((str(moves), layout(rng, 3 + i % 6, 3 + i % 3, 1 + i % 4)))
        if first:
            rows[0] = first
        out.append(f"[event{n}]")
        out += [f"{m} {l}" for m, l in rows]
    with open("assets/stage/StageDataExtra.txt", "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()

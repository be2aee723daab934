#!/usr/bin/env python3
"""The level designs: layouts, mechanics and targets by hand; move/time limits and star thresholds are tuned
with the greedy bot (`tune` writes Level_<n>.json from these designs, see README.md)."""
import json, os, subprocess, sys

HERE = os.path.dirname(os.path.abspath(__file__))

def grid(rows, cols, fill='.'):
    return [[fill] * cols for _ in range(rows)]

def put(g, cells, tok):
    for r, c in cells:
        g[r][c] = tok
    return g

def rows_of(g):
    return [' '.join(row) for row in g]

def row_cells(r, cols):
    return [(r, c) for c in cols]

def exits_bottom(g, cols=None):
    last = len(g) - 1
    for c in (cols if cols is not None else range(len(g[0]))):
        if g[last][c] == '.':
            g[last][c] = '._'
    return g

def corners(g, n=1):
    R, C = len(g), len(g[0])
    for r in range(n):
        for c in range(n - r):
            for rr, cc in ((r, c), (r, C - 1 - c), (R - 1 - r, c), (R - 1 - r, C - 1 - c)):
                g[rr][cc] = '#'
    return g

def direction(g, arrow, cells=None):
    for r in range(len(g)):
        for c in range(len(g[0])):
            if (cells is None or (r, c) in cells) and g[r][c] != '#':
                g[r][c] = arrow + g[r][c]
    return g

def collect(color, n): return {"type": "COLLECT", "color": color, "count": n}
def blocks(): return {"type": "BLOCKS"}
def ingredients(n): return {"type": "INGREDIENTS", "count": n}
def score(n): return {"type": "SCORE", "count": n}

def field(g, targets, **extra):
    f = {"maxRows": len(g), "maxCols": len(g[0]), "grid": rows_of(g), "targets": targets}
    f.update(extra)
    return f

def ring(g, r0, c0, r1, c1, tok):
    for r in range(r0, r1 + 1):
        for c in range(c0, c1 + 1):
            if r in (r0, r1) or c in (c0, c1):
                g[r][c] = tok
    return g

def box(g, r0, c0, r1, c1, tok):
    for r in range(r0, r1 + 1):
        for c in range(c0, c1 + 1):
            g[r][c] = tok
    return g

# Each design: (limitType, colours, marmalade, description, fields). Limits come from tuning.
def designs():
    D = {}
    D[1] = ("MOVES", 4, False, "First steps: collect red.", [field(grid(7, 7), [collect('r', 12)])])
    D[2] = ("MOVES", 4, False, "Points on a wider board.", [field(grid(8, 8), [score(2500)])])
    D[3] = ("MOVES", 5, False, "Five colours.", [field(grid(8, 8), [collect('b', 16)])])
    D[4] = ("MOVES", 5, False, "Two colours at once.", [field(grid(9, 9), [collect('r', 14), collect('y', 14)])])
    D[5] = ("MOVES", 5, False, "A board with cut corners.", [field(corners(grid(9, 9), 2), [score(4000)])])
    D[6] = ("MOVES", 5, False, "First blocks.",
            [field(put(grid(9, 9), row_cells(4, range(1, 8)) + row_cells(7, range(1, 8)), 'B1'), [blocks()])])
    D[7] = ("TIME", 5, False, "Against the clock.", [field(grid(9, 9), [collect('p', 20)])])
    g = put(grid(9, 9), [(2, 2), (2, 6), (6, 2), (6, 6), (4, 4)], 'B1')
    D[8] = ("MOVES", 5, False, "Blocks and colours.", [field(g, [blocks(), collect('g', 30)])])
    g = put(grid(9, 9), [(4, 3), (4, 4), (4, 5), (3, 4), (5, 4)], '#')
    D[9] = ("MOVES", 5, False, "A hole in the middle.", [field(g, [collect('r', 16), collect('b', 16)])])
    g = box(grid(9, 9), 7, 0, 8, 8, 'B2')
    D[10] = ("MOVES", 5, False, "Tough blocks at the bottom.", [field(g, [blocks()])])
    D[11] = ("MOVES", 5, False, "Bring the ingredients down.",
             [field(exits_bottom(grid(9, 9)), [ingredients(2)], ingredients={"total": 2, "onBoard": 1, "chance": 15})])
    D[12] = ("TIME", 5, False, "Quick hands.", [field(corners(grid(9, 9), 1), [collect('y', 22), collect('g', 22)])])
    g = grid(9, 9)
    for r, w in ((3, 2), (4, 3), (5, 2)):
        for c in range(w):
            g[r][c] = '#'
            g[r][8 - c] = '#'
    D[13] = ("MOVES", 5, False, "Hourglass.", [field(g, [collect('r', 14), collect('g', 14), collect('b', 14)])])
    g = exits_bottom(put(grid(9, 9), row_cells(5, range(0, 9, 2)), 'B2'))
    D[14] = ("MOVES", 5, False, "Ingredients past blocks.",
             [field(g, [ingredients(2), blocks()], ingredients={"total": 2, "onBoard": 1, "chance": 15})])
    g = put(grid(9, 9), [(r, c) for r in (3, 4, 5) for c in (2, 6)], 'X')
    D[15] = ("MOVES", 5, False, "Pillars that never break.", [field(g, [collect('p', 24)])])
    g = put(grid(9, 9), [(0, 0), (0, 1), (1, 0)], 'T')
    D[16] = ("MOVES", 5, False, "Thriving blocks spread when left alone.", [field(g, [blocks()])])
    g = put(put(grid(9, 9), row_cells(3, (0, 1, 2, 6, 7, 8)), 'X'), row_cells(6, range(9)), 'B1')
    D[17] = ("MOVES", 5, False, "Walls and blocks.", [field(g, [blocks()])])
    D[18] = ("MOVES", 5, False, "Time bombs: clear them before they reach zero.",
             [field(grid(9, 9), [collect('b', 26)], timeBombs={"chance": 2, "timer": 12})])
    g = put(grid(9, 9), [(1, 1), (1, 7), (7, 1), (7, 7), (4, 0), (4, 8), (0, 4), (8, 4)], 'B2')
    D[19] = ("MOVES", 5, True, "Marmalade flies to the blocks.", [field(g, [blocks()])])
    g2 = box(grid(8, 8), 6, 0, 7, 7, 'B1')
    D[20] = ("MOVES", 5, False, "Two boards.", [field(grid(8, 8), [collect('r', 15)]), field(g2, [blocks()])])
    D[21] = ("MOVES", 6, False, "Six colours.", [field(grid(9, 9), [collect('o', 18)])])
    g = direction(grid(8, 9), '>')
    D[22] = ("MOVES", 5, False, "Everything falls to the right.", [field(g, [collect('g', 20), collect('y', 20)])])
    g = exits_bottom(put(grid(9, 9), [(3, c) for c in (1, 3, 5, 7)], 'B1'))
    D[23] = ("MOVES", 5, False, "Three ingredients.",
             [field(g, [ingredients(3)], ingredients={"total": 3, "onBoard": 2, "chance": 12})])
    g = put(put(grid(9, 9), [(8, 0), (8, 8)], 'T'), row_cells(4, range(2, 7)), 'B2')
    D[24] = ("MOVES", 5, False, "Thriving corners, tough middle.", [field(g, [blocks()])])
    g = put(grid(9, 9), [(r, c) for r in (2, 6) for c in range(1, 8, 2)], 'B1')
    D[25] = ("TIME", 5, False, "Blocks against the clock.", [field(g, [blocks()])])
    g = corners(grid(9, 9), 3)
    g = put(g, [(4, 4)], '#')
    g = exits_bottom(g)
    D[26] = ("MOVES", 5, False, "A diamond with a core.",
             [field(g, [ingredients(2), collect('b', 14)], ingredients={"total": 2, "onBoard": 1, "chance": 15})])
    g = put(grid(9, 9), row_cells(7, range(9)), 'B1')
    D[27] = ("MOVES", 5, False, "Bombs over blocks.", [field(g, [blocks()], timeBombs={"chance": 2, "timer": 10})])
    D[28] = ("MOVES", 5, False, "Ingredients first, then colours.",
             [field(exits_bottom(grid(8, 8)), [ingredients(2)], ingredients={"total": 2, "onBoard": 1, "chance": 15}),
              field(grid(8, 8), [collect('p', 18), collect('r', 18)])])
    g = direction(grid(9, 9), '^')
    for c in range(9):
        g[0][c] = g[0][c] + '_'
    D[29] = ("MOVES", 5, False, "Upside down: ingredients rise to the top.",
             [field(g, [ingredients(2)], ingredients={"total": 2, "onBoard": 1, "chance": 15})])
    g = grid(9, 9)
    g = direction(g, '^', {(r, c) for r in range(9) for c in range(5, 9)})
    D[30] = ("MOVES", 5, False, "Two halves, two directions.", [field(g, [collect('r', 20), collect('g', 20)])])
    D[31] = ("MOVES", 6, False, "Six colours, blocks.",
             [field(put(grid(9, 9), [(r, c) for r in (3, 5) for c in range(2, 7)], 'B2'), [blocks()])])
    g = put(grid(9, 9), [(r, c) for r in range(3, 6) for c in range(3, 6)], 'B3')
    D[32] = ("MOVES", 5, True, "A hard core.", [field(g, [blocks()])])
    g = put(grid(9, 9), [(0, 0), (0, 8)], 'T')
    D[33] = ("MOVES", 5, False, "Thriving from both sides.", [field(g, [blocks(), collect('y', 40)])])
    D[34] = ("TIME", 6, False, "Six colours in a hurry.", [field(grid(9, 9), [collect('b', 20), collect('o', 20)])])
    D[35] = ("MOVES", 5, False, "Three boards.",
             [field(grid(7, 7), [collect('g', 12)]),
              field(put(grid(7, 7), row_cells(3, range(7)), 'B1'), [blocks()]),
              field(exits_bottom(grid(7, 7)), [ingredients(1)], ingredients={"total": 1, "onBoard": 1, "chance": 20})])
    g = exits_bottom(put(corners(grid(9, 9), 2), [(4, 2), (4, 6)], 'X'))
    D[36] = ("MOVES", 5, False, "Ingredients around pillars.",
             [field(g, [ingredients(3)], ingredients={"total": 3, "onBoard": 1, "chance": 15})])
    g = direction(put(grid(9, 8), [(r, 3) for r in (2, 4, 6)], 'B2'), '<')
    D[37] = ("MOVES", 5, False, "Falling left past blocks.", [field(g, [blocks(), collect('p', 35)])])
    D[38] = ("MOVES", 6, False, "Bombs in six colours.",
             [field(grid(9, 9), [collect('r', 22)], timeBombs={"chance": 3, "timer": 10})])
    g = put(grid(9, 9), [(8, 4)], 'T')
    g = put(g, [(6, c) for c in range(9) if c != 4], 'B2')
    D[39] = ("MOVES", 5, True, "Thriving under a floor.", [field(g, [blocks()])])
    D[40] = ("MOVES", 5, False, "Three boards, three tasks.",
             [field(put(grid(8, 8), [(3, 3), (3, 4), (4, 3), (4, 4)], 'B2'), [blocks()]),
              field(grid(8, 8), [collect('b', 18), collect('y', 18)]),
              field(exits_bottom(corners(grid(8, 8), 1)), [ingredients(2)], ingredients={"total": 2, "onBoard": 1, "chance": 15})])
    # 41-60: the mechanics together, tighter.
    D[41] = ("MOVES", 6, False, "Six colours, three targets.",
             [field(grid(9, 9), [collect('r', 18), collect('g', 18), collect('b', 18)])])
    g = box(grid(9, 9), 6, 0, 8, 8, 'B2')
    D[42] = ("MOVES", 5, False, "A deep floor.", [field(g, [blocks()])])
    g = exits_bottom(put(grid(9, 9), [(r, c) for r in (3, 6) for c in range(0, 9, 2)], 'B1'))
    D[43] = ("MOVES", 5, False, "Ingredients through two floors.",
             [field(g, [ingredients(3)], ingredients={"total": 3, "onBoard": 2, "chance": 12})])
    g = put(grid(9, 9), [(0, 0), (0, 8), (8, 0), (8, 8)], 'T')
    D[44] = ("MOVES", 5, False, "Four thriving corners.", [field(g, [blocks()])])
    D[45] = ("TIME", 6, False, "Bombs against the clock.",
             [field(grid(9, 9), [collect('p', 20)], timeBombs={"chance": 3, "timer": 8})])
    g = put(grid(9, 9), [(r, c) for r in range(2, 7) for c in range(2, 7) if (r + c) % 2 == 0], 'B2')
    D[46] = ("MOVES", 5, True, "Checkerboard.", [field(g, [blocks()])])
    g = direction(grid(9, 9), '>')
    D[47] = ("MOVES", 6, False, "Sideways in six colours.", [field(g, [collect('o', 18), collect('b', 18)])])
    D[48] = ("MOVES", 5, False, "Two hard boards.",
             [field(box(grid(8, 8), 5, 0, 7, 7, 'B1'), [blocks()]),
              field(put(grid(8, 8), [(0, 0), (0, 7)], 'T'), [blocks()])])
    g = exits_bottom(put(corners(grid(9, 9), 2), [(5, 2), (5, 6)], 'B2'))
    D[49] = ("MOVES", 5, False, "Ingredients past tough blocks.",
             [field(g, [ingredients(2), blocks()], ingredients={"total": 2, "onBoard": 2, "chance": 15})])
    g = put(grid(9, 9), [(r, c) for r in (2, 4, 6) for c in (1, 4, 7)], 'X')
    g = put(g, [(r, c) for r in (3, 5) for c in (1, 4, 7)], 'B2')
    D[50] = ("MOVES", 6, False, "Pillars and blocks in six colours.", [field(g, [blocks()])])
    D[51] = ("TIME", 5, False, "Blocks and colours in time.",
             [field(box(grid(9, 9), 7, 0, 8, 8, 'B1'), [blocks(), collect('g', 20)])])
    g = grid(9, 9)
    g = direction(g, '^', {(r, c) for r in range(9) for c in range(0, 9) if c % 2 == 1})
    D[52] = ("MOVES", 6, False, "Stripes of up and down.", [field(g, [collect('r', 18), collect('y', 18)])])
    g = put(grid(9, 9), [(4, 4)], 'T')
    g = put(g, [(r, c) for r in range(3, 6) for c in range(3, 6) if (r, c) != (4, 4)], 'B3')
    D[53] = ("MOVES", 5, True, "Thriving heart.", [field(g, [blocks()])])
    D[54] = ("MOVES", 6, False, "Bombs, blocks, six colours.",
             [field(put(grid(9, 9), row_cells(8, range(9)), 'B2'), [blocks()], timeBombs={"chance": 2, "timer": 10})])
    D[55] = ("MOVES", 5, False, "Three boards, harder.",
             [field(put(grid(8, 8), [(r, c) for r in (2, 5) for c in range(8)], 'B1'), [blocks()]),
              field(exits_bottom(grid(8, 8)), [ingredients(2)], ingredients={"total": 2, "onBoard": 1, "chance": 15}),
              field(put(grid(8, 8), [(0, 0), (0, 7)], 'T'), [blocks(), collect('p', 15)])])
    g = exits_bottom(direction(grid(9, 9), '>', {(r, c) for r in range(0, 4) for c in range(9)}))
    D[56] = ("MOVES", 6, False, "Ingredients through a sideways top.",
             [field(g, [ingredients(2)], ingredients={"total": 2, "onBoard": 1, "chance": 15})])
    g = put(grid(9, 9), [(r, c) for r in range(9) for c in range(9) if r >= 5 and (r + c) % 2 == 1], 'B2')
    D[57] = ("MOVES", 6, True, "Half a checkerboard in six colours.", [field(g, [blocks()])])
    g = put(put(grid(9, 9), [(0, 4), (8, 4)], 'T'), [(4, c) for c in range(9)], 'B1')
    D[58] = ("MOVES", 5, False, "Thriving top and bottom, a line between.", [field(g, [blocks(), collect('b', 45)])])
    D[59] = ("TIME", 6, False, "Six colours, three targets, the clock.",
             [field(grid(9, 9), [collect('r', 16), collect('g', 16), collect('p', 16)])])
    D[60] = ("MOVES", 6, True, "The last test: three boards.",
             [field(box(grid(8, 8), 7, 0, 7, 7, 'B2'), [blocks()]),
              field(put(grid(8, 8), [(0, 0), (7, 7)], 'T'), [blocks()]),
              field(exits_bottom(grid(8, 8)), [ingredients(1), collect('o', 12)], ingredients={"total": 1, "onBoard": 1, "chance": 20})])
    return D

def level_json(n, d, limit, stars):
    kind, colours, marm, desc, fields = d
    out = {"description": desc, "limitType": kind, "limit": limit, "colorLimit": colours,
           "star1": stars[0], "star2": stars[1], "star3": stars[2]}
    if marm:
        out["enableMarmalade"] = True
    out["fields"] = fields
    return out

def write(n, data, folder):
    with open(os.path.join(folder, f"Level_{n}.json"), "w") as f:
        f.write(json.dumps(data, indent=1) + "\n")


# Tuning: the greedy bot's pass rate should fall with the level number.
def wanted_pass_rate(n):
    if n <= 10:
        return 0.97 - 0.01 * (n - 1)
    if n <= 40:
        return 0.87 - (n - 11) * (0.32 / 29)
    return 0.55 - (n - 41) * (0.25 / 19)

def scalable(d):
    # Only levels of colour and score targets alone are tuned by their counts; the rest by their limit.
    return all(t["type"] in ("COLLECT", "SCORE") for f in d[4] for t in f["targets"])

def scaled(d, scale):
    import copy
    d = copy.deepcopy(d)
    for f in d[4]:
        for t in f["targets"]:
            if t["type"] in ("COLLECT", "SCORE"):
                t["count"] = max(1, int(round(t["count"] * scale / 10.0)))
    return d

def design_limit(n, d):
    return 15 + n // 4 if d[0] == "MOVES" else 60 + n

def evaluate(ctl, n, data, games, seed=99):
    import tempfile
    with tempfile.TemporaryDirectory() as tmp:
        os.makedirs(os.path.join(tmp, "Levels"))
        write(n, data, os.path.join(tmp, "Levels"))
        out = subprocess.run([ctl, "level", "eval", "--levels", str(n), "--games", str(games), "--seed", str(seed),
                              "--json", "--data", tmp], capture_output=True, text=True, check=True).stdout
        return json.loads(out)["levels"][0]

def tune_one(args):
    ctl, n, d = args
    want = wanted_pass_rate(n)
    stars = (100, 100, 100)
    if scalable(d):
        # Larger targets at the design limit; scale is in tenths of the design counts.
        limit = design_limit(n, d)
        lo, hi = 3, 80
        best = None
        while lo <= hi:
            mid = (lo + hi) // 2
            r = evaluate(ctl, n, level_json(n, scaled(d, mid), limit, stars), 200)
            if best is None or abs(r["passRate"] - want) < abs(best[1]["passRate"] - want):
                best = (mid, r)
            if r["passRate"] > want:
                lo = mid + 1
            else:
                hi = mid - 1
        d = scaled(d, best[0])
    else:
        lo, hi = (5, 80) if d[0] == "MOVES" else (20, 400)
        best = None
        while lo <= hi:
            mid = (lo + hi) // 2
            r = evaluate(ctl, n, level_json(n, d, mid, stars), 200)
            if best is None or abs(r["passRate"] - want) < abs(best[1]["passRate"] - want):
                best = (mid, r)
            if r["passRate"] < want:
                lo = mid + 1
            else:
                hi = mid - 1
        limit = best[0]
    r = evaluate(ctl, n, level_json(n, d, limit, stars), 300)
    mean = max(300, r["meanScore"])
    r100 = lambda x: max(100, int(round(x / 100.0)) * 100)
    stars = (r100(0.25 * mean), r100(0.8 * mean), r100(1.2 * mean))
    return n, level_json(n, d, limit, stars), r["passRate"], want

def tune(ctl, folder, only=None, jobs=6):
    from multiprocessing import Pool
    todo = [(ctl, n, d) for n, d in designs().items() if only is None or n in only]
    with Pool(jobs) as pool:
        for n, data, got, want in pool.imap_unordered(tune_one, todo):
            write(n, data, folder)
            print(f"level {n}: limit {data['limit']} pass {got:.2f} (wanted {want:.2f})", flush=True)

if __name__ == "__main__":
    # design.py tune CTL [FOLDER] [LEVELS...]
    if len(sys.argv) < 3 or sys.argv[1] != "tune":
        sys.exit("usage: design.py tune path/to/tovaro-ctl [folder] [level numbers...]")
    folder = sys.argv[3] if len(sys.argv) > 3 else HERE
    only = {int(x) for x in sys.argv[4:]} or None
    tune(sys.argv[2], folder, only)

#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""Random designs for `stagecalc --batch`, one per row, some of them bad on
purpose; the same rows for the same seed.
    make_batch_rows.py [--plain] COUNT SEED OUT.csv [KINDS.txt]
KINDS.txt gets one line per data row: "good" for a row that calculates, or the
kind of fault written into it. --plain: good rows only, no cell quoted, for a
floor that splits lines plainly (bench/run_command_line.py)."""
import random
import sys

plain = sys.argv[1] == "--plain"
arguments = sys.argv[1 + plain:]
count, seed, out = int(arguments[0]), int(arguments[1]), arguments[2]
kinds_file = arguments[3] if len(arguments) > 3 else None
rng = random.Random(seed)
header = ["alpha_d", "alpha_w", "alpha_f", "x_d", "x_w", "x_f", "r_ratio", "r_min", "q",
          "equilibrium", "measured_table"]


def good():
    return [f"{rng.uniform(1.3, 4):.6g}", f"{rng.uniform(1.3, 4):.6g}", f"{rng.uniform(1.3, 4):.6g}",
            f"{rng.uniform(0.9, 0.999):.6g}", f"{rng.uniform(0.001, 0.1):.6g}",
            f"{rng.uniform(0.2, 0.7):.6g}", f"{rng.uniform(1.05, 3):.6g}",
            f"{rng.uniform(0.5, 5):.6g}", rng.choice(["", "1", "0", f"{rng.uniform(0, 1):.3g}"]),
            rng.choice(["", "along_column", "constant_mean"]),
            # a cell with the separator, a quote and a line break, which changes nothing
            "" if plain else rng.choice(["", 'x, "y"\n0.1,0.2'])]


def quoted(cell):
    return '"' + cell.replace('"', '""') + '"' if any(c in cell for c in ',"\n') else cell


kinds = []
with open(out, "w", newline="") as f:
    f.write(",".join(header) + "\n")
    for _ in range(count):
        row = [quoted(c) for c in good()]
        kind = rng.choices(["good", "not a number", "comma decimal", "too few cells",
                            "too many cells", "unknown choice", "xd not a fraction"],
                           weights=[90, 2, 2, 2, 2, 1, 1])[0] if not plain else "good"
        if kind == "not a number":
            row[rng.randrange(8)] = rng.choice(["abc", "1..2", "--1", "0x10", "inf"])
        elif kind == "comma decimal":
            row[5] = '"0,44"'
        elif kind == "too few cells":
            row = row[:rng.randrange(1, len(row))]
        elif kind == "too many cells":
            row += ["1"]
        elif kind == "unknown choice":
            row[9] = "along the column"
        elif kind == "xd not a fraction":
            row[3] = "1.5"
        f.write(",".join(row) + "\n")
        kinds.append(kind)
if kinds_file:
    with open(kinds_file, "w") as f:
        f.write("\n".join(kinds) + "\n")

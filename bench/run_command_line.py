#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""The command line against its floors, in rounds of fresh processes, each
beside its floor in alternating order; wall time from the start of the process
to its exit, standard output to /dev/null:
  - `stagecalc --print DESIGN` against `cli_floor`, which starts with the same
    libraries and exits: what reading, calculating and writing one design adds
    to any run of the program (the worked example; and, for reference, with a
    compound pair, whose bubble points the report adds);
  - `stagecalc --batch ROWS.csv` (10,000 designs) against `cli_floor ROWS.csv`,
    the calculation alone: each line split plainly into a design and
    DesignState::Replace; the process's start counted once in each.
Each figure is the median of the per-round ratios, with its spread and interval.
    run_command_line.py STAGECALC CLI_FLOOR MAKE_BATCH_ROWS [ROUNDS]"""
import json
import os
import subprocess
import sys
import tempfile
import time

from paired_ratio import print_figures, summarize

stagecalc, floor, make_rows = sys.argv[1:4]
rounds = int(sys.argv[4]) if len(sys.argv) > 4 else 60
BATCH_ROWS = 10000


def libraries(program):
    """The shared libraries the loader maps for the program."""
    out = subprocess.run(["ldd", program], check=True, capture_output=True, text=True).stdout
    return sorted(entry.split()[0] for entry in out.splitlines() if "=>" in entry)


if libraries(stagecalc) != libraries(floor):
    sys.exit(f"the floor loads other libraries than the program:\n{libraries(floor)}\n"
             f"{libraries(stagecalc)}")


def design_file(path, numbers, compounds=None):
    """A design file as the program saves it, in C notation."""
    saved = {key: {"text": text, "value": float(text)} for key, text in numbers.items()}
    saved.update({key: {"text": name, "cas": cas} for key, (name, cas) in (compounds or {}).items()})
    with open(path, "w", encoding="utf-8") as f:
        json.dump({"format": "stagecalc-design", "version": 1,
                   "program": {"name": "stagecalc", "version": "1.0.0"},
                   "inputs": saved, "results": None}, f)


def wall(arguments, expected_status):
    """Milliseconds from the start of the process to its exit."""
    begin = time.perf_counter()
    child = subprocess.Popen(arguments, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, _ = os.wait4(child.pid, 0)
    elapsed = time.perf_counter() - begin
    if os.waitstatus_to_exitcode(status) != expected_status:
        sys.exit(f"{' '.join(arguments)} exited {os.waitstatus_to_exitcode(status)}")
    return elapsed * 1000


with tempfile.TemporaryDirectory() as folder:
    example = {"alpha_d": "2.46", "alpha_w": "2.11", "alpha_f": "2.3", "x_d": "0.975",
               "x_w": "0.0235", "x_f": "0.44", "r_ratio": "1.66", "r_min": "2.11", "q": "1"}
    design_file(f"{folder}/example.stagecalc", example)
    design_file(f"{folder}/pair.stagecalc", example,
                {"light": ("benzene", "71-43-2"), "heavy": ("toluene", "108-88-3")})
    rows = f"{folder}/rows.csv"
    subprocess.run([sys.executable, make_rows, "--plain", str(BATCH_ROWS), "1", rows], check=True)
    runs = {  # name: (arguments, exit status)
        "print": ([stagecalc, "--print", f"{folder}/example.stagecalc"], 0),
        "print pair": ([stagecalc, "--print", f"{folder}/pair.stagecalc"], 0),
        "start floor": ([floor], 0),
        "batch": ([stagecalc, "--batch", rows], 0),
        "calculation floor": ([floor, rows], 0),
    }
    pairs = [("print", "start floor"), ("print pair", "start floor"),
             ("batch", "calculation floor")]
    for arguments, status in runs.values():  # warm the cache
        wall(arguments, status)
    samples = {name: [] for name in runs}
    for i in range(rounds):
        for pair in pairs:
            for name in pair[:: 1 if i % 2 == 0 else -1]:
                samples[name].append(wall(*runs[name]))

median = lambda values: sorted(values)[len(values) // 2]
figures = [  # (name, summary, target or None for a reference figure)
    ("--print / start floor", summarize(samples["print"], samples["start floor"][0::2]), 1.5),
    ("--print with a pair / start floor",
     summarize(samples["print pair"], samples["start floor"][1::2]), None),
    (f"--batch of {BATCH_ROWS:,} rows / calculation floor",
     summarize(samples["batch"], samples["calculation floor"]), 1.5),
]
print(f"{rounds} rounds; medians: " + ", ".join(
    f"{name} {median(samples[name]):.2f} ms" for name in runs))
sys.exit(print_figures(figures))

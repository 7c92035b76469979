#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""Runs calculation_bench with its repetitions randomly interleaved (each round
runs every benchmark once, in a shuffled order) and reports each figure as the
median of the per-round ratios to its floor, with their spread and interval.
    run_calculation.py CALCULATION_BENCH"""
import json
import subprocess
import sys
from collections import defaultdict

from paired_ratio import HEADER, line, summarize, verdict

REPETITIONS = 41
bench = sys.argv[1]
out = subprocess.run(
    [bench, "--benchmark_format=json", f"--benchmark_repetitions={REPETITIONS}",
     "--benchmark_enable_random_interleaving=true", "--benchmark_min_time=0.02"],
    check=True, capture_output=True, text=True).stdout
times = defaultdict(dict)  # name -> repetition -> ns
for b in json.loads(out)["benchmarks"]:
    if b.get("run_type") == "iteration":
        times[b["run_name"]][b["repetition_index"]] = b["real_time"]


def paired(name, baseline, scale=1.0):
    rounds = sorted(set(times[name]) & set(times[baseline]))
    return summarize([times[name][r] * scale for r in rounds], [times[baseline][r] for r in rounds])


figures = [("CalculatePath", "CalculateFloor", 1.2, 1.0),
           ("ParseNumberEight", "FromCharsEight", 1.2, 1.0),
           ("FormatNumberThree", "ToCharsThree", 1.2, 1.0),
           ("CurvePoints", "CurveFloor", 1.2, 1.0),
           ("ColumnViewWhole", "ColumnViewFloor", 1.5, 1.0),
           ("DesignStateUpdate", "DesignStateFloor", 1.5, 1.0),
           # what the tangent-pinch scan of a varying α adds to the update; no floor
           # does that scan more plainly than itself
           ("DesignStateUpdateVarying", "DesignStateUpdate", None, 1.0),
           # per byte: 1 MiB against 16 KiB, for linear time
           ("PastedText/digits/1048576", "PastedText/digits/16384", 1.5, 1 / 64),
           ("PastedText/stray_letter/1048576", "PastedText/stray_letter/16384", 1.5, 1 / 64)]
print(f"{REPETITIONS} interleaved rounds")
print(HEADER)
results = []
for name, baseline, target, scale in figures:
    summary = paired(name, baseline, scale)
    if target is not None:
        results.append(verdict(summary, target))
    print(line(f"{name} / {baseline}", summary, target))
sys.exit(1 if "FAIL" in results else 0)

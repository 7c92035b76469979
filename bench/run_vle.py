#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""Runs vle_bench with its repetitions randomly interleaved and reports each
figure as the median of the per-round ratios to its floor (paired_ratio.py).
    run_vle.py VLE_BENCH"""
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


def paired(name, baseline):
    rounds = sorted(set(times[name]) & set(times[baseline]))
    return summarize([times[name][r] for r in rounds], [times[baseline][r] for r in rounds])


figures = [("BubblePointFeed", "PlainBubbleFeed", 2.0),
           ("ColumnVolatilitiesIdeal", "PlainBubbleThree", 1.5),
           ("FindCompoundTyped", "SubstringScanTyped", 1.5),
           ("ColumnVolatilitiesNrtl", "PlainBubbleThree", None)]
print(f"{REPETITIONS} interleaved rounds")
print(HEADER)
results = []
for name, baseline, target in figures:
    summary = paired(name, baseline)
    if target is not None:
        results.append(verdict(summary, target))
    print(line(f"{name} / {baseline}", summary, target))
sys.exit(1 if "FAIL" in results else 0)

#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""Runs calculation_bench and reports each figure as a ratio against the floor
measured in the same run (medians of repetitions), with the targets."""
import json
import subprocess
import sys

bench = sys.argv[1]
out = subprocess.run(
    [bench, "--benchmark_format=json", "--benchmark_repetitions=7",
     "--benchmark_report_aggregates_only=true", "--benchmark_min_time=0.2"],
    check=True, capture_output=True, text=True).stdout
median = {b["run_name"]: b for b in json.loads(out)["benchmarks"] if b["aggregate_name"] == "median"}

def ns(name):
    return median[name]["real_time"]

failed = False
print(f"{'figure':44} {'ns':>9} {'floor ns':>9} {'ratio':>6} target")
for name, floor, target in [("CalculatePath", "CalculateFloor", 1.5),
                            ("ParseNumberEight", "FromCharsEight", 1.5),
                            ("FormatNumberThree", "ToCharsThree", 1.5)]:
    ratio = ns(name) / ns(floor)
    failed |= ratio > target
    print(f"{name + ' / ' + floor:44} {ns(name):9.1f} {ns(floor):9.1f} {ratio:6.2f} <= {target}")

print(f"\n{'pasted text':44} {'ns/byte':>9}")
for kind in ("digits", "stray_letter"):
    small = median[f"PastedText/{kind}/16384"]["real_time"] / 16384
    large = median[f"PastedText/{kind}/1048576"]["real_time"] / 1048576
    ratio = large / small
    failed |= ratio > 1.5
    print(f"{kind + ' 1 MiB (16 KiB)':44} {large:9.3f} ({small:.3f}) linear: 1 MiB/16 KiB per byte {ratio:.2f} <= 1.5")
sys.exit(1 if failed else 0)

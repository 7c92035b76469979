#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""Under one Xvfb, in alternating pairs of fresh processes:
  - start-up: the program's window against a bare window of the same size with
    eleven line edits, each quitting at its first painted frame (wall time and
    peak resident memory);
  - the curve: opening the curve window from its shortcut to its first painted
    frame, against a bare window of the same size opened the same way.
Each figure is the median of the per-pair ratios, with its spread and interval.
    run_startup.py STARTUP_FORM1 STARTUP_BASELINE OPEN_CURVE [PAIRS]"""
import os
import subprocess
import sys
import time

from paired_ratio import HEADER, line, summarize, verdict

form1, baseline, open_curve = sys.argv[1], sys.argv[2], sys.argv[3]
pairs = int(sys.argv[4]) if len(sys.argv) > 4 else 31

xvfb = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                         "-noreset"],
                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
display = xvfb.stdout.readline().decode().strip()
env = dict(os.environ, DISPLAY=":" + display, QT_QPA_PLATFORM="xcb")


def start(program):
    """Wall time to the first painted frame (ms) and peak resident memory (MiB)."""
    begin = time.perf_counter()
    child = subprocess.Popen([program], env=env, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    elapsed = time.perf_counter() - begin
    if status != 0:
        sys.exit(f"{program} failed with status {status}")
    return elapsed * 1000, usage.ru_maxrss / 1024


def opening(*args):
    """Milliseconds from the shortcut to the opened window's first painted frame."""
    out = subprocess.run([open_curve, *args], env=env, stderr=subprocess.DEVNULL, check=True,
                         capture_output=False, stdout=subprocess.PIPE, text=True, timeout=30)
    return float(out.stdout.strip())


try:
    start(form1), start(baseline), opening(), opening("bare")  # warm the file cache
    samples = {name: [] for name in ("form1", "baseline", "curve", "bare")}
    for i in range(pairs):
        order = [("form1", form1), ("baseline", baseline)]
        for name, program in order if i % 2 == 0 else reversed(order):
            samples[name].append(start(program))
        for name, args in [("curve", ()), ("bare", ("bare",))][:: 1 if i % 2 == 0 else -1]:
            samples[name].append(opening(*args))
finally:
    xvfb.terminate()

figures = [
    ("start-up time, Form1 / bare window",
     summarize([s[0] for s in samples["form1"]], [s[0] for s in samples["baseline"]]), 1.10),
    ("start-up peak memory, Form1 / bare window",
     summarize([s[1] for s in samples["form1"]], [s[1] for s in samples["baseline"]]), 1.05),
    ("opening the curve / a bare window", summarize(samples["curve"], samples["bare"]), 1.5),
]
median = lambda values: sorted(values)[len(values) // 2]
print(f"{pairs} alternating pairs; medians: Form1 {median([s[0] for s in samples['form1']]):.1f} ms "
      f"{median([s[1] for s in samples['form1']]):.1f} MiB, bare window "
      f"{median([s[0] for s in samples['baseline']]):.1f} ms {median([s[1] for s in samples['baseline']]):.1f} MiB; "
      f"curve opens in {median(samples['curve']):.2f} ms, a bare window in {median(samples['bare']):.2f} ms")
print(HEADER)
results = []
for name, summary, target in figures:
    results.append(verdict(summary, target))
    print(line(name, summary, target))
sys.exit(1 if "FAIL" in results else 0)

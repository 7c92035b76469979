#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""Under one Xvfb, in rounds of fresh processes in rotating order:
  - start-up: the program's window against plain widgets with the window's own
    controls, texts and font (the text floor: the least any window showing them
    costs), and, for reference, against a bare window of the same size with
    eleven empty line edits; each quits at its first painted frame (wall time
    and peak resident memory);
  - the chart windows (the curve, the McCabe–Thiele view): opening each from its
    shortcut to its first painted frame, against the chart floor, a plain window
    of the same size that replays the lines and texts of that window, recorded
    beforehand, and computes nothing.
Each figure is the median of the per-round ratios, with its spread and interval.
    run_startup.py STARTUP_FORM1 STARTUP_BASELINE STARTUP_TEXT_FLOOR OPEN_CHART [ROUNDS]"""
import itertools
import os
import subprocess
import sys
import tempfile
import time

from paired_ratio import print_figures, summarize

form1, baseline, text_floor, open_chart = sys.argv[1:5]
rounds = int(sys.argv[5]) if len(sys.argv) > 5 else 36  # a whole number of the 6 orders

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
    out = subprocess.run([open_chart, *args], env=env, stderr=subprocess.DEVNULL, check=True,
                         stdout=subprocess.PIPE, text=True, timeout=30)
    return float(out.stdout.strip())


charts = ("curve", "mccabe", "pair")
pictures = tempfile.TemporaryDirectory()
try:
    for chart in charts:
        subprocess.run([open_chart, "record", chart, f"{pictures.name}/{chart}.pic"], env=env,
                       stderr=subprocess.DEVNULL, check=True, timeout=30)
    openings = {chart: ("open", chart) for chart in charts}
    openings.update({f"{chart} floor": ("floor", f"{pictures.name}/{chart}.pic") for chart in charts})
    start(form1), start(baseline), start(text_floor)  # warm the cache
    for args in openings.values():
        opening(*args)
    samples = {name: [] for name in ("form1", "baseline", "text floor", *openings)}
    programs = [("form1", form1), ("baseline", baseline), ("text floor", text_floor)]
    orders = list(itertools.permutations(programs))  # each program in each place equally often
    for i in range(rounds):
        for name, program in orders[i % len(orders)]:
            samples[name].append(start(program))
        for chart in charts:  # each chart beside its floor, in alternating order
            pair = [chart, f"{chart} floor"][:: 1 if i % 2 == 0 else -1]
            for name in pair:
                samples[name].append(opening(*openings[name]))
finally:
    xvfb.terminate()
    pictures.cleanup()


def startup(name, baseline_name, measure):
    index = {"time": 0, "memory": 1}[measure]
    return summarize([s[index] for s in samples[name]], [s[index] for s in samples[baseline_name]])


figures = [  # (name, summary, target or None for a reference figure)
    ("start-up time, Form1 / text floor", startup("form1", "text floor", "time"), 1.05),
    ("start-up memory, Form1 / text floor", startup("form1", "text floor", "memory"), 1.05),
    ("start-up time, Form1 / bare window", startup("form1", "baseline", "time"), None),
    ("start-up memory, Form1 / bare window", startup("form1", "baseline", "memory"), None),
    ("start-up time, text floor / bare window", startup("text floor", "baseline", "time"), None),
    ("start-up memory, text floor / bare window", startup("text floor", "baseline", "memory"), None),
    ("opening the curve / chart floor", summarize(samples["curve"], samples["curve floor"]), 1.2),
    ("opening McCabe–Thiele / chart floor",
     summarize(samples["mccabe"], samples["mccabe floor"]), 1.2),
    ("opening the compound pair / chart floor",
     summarize(samples["pair"], samples["pair floor"]), 1.2),
]
median = lambda values: sorted(values)[len(values) // 2]
print(f"{rounds} rounds; medians: " + ", ".join(
    f"{name} {median([s[0] for s in samples[name]]):.1f} ms {median([s[1] for s in samples[name]]):.2f} MiB"
    for name in ("form1", "text floor", "baseline")) + "; opening " + ", ".join(
    f"{name} {median(samples[name]):.2f} ms" for name in openings))
sys.exit(print_figures(figures))

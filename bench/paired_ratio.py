# SPDX-License-Identifier: Apache-2.0
"""Ratios of paired measurements, robust to a shared, noisy machine: each
measurement is paired with its baseline taken right beside it, so that what
slows one slows the other; the figure is the median of the per-pair ratios, its
spread the interquartile range, and its interval a bootstrap 95 % interval of
that median. A figure passes when the interval's upper end is within target,
fails when its lower end is beyond it, and is undecided otherwise."""
import json
import random
import statistics
import subprocess
from collections import defaultdict

BOOTSTRAP_SAMPLES = 2000


def summarize(values, baselines):
    ratios = sorted(v / b for v, b in zip(values, baselines))
    q1, _, q3 = statistics.quantiles(ratios, n=4)
    rng = random.Random(1)  # the same interval for the same data
    medians = sorted(statistics.median(rng.choices(ratios, k=len(ratios)))
                     for _ in range(BOOTSTRAP_SAMPLES))
    low = medians[int(0.025 * BOOTSTRAP_SAMPLES)]
    high = medians[int(0.975 * BOOTSTRAP_SAMPLES) - 1]
    return {"median": statistics.median(ratios), "q1": q1, "q3": q3, "low": low, "high": high,
            "pairs": len(ratios)}


def verdict(summary, target):
    if summary["high"] <= target:
        return "pass"
    if summary["low"] > target:
        return "FAIL"
    return "undecided"


def line(name, summary, target=None):
    """One figure; with no target it is shown for reference, not judged."""
    s = summary
    judged = f"<= {target:<5} {verdict(s, target)}" if target is not None else "(reference)"
    return (f"{name:46} {s['median']:6.3f}  [{s['low']:.3f}, {s['high']:.3f}]  "
            f"IQR {s['q1']:.3f}-{s['q3']:.3f}  {judged}")


HEADER = f"{'figure (paired ratio)':46} {'median':>6}  95 % interval    interquartile range  target"


def print_figures(figures):
    """Prints the header and each (name, summary, target or None) figure; returns
    the exit status: 1 when a judged figure fails."""
    print(HEADER)
    results = []
    for name, summary, target in figures:
        if target is not None:
            results.append(verdict(summary, target))
        print(line(name, summary, target))
    return 1 if "FAIL" in results else 0


REPETITIONS = 41


def report_benchmark(bench, figures):
    """Runs a Google Benchmark program with its repetitions randomly interleaved
    (each round runs every benchmark once, in a shuffled order), prints each
    figure (name, baseline, target or None for reference, scale of the name's
    time) as the median of the per-round ratios, and returns the exit status:
    1 when a judged figure fails."""
    out = subprocess.run(
        [bench, "--benchmark_format=json", f"--benchmark_repetitions={REPETITIONS}",
         "--benchmark_enable_random_interleaving=true", "--benchmark_min_time=0.02"],
        check=True, capture_output=True, text=True).stdout
    times = defaultdict(dict)  # name -> repetition -> ns
    for b in json.loads(out)["benchmarks"]:
        if b.get("run_type") == "iteration":
            times[b["run_name"]][b["repetition_index"]] = b["real_time"]
    print(f"{REPETITIONS} interleaved rounds")
    judged = []
    for name, baseline, target, scale in figures:
        rounds = sorted(set(times[name]) & set(times[baseline]))
        judged.append((f"{name} / {baseline}",
                       summarize([times[name][r] * scale for r in rounds],
                                 [times[baseline][r] for r in rounds]), target))
    return print_figures(judged)

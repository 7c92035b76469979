# SPDX-License-Identifier: Apache-2.0
"""Ratios of paired measurements, robust to a shared, noisy machine: each
measurement is paired with its baseline taken right beside it, so that what
slows one slows the other; the figure is the median of the per-pair ratios, its
spread the interquartile range, and its interval a bootstrap 95 % interval of
that median. A figure passes when the interval's upper end is within target,
fails when its lower end is beyond it, and is undecided otherwise."""
import random
import statistics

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

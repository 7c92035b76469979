#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""Starts the program's window and a bare baseline window alternately under one
Xvfb, each quitting at its first painted frame, and reports median wall time
and peak resident memory of each and their ratios.
    run_startup.py STARTUP_FORM1 STARTUP_BASELINE [RUNS]"""
import os
import statistics
import subprocess
import sys
import time

form1, baseline = sys.argv[1], sys.argv[2]
runs = int(sys.argv[3]) if len(sys.argv) > 3 else 15

xvfb = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
display = xvfb.stdout.readline().decode().strip()
env = dict(os.environ, DISPLAY=":" + display, QT_QPA_PLATFORM="xcb")


def run(program):
    start = time.perf_counter()
    child = subprocess.Popen([program], env=env, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    elapsed = time.perf_counter() - start
    if status != 0:
        sys.exit(f"{program} failed with status {status}")
    return elapsed * 1000, usage.ru_maxrss / 1024  # ms, MiB


try:
    run(form1), run(baseline)  # warm the file cache
    samples = {form1: [], baseline: []}
    for _ in range(runs):
        for program in (form1, baseline):
            samples[program].append(run(program))
finally:
    xvfb.terminate()

time_ms = {p: statistics.median(s[0] for s in v) for p, v in samples.items()}
rss_mib = {p: statistics.median(s[1] for s in v) for p, v in samples.items()}
time_ratio = time_ms[form1] / time_ms[baseline]
rss_ratio = rss_mib[form1] / rss_mib[baseline]
print(f"{runs} runs each, medians")
print(f"{'':10} {'wall ms':>8} {'peak RSS MiB':>13}")
print(f"{'Form1':10} {time_ms[form1]:8.1f} {rss_mib[form1]:13.1f}")
print(f"{'baseline':10} {time_ms[baseline]:8.1f} {rss_mib[baseline]:13.1f}")
print(f"{'ratio':10} {time_ratio:8.2f} {rss_ratio:13.2f}   targets <= 1.15")
sys.exit(0 if time_ratio <= 1.15 and rss_ratio <= 1.15 else 1)

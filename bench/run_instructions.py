#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""Counts the instructions of ParseNumber and of bare from_chars on the second
worked example's eight texts under callgrind, beside the time ratio of
run_calculation.py: a count does not depend on what else the machine runs.
Each is counted at two numbers of rounds and the difference taken, so that
start-up and exit cancel out; the figure is the ratio of the two per round.
    run_instructions.py PARSE_INSTRUCTIONS"""
import re
import subprocess
import sys

ROUNDS = (10_000, 20_000)
driver = sys.argv[1]


def instructions(mode, rounds):
    run = subprocess.run(
        ["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null", driver, mode,
         str(rounds)], check=True, capture_output=True, text=True)
    return int(re.search(r"Collected : (\d+)", run.stderr).group(1))


def per_round(mode):
    low, high = (instructions(mode, rounds) for rounds in ROUNDS)
    return (high - low) / (ROUNDS[1] - ROUNDS[0])


parse, from_chars = per_round("parse"), per_round("from_chars")
print("instructions per round of eight texts (callgrind; exact, so no interval)")
print(f"{'ParseNumberEight / FromCharsEight':46} {parse / from_chars:6.3f}  "
      f"({parse:.0f} / {from_chars:.0f})  (reference: the time ratio is the figure judged)")

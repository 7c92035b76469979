#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""Runs calculation_bench with its repetitions randomly interleaved (each round
runs every benchmark once, in a shuffled order) and reports each figure as the
median of the per-round ratios to its floor, with their spread and interval.
    run_calculation.py CALCULATION_BENCH"""
import sys

from paired_ratio import report_benchmark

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
sys.exit(report_benchmark(sys.argv[1], figures))

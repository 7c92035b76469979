#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""Runs vle_bench with its repetitions randomly interleaved and reports each
figure as the median of the per-round ratios to its floor (paired_ratio.py).
    run_vle.py VLE_BENCH"""
import sys

from paired_ratio import report_benchmark

figures = [("BubblePointFeed", "PlainBubbleFeed", 2.0, 1.0),
           ("ColumnVolatilitiesIdeal", "PlainBubbleThree", 1.5, 1.0),
           ("FindCompoundTyped", "SubstringScanTyped", 1.5, 1.0),
           ("ColumnVolatilitiesNrtl", "PlainBubbleThree", None, 1.0),
           ("ExactCurveIdeal", "PlainBubblesAsMany", 2.0, 1.0),
           ("ExactCurveNrtl", "PlainBubblesAsMany", None, 1.0)]
sys.exit(report_benchmark(sys.argv[1], figures))

#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Opens the compound-pair window of the real program with ethanol/water (the
# databank's NRTL set, an azeotrope and its findings: its tallest form), checks
# that the window lies within the screen and that a click on its Close button,
# at the window's bottom right corner, closes it; saves a screenshot:
#   pair_window_test.sh STAGECALC OUTFILE [SCALE]
# Run under with_xvfb.sh; SCALE is Qt's QT_SCALE_FACTOR (200 % wants a screen of
# 1600x1000: XVFB_SCREEN=1600x1000x24).
set -euo pipefail
exe=$1 outfile=$2 scale=${3:-1}
mkdir -p "$(dirname "$outfile")"

# shellcheck source=tests/x11/script_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/script_lib.sh"

LC_ALL=C.UTF-8 LANG=C.UTF-8 QT_SCALE_FACTOR="$scale" "$exe" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
wait_for xdotool search --name '^Form1$' || fail "no window titled Form1"
form=$(xdotool search --name '^Form1$' | head -n 1)
timeout 10 xdotool windowfocus --sync "$form"
sleep 0.3
open_pair_window
xdotool type --delay 20 ethanol
xdotool key Return Tab
xdotool type --delay 20 water
xdotool key Return
sleep 0.8

expect_within_screen "$pair" "pair window"
import -window "$pair" "$outfile"
# Close is the last of the buttons, in the layout's bottom right corner: 24
# logical pixels in from the right, 20 up from the bottom lie on it.
xdotool mousemove --sync $((x + w - 24 * scale)) $((y + h - 20 * scale)) click 1
wait_for bash -c "! xdotool search --onlyvisible --name 'compound pair'" ||
  fail "a click at the bottom right corner of the ${w}x${h} window did not close it"
echo "PASS (scale $scale): pair window ${w}x${h}+${x}+${y} within ${screen_w}x${screen_h}, Close reachable"

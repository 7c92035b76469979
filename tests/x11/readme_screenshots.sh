#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The README's pictures of the charts, from the real program driven as a user
# would: the worked example's curve, and both ends of a close-boiling
# column's McCabe–Thiele staircase (about 150 stages) magnified by Home and End.
#   readme_screenshots.sh STAGECALC OUTDIR
# Run under with_xvfb.sh; writes OUTDIR/curve.png and OUTDIR/mccabe-thiele-ends.png.
set -euo pipefail
exe=$1 outdir=$2
mkdir -p "$outdir"

# shellcheck source=tests/x11/script_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/script_lib.sh"
window_named() {  # the first visible window whose title matches
  wait_for xdotool search --onlyvisible --name "$1" || fail "no window titled '$1'"
  xdotool search --onlyvisible --name "$1" | head -n 1
}

LC_ALL=C.UTF-8 LANG=C.UTF-8 "$exe" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
form=$(window_named '^Form1$')
xdotool windowfocus --sync "$form"
sleep 0.3

# The worked example: the caret starts in αf, Tab goes on to αw, four more
# reach the button.
xdotool type --delay 20 2.46
xdotool key Tab
xdotool type --delay 20 2.46
xdotool key --delay 40 Tab Tab Tab Tab space ctrl+r
curve=$(window_named 'against R/Rmin')
sleep 0.8
import -window "$curve" "$outdir/curve.png"
xdotool windowfocus --sync "$curve" key Escape
wait_for bash -c "! xdotool search --onlyvisible --name 'against R/Rmin'" || fail "curve still open"

# A close-boiling column: after the button, Tab visits Rmin, R/Rmin, xf, xw,
# xd and αd in turn; αf and αw come first.
xdotool windowfocus --sync "$form"
xdotool mousemove --window "$form" 48 288 click 1  # the button: the focus cycle starts there
set_next() { xdotool key Tab ctrl+a && xdotool type --delay 20 "$1"; }
for value in 13.05 1.1 0.5 0.01 0.99 1.15; do set_next "$value"; done
xdotool key --delay 40 Tab ctrl+a
xdotool type --delay 20 1.15
xdotool key Tab ctrl+a
xdotool type --delay 20 1.15
xdotool mousemove --window "$form" 48 288 click 1
sleep 0.3
xdotool key ctrl+m
view=$(window_named 'Thiele diagram')
sleep 0.8
import -window "$view" "$outdir/mccabe-thiele-whole.png"
# A click in the diagram gives it the keys; Home and End show the column's ends.
chart_x=$(($(xwininfo -id "$view" | awk '/Width:/ {print $2}') / 4))
chart_y=$(($(xwininfo -id "$view" | awk '/Height:/ {print $2}') / 2))
xdotool mousemove --window "$view" "$chart_x" "$chart_y" click 1
for end in Home End; do
  xdotool key "$end"
  sleep 0.5
  import -window "$view" "$outdir/mccabe-thiele-$end.png"
done
convert "$outdir/mccabe-thiele-Home.png" "$outdir/mccabe-thiele-End.png" +append \
  "$outdir/mccabe-thiele-ends.png"
echo "PASS: $outdir/curve.png, $outdir/mccabe-thiele-ends.png"

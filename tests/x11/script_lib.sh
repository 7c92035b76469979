# SPDX-License-Identifier: Apache-2.0
# Sourced by the scripts that drive the real program: a failure that ends the
# script, and a bounded wait.

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# wait_for COMMAND...: runs COMMAND every 0.1 s, its output dropped, until it
# succeeds or WAIT_SECONDS (10 unless set) have passed.
wait_for() {
  local tries=$((${WAIT_SECONDS:-10} * 10))
  for _ in $(seq "$tries"); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

# open_pair_window: Ctrl+K in the focused main window; sets $pair to the
# compound-pair window, focused.
open_pair_window() {
  xdotool key ctrl+k
  wait_for xdotool search --onlyvisible --name 'compound pair' || fail "no pair window after Ctrl+K"
  pair=$(xdotool search --onlyvisible --name 'compound pair' | head -n 1)
  timeout 10 xdotool windowfocus --sync "$pair"
  sleep 0.3
}

# expect_within_screen WINDOW NAME: fails unless WINDOW lies whole on the screen;
# sets x, y, w, h (its place and size) and screen_w, screen_h.
expect_within_screen() {
  read -r screen_w screen_h < <(xdpyinfo | awk '/dimensions:/ {split($2, d, "x"); print d[1], d[2]}')
  read -r x y w h < <(xwininfo -id "$1" |
    awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}')
  ((x >= 0 && y >= 0 && x + w <= screen_w && y + h <= screen_h)) ||
    fail "$2 ${w}x${h}+${x}+${y} is not within the ${screen_w}x${screen_h} screen"
}

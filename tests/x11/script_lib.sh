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

# The real program's main window, driven as a user does. The caller sets $exe,
# $locale, $outdir and $sep (the locale's decimal separator).
x11_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
number() { echo "${1//./$sep}"; }  # a number in the locale's convention

start_program() {  # [ARGUMENT...] for the program
  LC_ALL=$locale LANG=$locale "$exe" "$@" &
  pid=$!
  trap 'kill $pid 2>/dev/null || true' EXIT
  wait_for xdotool search --name '^Form1$' || fail "no window titled Form1"
  form=$(xdotool search --name '^Form1$' | head -n 1)
  size=$(xwininfo -id "$form" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
  [ "$size" = 623x323 ] || fail "client area is $size, not 623x323"
  timeout 10 xdotool windowfocus --sync "$form"
  sleep 0.3
}
close_program() {  # as the close box does; the program must end with status 0
  /usr/bin/python3 "$x11_dir/close_window.py" "$form"
  # Unsaved changes are asked about: Alt+D, "don't save".
  if WAIT_SECONDS=1 wait_for message_boxes; then
    timeout 10 xdotool windowfocus --sync "$(message_boxes | head -n 1)" key alt+d
  fi
  trap - EXIT
  local status=0
  # Bounded: a program that does not end is a failure to see, not a hung test.
  for _ in $(seq 200); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    import -window root "$outdir/not-ending-$locale.png"
    kill -9 "$pid"
    fail "still running 20 s after its window closed (see not-ending-$locale.png)"
  fi
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || fail "exit status $status after closing the window"
}
click() { xdotool mousemove --window "$form" "$1" "$2" click 1; }  # at client pixel x y
calculate() { click 48 288; }                                   # Command1
message_boxes() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -vx "$form"; }

read_field() {  # copies a field's whole text through the clipboard
  click "$1" "$2"
  xdotool key ctrl+a ctrl+c
  sleep 0.2
  xclip -o -selection clipboard
}
expect_field() {
  local got
  got=$(read_field "$1" "$2")
  [ "$got" = "$(number "$3")" ] || fail "$4 is '$got', expected '$(number "$3")'"
}
no_message_box() {
  sleep 0.5
  if message_boxes >/dev/null; then
    import -window root "$outdir/unexpected-$locale.png"
    fail "a message box after $1 (see unexpected-$locale.png)"
  fi
}
close_message_box() {
  wait_for message_boxes || fail "no message box after $1"
  box=$(message_boxes | head -n 1)
  import -window "$box" "$outdir/message-box-$locale.png"
  timeout 10 xdotool windowfocus --sync "$box" key Return
  wait_for bash -c "! xdotool search --onlyvisible --pid $pid 2>/dev/null | grep -vxq $form" ||
    fail "message box still open"
  kill -0 "$pid" 2>/dev/null || fail "the program ended after the report"
}

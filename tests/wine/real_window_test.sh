#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Drives the packaged Windows program under Wine as a user would, as the X11
# test drives the Debian one:   real_window_test.sh ZIP OUTDIR
# Run under ../x11/with_xvfb.sh. Unzips the package into a Wine prefix of its
# own, made anew (OUTDIR/wine-prefix), and runs it there with no WINEPATH, so
# that every DLL it loads must come from the zip. Saves screenshots in OUTDIR,
# at 100 % and at 200 % (192 dpi, as Windows' display scaling sets it).
set -euo pipefail
zip=$1 outdir=$2
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$outdir"
unset WINEPATH
export WINEPREFIX=$outdir/wine-prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
"$here/make_prefix.sh" "$WINEPREFIX"
trap 'wineserver -k 2>/dev/null || true' EXIT
installed=$WINEPREFIX/drive_c/unzipped
unzip -q "$zip" -d "$installed"
exe=$(find "$installed" -name stagecalc.exe)

# shellcheck source=tests/x11/script_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../x11/script_lib.sh"
WAIT_SECONDS=20
windows_named() { xdotool search --onlyvisible --name "$1" 2>/dev/null; }

scale=1
start_program() {
  wine "$exe" >"$outdir/wine-$scale.log" 2>&1 </dev/null &
  pid=$!
  trap 'kill $pid 2>/dev/null || true; wineserver -k 2>/dev/null || true' EXIT
  wait_for windows_named '^Form1$' || fail "no window titled Form1 (log: $outdir/wine-$scale.log)"
  form=$(windows_named '^Form1$' | head -n 1)
  size=$(xwininfo -id "$form" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
  [ "$size" = "$((623 * scale))x$((323 * scale))" ] || fail "client area is $size at $scale×"
  xdotool windowfocus --sync "$form"
  sleep 0.5
}
close_program() {  # as the close box does; the program must end with status 0
  /usr/bin/python3 "$here/../x11/close_window.py" "$form"
  # The design is unsaved: the question, answered "don't save" (Alt+D).
  if WAIT_SECONDS=2 wait_for windows_named 'Unsaved changes'; then
    xdotool windowfocus --sync "$(windows_named 'Unsaved changes' | head -n 1)" key alt+d
  fi
  trap 'wineserver -k 2>/dev/null || true' EXIT
  local status=0
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || fail "exit status $status after closing the window"
}
click() { xdotool mousemove --window "$form" $(($1 * scale)) $(($2 * scale)) click 1; }
calculate() { click 48 288; }
type_number() { xdotool type --delay 30 "$1"; }
clipboard() {
  sleep 0.3
  xclip -o -selection clipboard
}
read_field() {
  click "$1" "$2"
  xdotool key ctrl+a ctrl+c
  clipboard
}
expect_field() {
  local got
  got=$(read_field "$1" "$2")
  [ "$got" = "$3" ] || fail "$4 is '$got', expected '$3'"
}

# 1. At start αf and αw are empty: a click reports it, in a message box whose
#    text (copied with Ctrl+C, as a Windows message box allows) names the field.
start_program
calculate
wait_for windows_named '^计算失败$' || fail "no message box after a click at start"
box=$(windows_named '^计算失败$' | head -n 1)
import -window "$box" "$outdir/message-box.png"
xdotool windowfocus --sync "$box" key ctrl+c
message=$(clipboard)
grep -q 'is empty' <<<"$message" || fail "the message does not say a field is empty: $message"
xdotool windowfocus --sync "$box" key Return
wait_for bash -c "! xdotool search --onlyvisible --name '^计算失败$'" || fail "message box still open"

# 2. The worked example: αw (where the caret now waits) and αf.
sleep 0.3
type_number 2.46
click 332 16
type_number 2.46
calculate
sleep 1
windows_named '^计算失败$' >/dev/null && fail "a message box after the worked example"
expect_field 536 64 12.6607507100019 N
expect_field 536 16 7.21023472708955 Nmin
expect_field 536 216 6.49665826494305 N进料
click 48 288
sleep 0.5
import -window "$form" "$outdir/form1-100.png"

# 3. The curve window from its shortcut; Escape closes it.
xdotool key ctrl+r
wait_for windows_named 'against R/Rmin' || fail "no curve window after Ctrl+R"
curve=$(windows_named 'against R/Rmin' | head -n 1)
sleep 1
import -window "$curve" "$outdir/curve-100.png"
xdotool windowfocus --sync "$curve" key Escape
wait_for bash -c "! xdotool search --onlyvisible --name 'against R/Rmin'" || fail "curve still open"
xdotool windowfocus --sync "$form"

# 4. The McCabe–Thiele view: at the q the typed Rmin implies, with the caret in
#    its (empty) field, where Ctrl+C copies the figures; Escape closes it too.
xdotool key ctrl+m
wait_for windows_named 'Thiele diagram' || fail "no McCabe–Thiele view after Ctrl+M"
view=$(windows_named 'Thiele diagram' | head -n 1)
sleep 1
import -window "$view" "$outdir/mccabe-thiele-100.png"
xdotool windowfocus --sync "$view" key ctrl+c
got=$(clipboard | head -n 1)
[[ "$got" == "q	0.383"* ]] || fail "the view's first copied row is '$got', expected q 0.383…"
xdotool key Escape
wait_for bash -c "! xdotool search --onlyvisible --name 'Thiele diagram'" || fail "view still open"
close_program

# 5. At 200 %: the same window twice the size, the worked example again.
scale=2
for key in 'HKCU\Control Panel\Desktop' 'HKCC\Software\Fonts'; do
  wine reg add "$key" /v LogPixels /t REG_DWORD /d 192 /f </dev/null >/dev/null 2>&1
done
start_program
type_number 2.46
click 96 64
type_number 2.46
calculate
sleep 1
expect_field 536 64 12.6607507100019 "N at 200 %"
click 48 288
sleep 1
import -window "$form" "$outdir/form1-200.png"
close_program
echo "PASS: the unzipped package under Wine: empty-field report, worked example, curve, McCabe–Thiele view, 200 %, exit status 0"

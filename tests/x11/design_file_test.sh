#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The design kept in a file, through the real program in a real X server: the
# worked example with q = 1 saved with Ctrl+S through the file dialog, the
# program ended and started with the file; a corrupt file at start; an edit
# recovered after the program was killed.
#   design_file_test.sh STAGECALC OUTDIR
# Run under with_xvfb.sh.
set -euo pipefail
exe=$1 outdir=$2 locale=C.UTF-8 sep=.
mkdir -p "$outdir"

# shellcheck source=tests/x11/script_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/script_lib.sh"

# A home of its own: the recent files and the recovery file stay in it.
HOME=$(mktemp -d)
export HOME
unset XDG_DATA_HOME XDG_CONFIG_HOME
design=$HOME/plant.stagecalc

type_into() {  # x y text: the field at client pixel x y, its text replaced
  click "$1" "$2"
  xdotool key ctrl+a
  xdotool type --delay 20 "$3"
}

# 1. The worked example and q = 1, calculated, then Ctrl+S: the dialog asks
#    for the name the first time.
start_program
type_into 332 16 2.46   # αf
type_into 96 68 2.46    # αw
type_into 536 120 1     # q
calculate
no_message_box "the worked example"
n=$(read_field 536 64)
[ -n "$n" ] || fail "no N after 计算"
xdotool key ctrl+s
wait_for bash -c "xdotool search --onlyvisible --pid $pid 2>/dev/null | grep -vxq $form" ||
  fail "no file dialog after Ctrl+S"
dialog=$(message_boxes | head -n 1)
sleep 0.5
import -window "$dialog" "$outdir/save-dialog.png"
timeout 10 xdotool windowfocus --sync "$dialog"
xdotool key ctrl+a
xdotool type --delay 10 "$design"
xdotool key Return
wait_for test -s "$design" || fail "Ctrl+S wrote no $design"
wait_for bash -c "! xdotool search --onlyvisible --pid $pid 2>/dev/null | grep -vxq $form" ||
  fail "the file dialog stayed open"
close_program  # saved: nothing to ask
# The command line reads the same file to the same N, to the window's 15 digits.
printed=$(env -u DISPLAY "$exe" --print "$design" |
  python3 -c 'import json, sys; print("%.15G" % json.load(sys.stdin)["results"]["n"])')
[ "$printed" = "$n" ] || fail "--print gives N = $printed, the window $n"

# 2. Started with the file: the same fields and outputs.
start_program "$design"
no_message_box "starting with $design"
expect_field 332 16 2.46 "αf from the file"
expect_field 96 68 2.46 "αw from the file"
expect_field 536 120 1 "q from the file"
[ "$(read_field 536 64)" = "$n" ] || fail "N from the file is not $n"
import -window "$form" "$outdir/form1-opened.png"
# Its report through Ctrl+Shift+P and the file dialog.
xdotool key ctrl+shift+p
wait_for message_boxes || fail "no file dialog after Ctrl+Shift+P"
timeout 10 xdotool windowfocus --sync "$(message_boxes | head -n 1)"
sleep 0.5
xdotool key ctrl+a
xdotool type --delay 10 "$HOME/plant.pdf"
xdotool key Return
WAIT_SECONDS=30 wait_for test -s "$HOME/plant.pdf" || fail "Ctrl+Shift+P wrote no report"
pdftotext "$HOME/plant.pdf" - | grep -qF "$n" || fail "the report does not hold N = $n"
close_program

# 3. A corrupt file at start: its message, then the new design.
printf '{"format": "stagecalc-design", "version": 1, "inputs": {"x_d": ' >"$HOME/corrupt.stagecalc"
start_program "$HOME/corrupt.stagecalc"
close_message_box "a corrupt file at start"
expect_field 332 120 0.44 "xf of the new design"
close_program

# 4. Killed a few seconds after an edit: the next start offers the edit back.
start_program
type_into 332 120 0.5   # xf
sleep 4
kill -9 "$pid"
wait "$pid" 2>/dev/null || true
start_program
close_message_box "the recovery offered at start"  # Return: Yes, restore
expect_field 332 120 0.5 "xf recovered"
kill "$pid"
trap - EXIT
echo "PASS: saved, reopened, a corrupt file refused, an edit recovered after SIGKILL"

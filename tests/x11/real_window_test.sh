#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Drives the real program in a real X server, as a user would:
#   real_window_test.sh STAGECALC OUTDIR LOCALE
# Run under with_xvfb.sh. Saves screenshots in OUTDIR.
set -euo pipefail
exe=$1 outdir=$2 locale=$3
sep=,
[ "$locale" = C.UTF-8 ] && sep=.
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$outdir"

# shellcheck source=tests/x11/script_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/script_lib.sh"
outputs_picture() { import -window "$form" -crop 200x250+400+0 +repage "$1"; }

# 1. At start αf and αw are empty: a click reports it, the program goes on and
#    the caret waits in αw.
start_program
calculate
close_message_box "a click at start"
sleep 0.3
xdotool type --delay 20 "$(number 2.46)"
expect_field 96 64 2.46 "αw, typed after the report"
close_program

# 2. The worked example with the default texts untouched: the caret starts in
#    αf, Tab goes on to αw.
start_program
xdotool type --delay 20 "$(number 2.46)"
xdotool key Tab
xdotool type --delay 20 "$(number 2.46)"
calculate
no_message_box "the worked example"
expect_field 536 64 12.6607507100019 N
expect_field 536 16 7.21023472708955 Nmin
expect_field 536 216 6.49665826494305 N进料
click 48 288  # back to the button: every result shows from its start
sleep 0.3
import -window "$form" "$outdir/form1-$locale.png"

# 3. Once round the focus cycle, the results still read from their first digit.
outputs_picture "$outdir/outputs-before-tabs-$locale.png"
xdotool key --delay 40 Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab  # the 12, then q and Rmin ← q
sleep 0.3
outputs_picture "$outdir/outputs-after-tabs-$locale.png"
differing=$(compare -metric AE "$outdir/outputs-before-tabs-$locale.png" \
  "$outdir/outputs-after-tabs-$locale.png" null: 2>&1 || true)
[ "$differing" = 0 ] || fail "$differing output pixels changed after a full Tab cycle"

# 4. A value copied from a spreadsheet cell arrives with its line break: pasted
#    into xd, it reads as 0.98; then xd goes back to the example's.
printf '%s\n' "$(number 0.98)" | xclip -selection clipboard -i
click 332 64
xdotool key ctrl+a ctrl+v
calculate
no_message_box "pasting 0.98 and a line break into xd"
expect_field 536 64 13.0643890365279 "N with xd pasted as 0.98"
click 332 64
xdotool key ctrl+a
xdotool type --delay 20 "$(number 0.975)"
calculate
no_message_box "xd typed back"
expect_field 536 64 12.6607507100019 "N with xd back at 0.975"

# 5. The curve of stages against R/Rmin, from its shortcut; Escape closes it.
xdotool key ctrl+r
wait_for xdotool search --onlyvisible --name 'against R/Rmin' || fail "no curve window after Ctrl+R"
curve=$(xdotool search --onlyvisible --name 'against R/Rmin' | head -n 1)
sleep 0.5
import -window "$curve" "$outdir/curve-$locale.png"
timeout 10 xdotool windowfocus --sync "$curve" key Escape
wait_for bash -c "! xdotool search --onlyvisible --name 'against R/Rmin'" || fail "curve still open"
timeout 10 xdotool windowfocus --sync "$form"

# 6. The McCabe–Thiele view, from its shortcut: with q empty it steps at the q
#    that the typed Rmin implies, and Ctrl+C at once copies its figures, though
#    the caret is in its q field.
view_copy() {  # opens the view, copies with Ctrl+C at once; its first row into $got
  xdotool key ctrl+m
  wait_for xdotool search --onlyvisible --name 'Thiele diagram' || fail "no view after Ctrl+M"
  view=$(xdotool search --onlyvisible --name 'Thiele diagram' | head -n 1)
  sleep 0.5
  timeout 10 xdotool windowfocus --sync "$view" key ctrl+c
  sleep 0.2
  got=$(xclip -o -selection clipboard | head -n 1)
}
close_view() {
  xdotool key Escape
  wait_for bash -c "! xdotool search --onlyvisible --name 'Thiele diagram'" || fail "view still open"
  timeout 10 xdotool windowfocus --sync "$form"
}
view_copy
import -window "$view" "$outdir/mccabe-thiele-$locale.png"
[[ "$got" == "q	$(number 0.383)"* ]] || fail "the view's first row is '$got', expected q 0.383…"
close_view

#    q typed in the main window is the design's: the view steps at it.
click 536 120
xdotool type --delay 20 1
view_copy
[ "$got" = "q	1" ] || fail "the view's first row is '$got' after q = 1 in the main window"
close_view
click 536 120
xdotool key ctrl+a BackSpace

# 7. The volatilities from benzene and toluene at 101.325 kPa (Ctrl+K), with
#    the NRTL set the databank holds for them. A formula several compounds
#    share is not resolved behind the user's back: the field keeps it and the
#    window names them. Enter completes a partial name and computes again; one
#    Ctrl+Return writes the three and calculates; one Ctrl+Z in αd undoes them.
pair_field() {  # the focused field's whole text
  xdotool key ctrl+a ctrl+c
  sleep 0.2
  xclip -o -selection clipboard
}
pair_says() {  # the results under the fields (two lines while no pair is named), as
  # the mouse selects them: X's own selection. A first click closes the list of names.
  xdotool mousemove --window "$pair" 12 148 click 1
  sleep 0.2
  xdotool mousemove --window "$pair" 12 126 mousedown 1 mousemove --window "$pair" 888 148 mouseup 1
  sleep 0.2
  xclip -o -selection primary
}
open_pair_window
xdotool type --delay 20 C6H12
xdotool key Return
sleep 0.3
got=$(pair_field)
[ "$got" = C6H12 ] || fail "Enter in the light field turned C6H12 into '$got'"
said=$(pair_says)
[[ "$said" == *'"C6H12" names several compounds: '*cyclohexane*methylcyclopentane* ]] ||
  fail "the pair window says '$said' for C6H12"
xdotool mousemove --window "$pair" 500 49 click 1  # the heavy field
xdotool type --delay 20 toluene
xdotool key Return
xdotool mousemove --window "$pair" 500 21 click 1  # the light field
xdotool key ctrl+a
xdotool type --delay 20 benz
sleep 0.3
said=$(pair_says)
[[ "$said" == *'Unknown compound "benz"'* ]] || fail "the pair window says '$said' for benz"
xdotool mousemove --window "$pair" 500 21 click 1
xdotool key Return
sleep 0.3
got=$(pair_field)
[ "$got" = benzene ] || fail "Enter completed benz to '$got'"
xdotool key End ctrl+c  # no selection: the figures, which a pair named in full has
sleep 0.2
got=$(xclip -o -selection clipboard | head -n 2 | tr '\t\n' ' ')
[ "$got" = "light benzene heavy toluene " ] || fail "after Enter the pair window copies '$got'"
xdotool key ctrl+Return
sleep 0.5
xdotool key Escape
wait_for bash -c "! xdotool search --onlyvisible --name 'compound pair'" || fail "pair window still open"
timeout 10 xdotool windowfocus --sync "$form"
got=$(read_field 96 16)
[[ "$got" == "$(number 2.572415)"* ]] || fail "αd from the pair is '$got'"
got=$(read_field 536 64)
[[ "$got" == "$(number 12.57445)"* ]] || fail "N with the pair's volatilities is '$got'"
click 96 16
xdotool key ctrl+z
sleep 0.2
expect_field 96 68 2.46 "αw after one Ctrl+Z in αd"
expect_field 332 16 2.46 "αf after one Ctrl+Z in αd"

# 7b. Once the volatilities come from the pair, the McCabe–Thiele view steps on
#     its curve; a choice the user makes then holds through the next
#     Ctrl+Return (each went back to "α along the column"). Each equilibrium
#     gives its own count of stages stepped.
use_pair() {  # Ctrl+Return in the pair window as it was left, then closes it
  open_pair_window
  xdotool key ctrl+Return
  sleep 0.5
  xdotool key Escape
  wait_for bash -c "! xdotool search --onlyvisible --name 'compound pair'" || fail "pair window still open"
  timeout 10 xdotool windowfocus --sync "$form"
}
open_view() {
  xdotool key ctrl+m
  wait_for xdotool search --onlyvisible --name 'Thiele diagram' || fail "no view after Ctrl+M"
  view=$(xdotool search --onlyvisible --name 'Thiele diagram' | head -n 1)
  sleep 0.5
}
stepped() {  # the view's copied count of stages stepped
  timeout 10 xdotool windowfocus --sync "$view" key ctrl+c
  sleep 0.3
  xclip -o -selection clipboard | awk -F '\t' '$1 == "stages stepped" {print $2}'
}
use_pair
open_view
on_pair=$(stepped)
xdotool key Tab Tab Home  # past Rmin ← q to the equilibrium, its first choice
along=$(stepped)
xdotool key Down
constant=$(stepped)
xdotool key Down
again=$(stepped)
[ -n "$on_pair" ] && [ "$again" = "$on_pair" ] && [ "$along" != "$on_pair" ] &&
  [ "$constant" != "$on_pair" ] && [ "$constant" != "$along" ] ||
  fail "stages stepped: $on_pair at first, $along along the column, $constant constant, $again on the pair's curve"
xdotool key Up  # the user's choice: constant α
[ "$(stepped)" = "$constant" ] || fail "the view did not go back to constant α"
close_view
use_pair
open_view
got=$(stepped)
[ "$got" = "$constant" ] ||
  fail "after a second Ctrl+Return the view steps $got stages, not the $constant of the user's constant α"
close_view
type_field() {  # x y text
  click "$1" "$2"
  xdotool key ctrl+a
  xdotool type --delay 10 "$(number "$3")"
}
type_field 96 16 2.46
type_field 332 16 2.46
type_field 96 68 2.46

# 8. Below the minimum reflux: the same texts as the steps give, and a warning.
click 100 224
xdotool key ctrl+a
xdotool type --delay 20 "$(number 0.5)"
calculate
no_message_box "R/Rmin = 0.5"
expect_field 536 64 57.0814013214428 "N at R/Rmin = 0.5"
click 48 288
sleep 0.3
import -window "$form" "$outdir/form1-warning-$locale.png"

# 9. A design whose operating lines would meet below xw at q = −5 (the stripping
#    vapour negative, once a crash): typed into the view, the program stays up
#    and copies.
type_field 96 16 4.612530768515426
type_field 332 16 3.549864674973467
type_field 96 68 3.419038
type_field 332 64 0.7
type_field 96 120 0.22586365141387857
type_field 332 120 0.2886646
type_field 100 224 3.20971593
type_field 332 216 7
calculate
no_message_box "the reboiler-feed design"
xdotool key ctrl+m
wait_for xdotool search --onlyvisible --name 'Thiele diagram' || fail "no view after Ctrl+M"
view=$(xdotool search --onlyvisible --name 'Thiele diagram' | head -n 1)
sleep 0.5
timeout 10 xdotool windowfocus --sync "$view" key ctrl+a
xdotool type --delay 20 -- "-5"
xdotool key ctrl+a ctrl+c  # a selection: the field's own copy
sleep 0.2
[ "$(xclip -o -selection clipboard)" = "-5" ] || fail "the q field did not copy its selection"
xdotool key End ctrl+c  # no selection: the figures
sleep 0.3
kill -0 "$pid" 2>/dev/null || fail "the program ended at q = -5"
xclip -o -selection clipboard | grep -q "^q	-5$" || fail "no figures copied at q = -5"
import -window "$view" "$outdir/mccabe-thiele-reboiler-feed-$locale.png"
close_view

# 10. A curve that spans R/Rmin up to about 1e32 (Rmin 1e-31): End, Left and
#     Right on its chart keep a range the pixels resolve, and the program up.
type_field 96 16 2.0862576
type_field 332 16 1.8924541794474772
type_field 96 68 1.4178583898478132
type_field 332 64 0.75949
type_field 96 120 0.177
type_field 332 120 0.24
type_field 100 224 3.340722
type_field 332 216 1e-31
calculate
no_message_box "the design whose curve reaches 1e32"
xdotool key ctrl+r
wait_for xdotool search --onlyvisible --name 'against R/Rmin' || fail "no curve window after Ctrl+R"
curve=$(xdotool search --onlyvisible --name 'against R/Rmin' | head -n 1)
timeout 10 xdotool windowfocus --sync "$curve" key End Left Right Left Home End
sleep 0.5
kill -0 "$pid" 2>/dev/null || fail "the program ended on the curve's keys far out"
import -window "$curve" "$outdir/curve-far-out-$locale.png"
xdotool key Escape
wait_for bash -c "! xdotool search --onlyvisible --name 'against R/Rmin'" || fail "curve still open"
timeout 10 xdotool windowfocus --sync "$form"
close_program
echo "PASS ($locale): window, error report, worked example, Tab cycle, spreadsheet paste, curve, McCabe–Thiele view, q shared, compound pair (a formula of several, a name completed, the view's equilibrium kept), warning, feed into the reboiler, a curve to 1e32, exit status 0"

#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Opens the curve of the worked example in the real program, as a user would,
# checks that the window lies within the screen, and saves a screenshot:
#   curve_window_test.sh STAGECALC OUTFILE LOCALE [SCALE] [light|dark]
# Run under with_xvfb.sh. SCALE is Qt's QT_SCALE_FACTOR (1 or 2). A dark run
# takes its palette from qt6ct's "darker" colour scheme, as a desktop without
# KDE sets Qt's colours (QT_QPA_PLATFORMTHEME=qt6ct); it needs the qt6ct package.
set -euo pipefail
exe=$1 outfile=$2 locale=$3 scale=${4:-1} theme=${5:-light}
mkdir -p "$(dirname "$outfile")"

# shellcheck source=tests/x11/script_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/script_lib.sh"

env=(LC_ALL="$locale" LANG="$locale" QT_SCALE_FACTOR="$scale")
if [ "$theme" = dark ]; then
  scheme=/usr/share/qt6ct/colors/darker.conf
  [ -f "$scheme" ] || fail "no qt6ct colour scheme at $scheme (install qt6ct)"
  config=$(mktemp -d)
  mkdir -p "$config/qt6ct"
  printf '[Appearance]\ncolor_scheme_path=%s\ncustom_palette=true\n' "$scheme" >"$config/qt6ct/qt6ct.conf"
  env+=(XDG_CONFIG_HOME="$config" QT_QPA_PLATFORMTHEME=qt6ct)
fi

# Digits as the locale writes them: the program reads its own locale's digits.
alpha=2.46
case "$locale" in
  de_DE* | fr_FR*) alpha=2,46 ;;
  ar_EG*) alpha=٢٫٤٦ ;;
  fa_IR*) alpha=۲٫۴۶ ;;
esac

env "${env[@]}" "$exe" &
pid=$!
trap 'kill $pid 2>/dev/null || true; [ -z "${config:-}" ] || rm -rf "$config"' EXIT
wait_for xdotool search --name '^Form1$' || fail "no window titled Form1"
form=$(xdotool search --name '^Form1$' | head -n 1)
xdotool windowfocus --sync "$form"
sleep 0.3
# The caret starts in αf; Tab goes on to αw; four more reach the button. The
# values are pasted: typing non-ASCII digits through xdotool can drop or swap them.
printf %s "$alpha" | xclip -selection clipboard
xdotool key --delay 40 ctrl+v Tab ctrl+v Tab Tab Tab Tab space ctrl+r
wait_for xdotool search --onlyvisible --name 'against R/Rmin' || fail "no curve window after Ctrl+R"
curve=$(xdotool search --onlyvisible --name 'against R/Rmin' | head -n 1)
sleep 0.8

expect_within_screen "$curve" "curve window"
# The copied table names the design it belongs to in its first line.
xdotool windowfocus --sync "$curve" key ctrl+c
wait_for bash -c "xclip -o -selection clipboard | grep -q '^设计'" || fail "no table copied"
caption=$(xclip -o -selection clipboard | sed -n 1p)
[[ "$caption" == *"αw = $alpha; αf = $alpha;"* ]] || fail "the copied table begins '$caption'"
import -window "$curve" "$outfile"
echo "PASS ($locale, scale $scale, $theme): curve window ${w}x${h}+${x}+${y} within ${screen_w}x${screen_h}"

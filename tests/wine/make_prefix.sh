#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Makes a Wine prefix anew and leaves its wineserver running:   make_prefix.sh PREFIX
# The wineserver is started first, persistent and with its output to /dev/null:
# a wineserver that a test starts holds the test runner's pipes open, and the
# runner waits for it. End it with WINEPREFIX=PREFIX wineserver -k.
set -euo pipefail
prefix=$1
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wineserver -k 2>/dev/null || true
rm -rf "$prefix"
mkdir -p "$prefix"
wineserver -p </dev/null >/dev/null 2>&1
wineboot -i </dev/null >"$prefix.log" 2>&1
# Debian's Wine finds fonts-wine's Tahoma, the font of Wine's own controls and
# dialogs, only in the prefix; without it their text is clipped at the top.
cp /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf "$prefix/drive_c/windows/Fonts/"

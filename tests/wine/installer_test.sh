#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Installs the NSIS installer silently under Wine, checks what it leaves (the
# program, the Start-menu entry, the uninstaller), then uninstalls it:
#   installer_test.sh SETUP.exe
# Needs WINEPREFIX (scripts/package-windows).
set -euo pipefail
setup=$1
: "${WINEPREFIX:?run it through scripts/package-windows, which makes the Wine prefix}"
drive=$WINEPREFIX/drive_c
folder="$drive/Program Files/stagecalc"
menu="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/stagecalc"
# shellcheck source=tests/x11/script_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../x11/script_lib.sh"
WAIT_SECONDS=20

DISPLAY= wine "$setup" /S </dev/null >/dev/null 2>&1 || fail "the installer ended with status $?"
for file in stagecalc.exe Qt6Widgets.dll platforms/qwindows.dll styles/qwindowsvistastyle.dll \
  libstdc++-6.dll LICENSE NOTICE licenses/LICENSE-chemicals.txt \
  licenses/LICENSE-chemsep-Artistic-2.0.txt Uninstall.exe; do
  [ -f "$folder/$file" ] || fail "not installed: $file"
done
[ -f "$menu/stagecalc.lnk" ] || fail "no Start-menu entry"
# The shortcut starts the installed program (whose icon it shows).
grep -aq 'stagecalc.exe' "$menu/stagecalc.lnk" || fail "the Start-menu entry does not start stagecalc.exe"
[ -f "$menu/Uninstall.lnk" ] || fail "no uninstaller in the Start menu"

# The uninstaller runs a copy of itself and returns at once: wait for its work.
DISPLAY= wine "$folder/Uninstall.exe" /S </dev/null >/dev/null 2>&1 || fail "the uninstaller failed"
wait_for test ! -e "$folder/stagecalc.exe" || fail "the uninstaller left the program"
wait_for test ! -e "$menu" || fail "the uninstaller left the Start-menu entry"
echo "PASS: installer: program, Start-menu entry and uninstaller; uninstalled cleanly"
